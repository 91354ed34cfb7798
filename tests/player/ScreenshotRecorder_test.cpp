// qxplayer --screenshot: a numbered picture each time what a person sees of the
// start-up changes, and last.png at the end.
#include "engine/platform/Device.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/qxplayer/ScreenshotRecorder.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using QXPlayer::ScreenPrompt;
using QXPlayer::ScreenshotRecorder;
using QXPlayer::StartScreenSnapshot;
namespace fs = std::filesystem;

// Uses a small 120 x 200 screen, the size the written pictures are expected to have.
class ScreenshotRecorderTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        QXTest::PlayerFixture::SetUp();
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = 120;
        facts.screenHeight = 200;
    }
    // Sorted because directory iteration has no defined order. The `shots` folder must exist, or
    // the iterator throws.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(data.Path() / "shots")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Feeds one recorder a sequence of snapshots. Whether a picture is due depends on the step before,
// so the rows cannot be reordered or removed on their own.
TEST_F(ScreenshotRecorderTest, PictureIsDueForTheAgreementEachStatusLineDialogAndTenthOfProgress) {
    struct Step {
        const char* what;
        StartScreenSnapshot snapshot;
        bool due;
    };
    // A negative progress, the default, leaves the bar hidden. Otherwise the bar runs to 12, so
    // that steps of one unit do not fall on whole tenths.
    auto start = [](std::string status, float progress = -1) {
        StartScreenSnapshot s;
        s.startScreen = true;
        s.statusLine = std::move(status);
        // The commas make one statement of the three assignments, so all of them depend on the
        // condition.
        if (progress >= 0) s.progressVisible = true, s.progress = progress, s.progressMax = 12;
        return s;
    };
    StartScreenSnapshot agreement;
    agreement.prompt.kind = ScreenPrompt::Kind::Agreement;
    agreement.prompt.message = "欢迎来到游戏！";
    StartScreenSnapshot dialog = start("下载失败");
    dialog.prompt.kind = ScreenPrompt::Kind::Dialog;
    dialog.prompt.message = "资源下载失败";
    // Tenths are rounded down: 1 / 12 is 8 % and still tenth 0, 2 / 12 is 17 % and tenth 1. The
    // row after that keeps the tenth and changes only the status text, which is enough for a
    // picture.
    const Step steps[] = {
        {"nothing on screen yet", {}, false},
        {"the agreement", agreement, true},
        {"still the agreement", agreement, false},
        {"the first status line", start("正在获取资源版本"), true},
        {"the same again", start("正在获取资源版本"), false},
        {"the bar at 0", start("正在下载游戏资源，0/1M 已下载", 0), true},
        {"the bar at 8 %: the same tenth", start("正在下载游戏资源，0/1M 已下载", 1), false},
        {"the bar at 17 %", start("正在下载游戏资源，0/1M 已下载", 2), true},
        {"a new status line", start("正在下载游戏资源，1/1M 已下载", 2), true},
        {"the bar full", start("正在下载游戏资源，1/1M 已下载", 12), true},
        {"a dialog", dialog, true},
    };
    QX_REQUIRE_RENDERER();
    std::string why;
    auto recorder = ScreenshotRecorder::Open((data.Path() / "shots").string(), &why);
    ASSERT_TRUE(recorder) << why;
    int written = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        auto picture = recorder->Observe(s.snapshot);
        EXPECT_EQ(picture.has_value(), s.due);
        if (picture) {
            ++written;
            // Numbers count written pictures, not observed snapshots, and are padded to three
            // digits. Only the first seven characters are compared, so text may follow the file
            // name.
            EXPECT_EQ(picture->substr(0, 7), (written < 10 ? "00" : "0") + std::to_string(written) + ".png");
        }
    }
    EXPECT_EQ(ScreenshotRecorder::MomentOf(start("", 12)).progressTenths, 10);
    // 11.9 / 12 is 99 %, yet stays in tenth 9: the tenth 10 is kept for a bar that is really full.
    EXPECT_EQ(ScreenshotRecorder::MomentOf(start("", 11.9f)).progressTenths, 9);
    EXPECT_EQ(ScreenshotRecorder::Describe({}, ScreenshotRecorder::MomentOf(agreement)), "the user agreement");
    // The description names what changed between two moments. Here the status is the same and the
    // bar goes from 0 to 6 of 12, so the progress is named.
    EXPECT_EQ(ScreenshotRecorder::Describe(ScreenshotRecorder::MomentOf(start("a", 0)), ScreenshotRecorder::MomentOf(start("a", 6))),
              "progress 50 %");
}

TEST_F(ScreenshotRecorderTest, WritesNumberedPicturesOfTheScreenAndLastAtTheEnd) {
    QX_REQUIRE_RENDERER();
    const fs::path folder = data.Path() / "shots";
    fs::create_directories(folder);
    // The final listing lacks `007.png` but still has `notes.txt`: numbered pictures of an earlier
    // run are removed, other files are left alone.
    std::ofstream(folder / "007.png") << "an earlier run";
    std::ofstream(folder / "notes.txt") << "not ours";
    std::string why;
    auto recorder = ScreenshotRecorder::Open(folder.string(), &why);
    ASSERT_TRUE(recorder) << why;
    auto canvasGo = Engine::GameObject::Create("Canvas", true);
    canvasGo->AddComponent<Engine::Canvas>();
    auto textGo = Engine::GameObject::Create("Status", true);
    textGo->GetTransform().SetParent(&canvasGo->GetTransform(), false);
    auto text = textGo->AddComponent<Engine::Text>();
    text->SetFontSize(20);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);

    StartScreenSnapshot s;
    s.startScreen = true;
    for (const char* status : {"", "正在获取资源版本", "正在获取资源版本", "资源下载异常"}) {
        // The text on the canvas and the status in the snapshot are set together: the snapshot
        // decides whether a picture is due, the canvas is what it shows.
        text->SetText(status);
        s.statusLine = status;
        recorder->Observe(s);
    }
    ASSERT_TRUE(recorder->Finish(&why)) << why;
    // Four snapshots with one repeat give three pictures. `last.png` is in the folder but not in
    // the count.
    EXPECT_EQ(recorder->Count(), 3);
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"001.png", "002.png", "003.png", "last.png", "notes.txt"}));
    auto read = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return Engine::PngCodec::Decode(bytes.str());
    };
    auto first = read("001.png"), second = read("002.png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Width(), 120);
    EXPECT_EQ(first->Height(), 200);
    // Counts the pixels with a red value above 100. The empty status line must give 0, which shows
    // that the background stays below that and that what is counted later is text.
    auto ink = [](const Engine::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) n += b.At(x, y).r > 100;
        return n;
    };
    EXPECT_EQ(ink(*first), 0) << "an empty status line";
    EXPECT_GT(ink(*second), 50) << "the status line is on the picture";
}

}  // namespace
