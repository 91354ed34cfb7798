/*
 * Checks two kinds of UI text: texts with clickable links, and labels that type themselves out.
 * The link tests build their text through one helper, which runs a frame so that vertex ranges and
 * link boxes exist before a test reads or clicks them. Most typing tests advance the player in 10
 * ms frames and note each change of the label with its time. Hiding, stopping and replaying in
 * mid-text exercise the typing state that must survive, or be dropped, across activations.
 */
#include "engine/platform/Application.h"
#include "engine/ui/Font.h"
#include "engine/ui/MeshText.h"
#include "framework/launcher/PackageBridge.h"
#include "framework/ui/TextHref.h"
#include "framework/ui/TypewriterEffect.h"
#include "framework/ui/UIAvgRichText.h"
#include "framework/ui/UIRootFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::TextHref;
using QXGame::UIAvgRichText;

namespace {

// Texts use the fixed metric table at size 10: letters 5 wide, a space 3, lines 12 high.
class RichTextTest : public QXTest::UIRootFixture {
protected:
    // The object stays inactive until font, size and text are set. The Step after activation
    // builds the mesh, on which HrefInfos boxes and MeshVertices depend.
    Ref<TextHref> MakeLinkText(const std::string& text, Vector2 size) {
        auto go = GameObject::Create("links", true);
        go->SetActive(false);
        go->GetTransform().SetParent(controller->UIRoot(), false);
        dynamic_cast<RectTransform&>(go->GetTransform()).SetSizeDelta(size);
        auto t = go->AddComponent<TextHref>();
        t->SetFont(Font::CreateFixedMetrics());
        t->SetFontSize(10);
        t->SetText(text);
        go->SetActive(true);
        player->Step();
        return t;
    }
    // Converts the box centre from the text's local space through world space to a screen point,
    // so the click travels through the event system instead of calling a link handler directly.
    void ClickBox(TextHref& t, const Rect& box) {
        Vector3 world = t.GetTransform().TransformPoint({box.center().x, box.center().y, 0});
        controller->eventSystem->Click(RectTransformUtility::WorldToScreenPoint(controller->uiCamera.Get(), world));
    }
};

// Indices count four vertices per drawn glyph and none for tags or spaces: "see" gives 3 x 4 = 12,
// "ab" ends at 20, "and" leads to 32 and "cd" ends at 40. The end is exclusive.
TEST_F(RichTextTest, TwoLinksOnALineGetConsecutiveVertexRanges) {
    auto t = MakeLinkText("see <a href=A>ab</a> and <a href=B>cd</a>", {400, 100});
    EXPECT_EQ(t->OutputText(), "see <color=blue>ab</color> and <color=blue>cd</color>");
    const auto& links = t->HrefInfos();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].name, "A");
    EXPECT_EQ(links[0].startIndex, 12);  // "see": spaces before a link do not count
    EXPECT_EQ(links[0].endIndex, 20);
    EXPECT_EQ(links[1].startIndex, 32);
    EXPECT_EQ(links[1].endIndex, 40);
    ASSERT_EQ(links[0].boxes.size(), 1u);
    ASSERT_EQ(links[1].boxes.size(), 1u);
    EXPECT_LT(links[0].boxes[0].xMax(), links[1].boxes[0].xMin());
    EXPECT_NEAR(links[0].boxes[0].width, 9.5f, 1e-3f);  // a and b: 0.25 .. 9.75
    EXPECT_EQ(t->MeshVertices()[12].color, Color(0, 0, 1));  // the link is blue
}

// At 5 per letter and 3 per space, "ab cd" takes 23 of the 25 available and " ef" would make it
// 36, so the link breaks in two. With y growing upwards, the first box lies above the second.
TEST_F(RichTextTest, AWrappedLinkGetsOneBoxPerLine) {
    auto t = MakeLinkText("ab <a href=L>cd ef</a>", {25, 100});  // "ef" wraps to the second line
    const auto& link = t->HrefInfos().at(0);
    EXPECT_EQ(link.startIndex, 8);
    EXPECT_EQ(link.endIndex, 24);  // c, d, e, f: the space has no quad
    ASSERT_EQ(link.boxes.size(), 2u);
    EXPECT_GT(link.boxes[0].yMin(), link.boxes[1].yMax());
    EXPECT_EQ(TextHref::ReplaceRichText("<color=#fff>a b</color>\n<a href=x><b>c</b></a>\t<i>d</i>"), "abcd");
}

// Puts links behind various tags to show that only drawn quads shift their range. In the fourth
// row "m" and the quad tag take four vertices each, so the link starts at 8, and "q q" ends it at
// 16.
TEST_F(RichTextTest, LinkRangeAndBoxCoverExactlyItsGlyphsAfterAnyTag) {
    struct Case {
        const char* text;
        int start, end;  // vertex range of the link
        int next;        // first vertex after the link on its line, -1 for none
    };
    const Case cases[] = {
        {"<a href=A>a b</a>c", 0, 8, 8},
        {"<size=12>x</size> <a href=S>ab</a>", 4, 12, -1},
        {"<size=12><a href=S>ab</a></size> z", 0, 8, 8},
        {"<material=1>m</material><quad size=10 width=1/><a href=Q>q q</a>!", 8, 16, 16},
        {"<b>b</b> <i>i</i> <color=red>r</color> <a href=C>cc</a> tail", 12, 20, 20},
    };
    Application::InternalState().urlOpener = [](const std::string&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = MakeLinkText(c.text, {400, 100});
        ASSERT_EQ(t->HrefInfos().size(), 1u);
        const auto& link = t->HrefInfos()[0];
        EXPECT_EQ(link.startIndex, c.start);
        EXPECT_EQ(link.endIndex, c.end);
        ASSERT_EQ(link.boxes.size(), 1u);
        const auto& verts = t->MeshVertices();
        // Every glyph of the link lies in its box; the next glyph lies right of it.
        float right = -1e9f;
        for (int i = c.start; i < c.end; ++i) right = std::max(right, verts[static_cast<size_t>(i)].position.x);
        EXPECT_NEAR(link.boxes[0].xMax(), right, 1e-3f);
        if (c.next >= 0) {
            EXPECT_GT(verts[static_cast<size_t>(c.next)].position.x, link.boxes[0].xMax());
        }
        ClickBox(*t, link.boxes[0]);
        EXPECT_EQ(Application::LastOpenedURL(), link.name);
        // The texts share a parent, size and placement, so one left from an earlier case could
        // take the next click.
        Object::DestroyImmediate(Ref<Object>(&t->GetGameObject()));
    }
    Application::InternalState().urlOpener = nullptr;
}

TEST_F(RichTextTest, ClickOpensTheLinkOrHandsItToTheScriptFunction) {
    auto t = MakeLinkText("see <a href=https://example.org/a>ab</a> and <a href=B>cd</a>", {400, 100});
    ClickBox(*t, t->HrefInfos()[0].boxes[0]);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/a");
    EXPECT_TRUE(log->ContainsExact("点击了 https://example.org/a"));

    std::vector<std::pair<std::string, QXGame::ScriptArgs>> calls;
    QXGame::PackageBridge::callLua = [&](const std::string& fn, const QXGame::ScriptArgs& args) {
        calls.emplace_back(fn, args);
        return QXGame::ScriptArgs{};
    };
    t->AddClickEvent("OnLinkClicked");
    ClickBox(*t, t->HrefInfos()[1].boxes[0]);
    // Cleared before the assertion: a failing ASSERT returns from the test, and the global hook
    // would then keep a reference to the local calls.
    QXGame::PackageBridge::callLua = nullptr;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "OnLinkClicked");
    EXPECT_EQ(calls[0].second, QXGame::ScriptArgs{"B"});
    EXPECT_TRUE(log->ContainsExact("点击了 B"));  // logged on the script path too
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/a");

    // Between the links nothing fires.
    size_t lines = log->Count("点击了");
    const Rect& a = t->HrefInfos()[0].boxes[0];
    // The centre of this box is 5.5 past the link's edge, on the "a" of "and": the space ends 3.25
    // past that edge and the letter takes the next 5.
    ClickBox(*t, Rect(a.xMax() + 5, a.y, 1, a.height));
    EXPECT_EQ(log->Count("点击了"), lines);
}

class TypingTest : public RichTextTest {
protected:
    void SetUp() override {
        RichTextTest::SetUp();
        go = GameObject::Create("narration", true);
        go->GetTransform().SetParent(controller->UIRoot(), false);
        label = go->AddComponent<Text>();
        avg = go->AddComponent<UIAvgRichText>();
        avg->onFinished = [this] { ++finished; };
    }
    // Steps 10 ms frames for `seconds`, noting each new label text with its time.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            player->Step(0.01);
            now += 0.01;
            // Repeated texts are skipped, so an entry marks the first frame that showed its text.
            // Tests add the state right after playAvgText themselves.
            if (timeline.empty() || label->GetText() != timeline.back().second) timeline.emplace_back(now, label->GetText());
        }
    }
    Ref<GameObject> go;
    Ref<Text> label;
    Ref<UIAvgRichText> avg;
    int finished = 0;
    double now = 0;
    std::vector<std::pair<double, std::string>> timeline;
};

// The first letter appears within the call and the next ones follow at 0.06 s. The space adds its
// own second, so "c" is due at 0.12 + 0.06 + 1 = 1.18. The tolerance is one frame plus rounding.
TEST_F(TypingTest, TypesTheExampleWithValidTagsAndASpaceDelay) {
    avg->playAvgText("<color=red>ab</color> c", 0.06f, 1);
    timeline.emplace_back(0, label->GetText());
    Run(1.5);
    std::vector<std::pair<double, std::string>> expected{
        {0, "<color=red>a</color>"}, {0.06, "<color=red>ab</color>"}, {0.12, "<color=red>ab</color> "}, {1.18, "<color=red>ab</color> c"}};
    ASSERT_EQ(timeline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(timeline[i].first, expected[i].first, 0.0101);
        EXPECT_EQ(timeline[i].second, expected[i].second);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(avg->isActive());
}

// A half-typed text must still be valid markup: tags open at the cut are closed after it in
// reverse order, and the i that ended before "y" is not closed twice.
TEST_F(TypingTest, OpenTagsCloseInnermostFirstAtEveryStep) {
    struct Case {
        const char* content;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"<b><color=#ff0000>ab</color></b>",
         {"<b><color=#ff0000>a</color></b>", "<b><color=#ff0000>ab</color></b>"}},
        {"<size=20><i>x</i>y</size>", {"<size=20><i>x</i></size>", "<size=20><i>x</i>y</size>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        timeline.clear();
        avg->playAvgText(c.content, 0.05f, 0);
        timeline.emplace_back(now, label->GetText());
        Run(0.3);
        ASSERT_GE(timeline.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(timeline[i].second, c.steps[i]);
        EXPECT_EQ(label->GetText(), c.content);
    }
}

// The final 2 s outlast the roughly 1.5 s the whole text needs (ten gaps of 0.1 plus 0.5 for the
// space), so a run still alive after the stop would reach the callback.
TEST_F(TypingTest, StopShowsEverythingWithoutTheCallback) {
    avg->playAvgText("hello world", 0.1f, 0.5f);
    Run(0.25);
    avg->stopAvgText(false);
    EXPECT_EQ(label->GetText(), "hello world");
    EXPECT_FALSE(avg->isActive());
    Run(2);
    EXPECT_EQ(label->GetText(), "hello world");
    EXPECT_EQ(finished, 0);
}

// At 0.1 s a letter, 0.25 s reaches "abc". Time spent hidden adds nothing, and activation shows
// "d" at once, without waiting out its delay.
TEST_F(TypingTest, HidingKeepsThePlaceAndShowingResumes) {
    avg->playAvgText("abcdef", 0.1f, 0);
    timeline.emplace_back(0, label->GetText());
    Run(0.25);
    EXPECT_EQ(label->GetText(), "abc");
    go->SetActive(false);
    player->StepFrames(50, 0.01);
    EXPECT_EQ(label->GetText(), "abc");
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "abcd");
    Run(1);
    EXPECT_EQ(label->GetText(), "abcdef");
    EXPECT_EQ(finished, 1);
}

// A play on a hidden object shows its first letter in the frame after activation, while a resumed
// one shows its next letter during activation. That is why "x" needs a Step here and "xy" does
// not.
TEST_F(TypingTest, StopWhileHiddenForgetsThePlaceSoTheNextPlayTypesAnew) {
    avg->playAvgText("abcdef", 0.1f, 0);
    Run(0.25);
    go->SetActive(false);
    avg->stopAvgText(false);
    EXPECT_EQ(label->GetText(), "abcdef");
    avg->playAvgText("xyz", 0.1f, 0);  // still hidden: waits for the object
    go->SetActive(true);
    EXPECT_EQ(finished, 0);
    player->Step(0.01);
    EXPECT_EQ(label->GetText(), "x");
    go->SetActive(false);  // hidden and shown again mid-way: resumes the new text
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "xy");
    Run(0.5);
    EXPECT_EQ(label->GetText(), "xyz");
    EXPECT_EQ(finished, 1);
}

TEST_F(TypingTest, NewTextPlayedWhileHiddenReplacesTheHeldPlace) {
    avg->playAvgText("abcdef", 0.1f, 0);
    Run(0.25);
    go->SetActive(false);  // holds "abc" / "def"
    avg->playAvgText("xyz", 0.1f, 0);
    go->SetActive(true);
    // The new text shares no letter with the old one, so any of a to f here means the held place
    // survived the new play.
    EXPECT_EQ(label->GetText().find_first_of("abcdef"), std::string::npos) << label->GetText();
    player->Step(0.01);
    EXPECT_EQ(label->GetText(), "x");
    Run(0.5);
    EXPECT_EQ(label->GetText(), "xyz");
    EXPECT_EQ(finished, 1);
}

// The callback starts a run while the old one is still ending, so the clean-up of the first must
// not wipe the second. The count stops a third run from starting.
TEST_F(TypingTest, CallbackThatPlaysTheNextTextTypesItToTheEnd) {
    avg->onFinished = [this] {
        if (++finished == 1) avg->playAvgText("next", 0.05f, 0);
    };
    avg->playAvgText("ab", 0.05f, 0);
    Run(0.6);
    EXPECT_EQ(label->GetText(), "next");
    EXPECT_EQ(finished, 2);
}

// An empty text calls back inside playAvgText, before any frame. The second literal holds a
// backslash and an n, two characters that become one line break.
TEST_F(TypingTest, EmptyTextFinishesAtOnceAndLineBreakMarkersBecomeLineBreaks) {
    avg->playAvgText("", 0.1f, 0);
    EXPECT_EQ(finished, 1);
    avg->playAvgText("a\\nb", 0.01f, 0);
    Run(0.2);
    EXPECT_EQ(label->GetText(), "a\nb");
    EXPECT_EQ(finished, 2);
}

TEST_F(TypingTest, PlayOnAHiddenObjectWaitsForItToShow) {
    go->SetActive(false);
    avg->playAvgText("xy", 0.05f, 0);
    EXPECT_EQ(label->GetText(), "");
    go->SetActive(true);
    player->Step(0.01);
    EXPECT_EQ(label->GetText(), "x");
}

// Speed is the delay between characters in seconds, not a rate: 12 frames of 10 ms reach the
// second one at 0.1. These characters take several bytes in UTF-8, so typing must not cut inside
// one.
TEST_F(RichTextTest, TypewriterTypesItsTextAtItsSpeed) {
    auto go = GameObject::Create("typer", true);
    go->SetActive(false);
    auto mesh = go->AddComponent<MeshText>();
    auto typer = go->AddComponent<QXGame::TypewriterEffect>();
    typer->fullText = "打字机";
    typer->Speed = 0.1f;
    go->SetActive(true);
    player->Step(0.01);
    EXPECT_TRUE(typer->isTyping);
    EXPECT_EQ(mesh->GetText(), "打");
    player->StepFrames(11, 0.01);
    EXPECT_EQ(mesh->GetText(), "打字");
    player->StepFrames(25, 0.01);
    EXPECT_EQ(mesh->GetText(), "打字机");
    EXPECT_FALSE(typer->isTyping);
}

}  // namespace
