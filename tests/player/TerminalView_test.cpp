/*
 * Checks what a player without a window shows and accepts: snapshots are rendered to a stream and
 * the text is compared, typed answers are parsed, and agreement markup is turned into readable
 * text. The view's second constructor argument chooses between plain output, which appends lines,
 * and a live terminal, which redraws its block. A view remembers what it has rendered, so the
 * order of `Render` calls within a test decides what is written.
 */
#include "player/qxplayer/PromptInput.h"
#include "player/qxplayer/StartScreenReader.h"
#include "player/qxplayer/TerminalView.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using QXPlayer::PromptInput;
using QXPlayer::ScreenPrompt;
using QXPlayer::StartScreenSnapshot;
using QXPlayer::TerminalView;

namespace {

// Builds a start screen with a fixed version line. The bar is hidden unless asked for, so a test
// that passes only a status exercises the text lines alone.
StartScreenSnapshot Screen(const std::string& status, bool bar = false, float value = 0, float max = 0) {
    StartScreenSnapshot s;
    s.startScreen = true;
    s.versionLine = "Version: 1.0.0 | 1 | Official | release";
    s.statusLine = status;
    s.progressVisible = bar;
    s.progress = value;
    s.progressMax = max;
    return s;
}

// The filled cells are the value's share of the width: 1 of 4 over 8 cells fills 2. A value past
// the maximum fills the bar without overrunning it while the number stays 9, and a maximum of 0
// gives an empty bar instead of a division by zero.
TEST(TerminalView, ProgressBarText) {
    EXPECT_EQ(TerminalView::ProgressBarText(0, 4, 8), "[--------] 0/4");
    EXPECT_EQ(TerminalView::ProgressBarText(1, 4, 8), "[##------] 1/4");
    EXPECT_EQ(TerminalView::ProgressBarText(4, 4, 8), "[########] 4/4");
    EXPECT_EQ(TerminalView::ProgressBarText(9, 4, 8), "[########] 9/4");
    EXPECT_EQ(TerminalView::ProgressBarText(3, 0, 8), "[--------] 3/0");
}

TEST(TerminalView, PlainOutputWritesEachChangeOnceAndTheBarInTenths) {
    std::ostringstream out;
    TerminalView view(out, false);
    view.Render(Screen("正在获取资源版本信息"));
    view.Render(Screen("正在获取资源版本信息"));
    // 101 renders of the same status with a moving bar; only those that reach a new tenth may add
    // a line.
    for (int i = 0; i <= 100; ++i) view.Render(Screen("downloading", true, static_cast<float>(i), 100));
    view.Render(Screen(""));
    const std::string text = out.str();
    EXPECT_EQ(text.find("start screen\n"), 0u);
    EXPECT_NE(text.find("  version: Version: 1.0.0 | 1 | Official | release\n"), std::string::npos);
    size_t statusLines = 0;
    for (size_t p = text.find("正在获取资源版本信息"); p != std::string::npos; p = text.find("正在获取资源版本信息", p + 1)) ++statusLines;
    EXPECT_EQ(statusLines, 1u);
    size_t bars = 0;
    // A closing bracket followed by a space marks one bar line, since the other texts rendered
    // here do not contain it.
    for (size_t p = text.find("] "); p != std::string::npos; p = text.find("] ", p + 1)) ++bars;
    EXPECT_EQ(bars, 11u);  // 0, 10, ..., 100
    EXPECT_NE(text.find("] 100/100\n"), std::string::npos);
}

TEST(TerminalView, PlainOutputReachesTheFileLineByLine) {
    QXTest::TempDir dir;
    const auto path = dir.Path() / "player.out";
    std::ofstream file(path);
    TerminalView view(file, false);
    view.Render(Screen("downloading"));
    view.PrintAbove("[log] Start Download Assetbundle b1.bundle");
    view.PrintAbove("qxplayer: answering ok");
    // What a reader (or a player killed now) finds in the file, with the stream still open.
    std::ifstream in(path);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. The second handle sees only what the view has already flushed out of the open
    // stream.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("  status:  downloading\n"), std::string::npos);
    EXPECT_NE(text.find("qxplayer: answering ok\n"), std::string::npos);
}

TEST(TerminalView, PromptShowsMessageAndButtons) {
    std::ostringstream out;
    TerminalView view(out, false);
    StartScreenSnapshot s = Screen("");
    // The message holds a line break, and each of its lines must get its own `|` prefix. The two
    // flags at the end show both buttons, labelled with the keys that answer them.
    s.prompt = {ScreenPrompt::Kind::Dialog, "提示", "line one\nline two", "确定", "取消", true, true};
    view.Render(s);
    EXPECT_NE(out.str().find("  +-- 提示\n  | line one\n  | line two\n  +-- [y] 确定   [n] 取消\n"), std::string::npos);
}

TEST(TerminalView, LiveTerminalRedrawsTheBlockInPlace) {
    std::ostringstream out;
    TerminalView view(out, true);
    view.Render(Screen("a"));
    view.PrintAbove("[log] hello");
    const std::string text = out.str();
    // two block lines erased before the log line, then drawn again
    EXPECT_NE(text.find("\x1b[2F\x1b[J[log] hello\n"), std::string::npos);
    // The output ends with the status line, so the block was drawn again after the log line. The
    // sequences before it move the cursor up two lines and clear from there to the end of the
    // screen.
    EXPECT_EQ(text.substr(text.size() - 3), " a\n");
}

TEST(PromptInput, ParsesAnswers) {
    struct Case {
        const char* line;
        std::optional<bool> expected;
    };
    // Case and surrounding spaces do not matter. An empty or unknown line gives no value rather
    // than a refusal, so pressing return alone does not decide a prompt.
    const Case cases[] = {{"ok", true}, {" Y ", true}, {"yes", true}, {"1", true}, {"cancel", false}, {"n", false},
                          {"No", false}, {"0", false}, {"", std::nullopt}, {"maybe", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PromptInput::ParseAnswer(c.line), c.expected) << "'" << c.line << "'";
}

TEST(PromptInput, FixedAnswerNeedsNoKeyboard) {
    PromptInput fixed(false, false);
    EXPECT_TRUE(fixed.CanAnswer());
    // Compared with an optional holding `false`, because a fixed "no" is an answer and must differ
    // from the empty optional that means none was given.
    EXPECT_EQ(fixed.Poll(), std::optional<bool>(false));
    PromptInput none(std::nullopt, false);
    EXPECT_FALSE(none.CanAnswer());
    EXPECT_EQ(none.Poll(), std::nullopt);
}

}  // namespace

namespace {

TEST(StartScreenReader, AgreementTextReadsWithoutMarkupAndWithEachLinksAddress) {
    struct Case {
        const char* rich;
        const char* shown;
    };
    // A link's address follows its text in brackets, and styling tags vanish with their text kept.
    // Link text may span lines. A link without its closing tag is left exactly as written instead
    // of losing text.
    const Case cases[] = {
        {"请阅读<a href=https://a.example/user>《用户协议》</a>。", "请阅读《用户协议》 [https://a.example/user]。"},
        {"<a href=u1>A</a>、<a href=u2>B</a>", "A [u1]、B [u2]"},
        {"<b>粗</b><color=#ff0000>红</color><i>斜</i>", "粗红斜"},
        {"<a href=u>两\n行</a>", "两\n行 [u]"},
        {"no links", "no links"},
        {"<a href=broken>unclosed", "<a href=broken>unclosed"},
    };
    for (const auto& c : cases) EXPECT_EQ(QXPlayer::StartScreenReader::ReadableText(c.rich), c.shown) << c.rich;
}

}  // namespace
