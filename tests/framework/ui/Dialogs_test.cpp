/*
 * Drives the dialog, toast, focus hole, block mask and localising components inside a simulated
 * player, then reads back texts, active flags, sizes and, in the last case, rendered pixels.
 * Dialog and toast are reached through their shared instances, so a later Show in a case works on
 * the object an earlier one left behind. Cases step `player` by fixed amounts, and each expected
 * state follows from the seconds stepped so far. Focus cases build their own object first, because
 * its parts must be in place before it becomes active.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/IPointerClickHandler.h"
#include "framework/launcher/LocalizationUtil.h"
#include "framework/ui/Toast.h"
#include "framework/ui/UIBlockMask.h"
#include "framework/ui/UIDialogPackage.h"
#include "framework/ui/UIFocusArea.h"
#include "framework/ui/UILocalizePackage.h"
#include "framework/ui/UIRootFixture.h"
#include "support/ScreenPicture.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::Toast;
using QXGame::UIDialogPackage;

namespace {

class DialogsTest : public QXTest::UIRootFixture {
protected:
    // Keeps the pictures before the base class tears down, so nothing they rely on has been
    // dismantled yet.
    void TearDown() override {
        QXTest::KeepPicturesOfFailure();
        QXTest::UIRootFixture::TearDown();
    }
    // A reference cast throws std::bad_cast for a transform that is no RectTransform, so a plain
    // object fails the case at once instead of yielding a null pointer.
    RectTransform& RectOf(Transform& t) { return dynamic_cast<RectTransform&>(t); }
};

TEST_F(DialogsTest, ShowWithDefaultsOffersOkUnderTheLocalisedTitle) {
    // GetInstance only looks, whereas Instance below makes the dialog on first use. The order
    // matters: asked later, this could no longer be null.
    EXPECT_EQ(UIDialogPackage::GetInstance(), nullptr);
    UIDialogPackage* dialog = UIDialogPackage::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTransform().GetParent(), controller->UIRoot());
    dialog->Show("网络异常");
    EXPECT_EQ(dialog->content_Text->GetText(), "网络异常");
    EXPECT_TRUE(dialog->trBtnOK->GetGameObject().ActiveSelf());
    // Expected labels go through the same lookup as the dialog's own, so the check holds whatever
    // text that lookup returns.
    EXPECT_EQ(dialog->btnOK_Text->GetText(), LocalizationUtil::GetLocalText("确定"));
    EXPECT_FALSE(dialog->trBtnCancel->GetGameObject().ActiveSelf());
    EXPECT_EQ(dialog->title_Text->GetText(), LocalizationUtil::GetLocalText("提示"));
    EXPECT_TRUE(UIDialogPackage::GetDialogIsShow());
    EXPECT_EQ(UIDialogPackage::Instance(), dialog);  // no second copy
}

TEST_F(DialogsTest, ButtonsCallBackOnceWithWhichWasPressed) {
    UIDialogPackage* dialog = UIDialogPackage::Instance();
    std::vector<bool> answers;
    // After the message and callback come a flag and label for OK, a flag and label for cancel,
    // and last the title.
    dialog->Show("修复？", [&](bool ok) { answers.push_back(ok); }, true, "好", true, "不要", "标题");
    EXPECT_EQ(dialog->btnCancel_Text->GetText(), "不要");
    EXPECT_EQ(dialog->title_Text->GetText(), "标题");
    player->Step();
    Click(RectOf(*dialog->trBtnOK));  // through the event system, as a finger would
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(UIDialogPackage::GetDialogIsShow());
    // Called directly because the dialog is hidden by now and a click could not reach the button.
    dialog->OnClickOKBtn();  // the callback was cleared
    EXPECT_EQ(answers.size(), 1u);

    dialog->Show("再来", [&](bool ok) { answers.push_back(ok); }, true, "", true);
    player->Step();
    // Cancel reports false through the callback. Both lambdas append to one vector, so the final
    // comparison checks order and count as well as the values.
    Click(RectOf(*dialog->trBtnCancel));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(DialogsTest, CallbackThatOpensTheNextDialogKeepsItsCallback) {
    UIDialogPackage* dialog = UIDialogPackage::Instance();
    int second = 0;
    // The outer callback calls Show on the very dialog that is handling the click. OnClickOKBtn
    // therefore has to hide and clear its old callback before invoking it; doing so afterwards
    // would close "second" and drop the callback just stored.
    dialog->Show("first", [&](bool) { dialog->Show("second", [&](bool) { ++second; }); });
    dialog->OnClickOKBtn();
    EXPECT_TRUE(UIDialogPackage::GetDialogIsShow());
    EXPECT_EQ(dialog->content_Text->GetText(), "second");
    // Reaches the inner callback, which takes `second` from 0 to 1.
    dialog->OnClickOKBtn();
    EXPECT_EQ(second, 1);
}

TEST_F(DialogsTest, HideKeepsIsShowAndASecondDialogIsRefused) {
    UIDialogPackage* dialog = UIDialogPackage::Instance();
    bool called = false;
    dialog->Show("x", [&](bool) { called = true; });
    // Hide closes without giving an answer. It leaves isShow set while GetDialogIsShow turns
    // false, so the field alone does not tell whether a dialog is on screen.
    dialog->Hide();
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialog->isShow);
    EXPECT_FALSE(UIDialogPackage::GetDialogIsShow());

    // Instantiates the resource directly, because Instance would just hand back the existing
    // dialog and no duplicate would arise.
    auto copy = Instantiate(BuiltinResources::Load<GameObject>("UIDialogPackage"), controller->UIRoot());
    EXPECT_TRUE(log->ContainsExact("错误！UIDialogPackage有两个实例！"));
    EXPECT_EQ(UIDialogPackage::GetInstance(), dialog);
    // Destroying the refused copy must not clear the registration, which belongs to the first
    // dialog. Destroying that first one, two lines on, must clear it. DestroyImmediate is used so
    // the effect can be checked on the next line.
    Object::DestroyImmediate(copy);
    EXPECT_EQ(UIDialogPackage::GetInstance(), dialog);
    Object::DestroyImmediate(Ref<Object>(&dialog->GetGameObject()));
    EXPECT_EQ(UIDialogPackage::GetInstance(), nullptr);
}

TEST_F(DialogsTest, ToastReplacesItsTextAndClosesTwoSecondsAfterTheLastShow) {
    Toast::Show("first");
    Toast* toast = Toast::Instance();
    ASSERT_NE(toast, nullptr);
    // A lambda rather than a stored name, since the state has to be read afresh after each group
    // of frames.
    auto state = [&] { return toast->ctrlAnim->GetCurrentAnimatorStateInfo(0).name; };
    EXPECT_EQ(state(), "ToastShow");
    // Half a second of the first toast passes before the second call. If the two seconds still ran
    // from the first call, the toast would be closing at 0.5 + 1.9 = 2.4 s; the check below
    // expects it to be showing.
    player->StepFrames(5, 0.1);
    Toast::Show("second");
    EXPECT_EQ(toast->textMsg->GetText(), "second");
    EXPECT_EQ(Toast::Instance(), toast);
    player->StepFrames(19, 0.1);  // 1.9 s after the second call
    EXPECT_EQ(state(), "ToastShow");
    // Brings the time since the second call to 2.1 s, just past the limit.
    player->StepFrames(2, 0.1);
    EXPECT_EQ(state(), "ToastClose");
    player->StepFrames(10, 0.1);  // the template's close animation hides it
    EXPECT_FALSE(toast->GetGameObject().ActiveSelf());
    // The toast was hidden, not destroyed, so the same pointer is still good and Show has to
    // activate the object again.
    Toast::Show("again");
    EXPECT_TRUE(toast->GetGameObject().ActiveSelf());
    EXPECT_EQ(state(), "ToastShow");
}

TEST_F(DialogsTest, ToastShowResetsWhatTheCloseAnimationChanged) {
    Toast::Show("first", 0.2f);
    Toast* toast = Toast::Instance();
    Transform* msg = toast->GetTransform().Find("Msg");
    ASSERT_NE(msg, nullptr);
    // A close animation that also hides the message, which the show animation never touches.
    AnimatorStateData rest{"Rest", 0.1f, false, 1, {{"Msg", "GameObject", "m_IsActive", {{0, 1}}}}};
    // Each key is a time and a value: alpha rises from 0 to 1 over 0.3 s. Nothing here mentions
    // "Msg", so playing this state alone would leave the message hidden.
    AnimatorStateData show{"ToastShow", 0.3f, false, 1, {{"", "CanvasGroup", "m_Alpha", {{0, 0}, {0.3f, 1}}}}};
    AnimatorStateData close{"ToastClose", 0.3f, false, 1, {{"Msg", "GameObject", "m_IsActive", {{0, 1}, {0.1f, 0}}}}};
    // Swaps the states of the live animator. The names must stay "ToastShow" and "ToastClose", the
    // ones the toast moves between.
    toast->ctrlAnim->States() = {rest, show, close};
    // Half a second covers the 0.2 s display time plus the 0.1 s after which the close curve
    // switches "Msg" off, with room to spare.
    player->StepFrames(5, 0.1);
    EXPECT_EQ(toast->ctrlAnim->GetCurrentAnimatorStateInfo(0).name, "ToastClose");
    EXPECT_FALSE(msg->GetGameObject().ActiveSelf());
    Toast::Show("second");
    EXPECT_TRUE(msg->GetGameObject().ActiveSelf());  // back to the initial state first
    auto info = toast->ctrlAnim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "ToastShow");
    // Zero means the show state was entered from its start, with no part of the earlier run
    // carried over.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
}

TEST_F(DialogsTest, ColouredToastColoursTheFirstLineOnly) {
    EXPECT_EQ(Toast::ColoredText("a\nb\nc", Color(1, 0, 0)), "<color=#FF0000>a</color>\nb\nc");
    // Channels scale to 0-255 and print as two hex digits: 0.5 x 255 = 127.5, rounded to 128, is
    // 80. Text without a line break is wrapped whole.
    EXPECT_EQ(Toast::ColoredText("one", Color(0, 1, 0.5f)), "<color=#00FF80>one</color>");
    Toast::Show("up\ndown", Color(1, 0, 0), 1);
    EXPECT_EQ(Toast::Instance()->textMsg->GetText(), "<color=#FF0000>up</color>\ndown");
}

// Adds a builder for a focus object with four masks and a frame, which the focus cases then drive
// with Focus, FocusRectTrans and EndFocus.
class FocusTest : public DialogsTest {
protected:
    Ref<QXGame::UIFocusArea> MakeFocus(float focusTime) {
        auto go = GameObject::Create("focus", true);
        // Held inactive while the masks, frame and time are filled in, so the component finds them
        // all when SetActive(true) creates it.
        go->SetActive(false);
        go->GetTransform().SetParent(controller->UIRoot(), false);
        auto focus = go->AddComponent<QXGame::UIFocusArea>();
        // The order of the masks carries meaning: the index decides which side of the hole a mask
        // covers.
        for (int i = 0; i < 4; ++i) {
            auto mask = GameObject::Create("mask" + std::to_string(i), true);
            mask->GetTransform().SetParent(&go->GetTransform(), false);
            focus->masks.emplace_back(&RectOf(mask->GetTransform()));
        }
        auto frame = GameObject::Create("frame", true);
        frame->GetTransform().SetParent(&go->GetTransform(), false);
        focus->areaFrame = Ref<RectTransform>(&RectOf(frame->GetTransform()));
        focus->focusTime = focusTime;
        go->SetActive(true);
        return focus;
    }
};

TEST_F(FocusTest, HoleCentresOnARectangleWithALowerLeftPivot) {
    auto focus = MakeFocus(0.5f);
    // The masks form a pinwheel, each pinned by one corner to a corner of the hole. Mask 0 has its
    // lower left corner on the hole's upper left one and spreads up and to the right; mask 2 has
    // its upper right corner on the hole's lower right one.
    const Vector2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // above, right, below, left of the hole
    for (int i = 0; i < 4; ++i) EXPECT_EQ(focus->masks[static_cast<size_t>(i)]->GetPivot(), pivots[i]) << i;
    auto target = GameObject::Create("target", true);
    target->GetTransform().SetParent(controller->UIRoot(), false);
    auto& tr = RectOf(target->GetTransform());
    // With the pivot in a corner the anchored position is not the middle. For a 200 x 100 target
    // the middle lies at (100, 50) from the pivot, and a hole placed on the pivot itself would
    // miss it.
    tr.SetPivot({0, 0});
    tr.SetSizeDelta({200, 100});
    tr.SetAnchoredPosition({-300, 400});
    focus->FocusRectTrans(&tr, {0, 0}, {20, 20});
    // The last argument is added to the target's size: 200 + 20 and 100 + 20.
    EXPECT_EQ(focus->tarSize, Vector2(220, 120));
    // States seen in these cases: 1 while the hole closes in, 2 once it has its target size, 3
    // while it opens out, 0 when ended.
    EXPECT_EQ(focus->focusState, 1);
    EXPECT_EQ(focus->currSize, Vector2(1000, 2000));
    // 30 frames of 1/60 s make up the whole 0.5 s focus time, after which the size has to equal
    // the target exactly, with no remainder of the blend.
    player->StepFrames(30, 1.0 / 60);
    EXPECT_EQ(focus->focusState, 2);
    EXPECT_EQ(focus->currSize, Vector2(220, 120));
    // The hole's centre is the target's centre.
    Vector3 holeCentre = focus->areaFrame->TransformPoint({0, 0, 0});
    Vector3 targetCentre = tr.TransformPoint({100, 50, 0});
    EXPECT_NEAR(holeCentre.x, targetCentre.x, 1e-3f);
    EXPECT_NEAR(holeCentre.y, targetCentre.y, 1e-3f);
    // Half of the 220 x 120 hole to each side of its centre: the upper left corner is (-110, 60),
    // the lower right (110, -60).
    EXPECT_EQ(focus->masks[0]->GetAnchoredPosition(), Vector2(-110, 60));
    EXPECT_EQ(focus->masks[2]->GetAnchoredPosition(), Vector2(110, -60));
    EXPECT_EQ(focus->areaFrame->GetSizeDelta(), Vector2(220, 120));
}

TEST_F(FocusTest, ClosesInOverFocusTimeAndEndsAtOnceWithoutOne) {
    auto focus = MakeFocus(1);
    focus->Focus({0, 0, 0}, {100, 200});
    player->Step(0.5);
    EXPECT_NEAR(focus->currSize.x, 550, 1);  // half way from 1000 to 100
    // Brings the total to 1.1 s, past the one second of focusTime.
    player->StepFrames(6, 0.1);
    EXPECT_EQ(focus->focusState, 2);
    // Cleared only now, so closing in was timed but ending is not. EndFocus must then restore the
    // open size and hide the object within the call, as no frame is stepped before the checks.
    focus->focusTime = 0;
    focus->EndFocus();
    EXPECT_EQ(focus->focusState, 0);
    EXPECT_EQ(focus->currSize, Vector2(1000, 2000));
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
}

TEST_F(FocusTest, OpensOutOverFocusTimeAndHides) {
    auto focus = MakeFocus(1);
    focus->Focus({0, 0, 0}, {100, 200});
    player->StepFrames(11, 0.1);
    ASSERT_EQ(focus->focusState, 2);
    focus->EndFocus();
    // EndFocus changes the state at once but leaves the object active, because the opening needs
    // further frames to run.
    EXPECT_EQ(focus->focusState, 3);
    player->Step(0.5);
    EXPECT_NEAR(focus->currSize.x, 550, 1);  // half way back from 100 to 1000
    // Height goes from 200 back to 2000, so its middle is 1100. It covers twice the distance of
    // the width, hence twice the tolerance.
    EXPECT_NEAR(focus->currSize.y, 1100, 2);
    EXPECT_NEAR(focus->areaFrame->GetSizeDelta().x, focus->currSize.x, 1e-3f);
    player->StepFrames(6, 0.1);
    EXPECT_EQ(focus->focusState, 0);
    EXPECT_EQ(focus->currSize, Vector2(1000, 2000));
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
}

TEST_F(FocusTest, HoleOfAScaledTargetIsItsSizeOnScreen) {
    // Without a focus time the hole has its final size as soon as FocusRectTrans returns, so this
    // case steps no frames.
    auto focus = MakeFocus(0);
    auto scaled = GameObject::Create("scaled", true);
    scaled->GetTransform().SetParent(controller->UIRoot(), false);
    // The scale sits on the parent, so the size comes out right only if the scale of the whole
    // chain is applied and not just the target's own.
    scaled->GetTransform().SetLocalScale({2, 0.5f, 1});
    auto target = GameObject::Create("target", true);
    target->GetTransform().SetParent(&scaled->GetTransform(), false);
    auto& tr = RectOf(target->GetTransform());
    tr.SetSizeDelta({200, 100});
    tr.SetAnchoredPosition({50, 80});
    focus->FocusRectTrans(&tr, {0, 0}, {20, 20});
    EXPECT_EQ(focus->tarSize, Vector2(420, 70));  // 20 + 2 x 200, 20 + 0.5 x 100
    Vector3 holeCentre = focus->areaFrame->TransformPoint({0, 0, 0});
    // This target keeps its default pivot, so its local origin is already the middle.
    Vector3 targetCentre = tr.TransformPoint({0, 0, 0});
    EXPECT_NEAR(holeCentre.x, targetCentre.x, 1e-3f);
    EXPECT_NEAR(holeCentre.y, targetCentre.y, 1e-3f);
}

// Shares its object with the mask and draws nothing itself, so a counted click shows that the mask
// was hit.
class HitCounter : public UIBehaviour, public IPointerClickHandler {
    QX_OBJECT("DialogsHitCounter")
public:
    int hits = 0;
    void OnPointerClick(PointerEventData&) override { ++hits; }
};

TEST_F(DialogsTest, BlockMaskDrawsNothingButCatchesClicks) {
    auto go = GameObject::Create("block", true);
    go->GetTransform().SetParent(controller->UIRoot(), false);
    RectOf(go->GetTransform()).SetSizeDelta({300, 300});
    auto mask = go->AddComponent<QXGame::UIBlockMask>();
    auto counter = go->AddComponent<HitCounter>();
    player->Step();
    EXPECT_TRUE(mask->MeshVertices().empty());
    EXPECT_FALSE(mask->UsesLegacyMeshGeneration());
    Click(RectOf(go->GetTransform()));
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(DialogsTest, LocalizePackageTranslatesItsKeyOrItsText) {
    auto go = GameObject::Create("label", true);
    // Inactive until the text and the component are both set, because translation happens when the
    // object is created.
    go->SetActive(false);
    auto text = go->AddComponent<Text>();
    text->SetText("确定");
    go->AddComponent<QXGame::UILocalizePackage>();
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), LocalizationUtil::GetLocalText("确定"));
    auto meshGo = GameObject::Create("mesh", true);
    meshGo->SetActive(false);
    auto mesh = meshGo->AddComponent<MeshText>();
    auto loc = meshGo->AddComponent<QXGame::UILocalizePackage>();
    // A key takes precedence over the text; without one, as in the label above, the text itself is
    // looked up.
    loc->key = "取消";
    meshGo->SetActive(true);
    EXPECT_EQ(mesh->GetText(), LocalizationUtil::GetLocalText("取消"));
    loc->value("");
    EXPECT_EQ(mesh->GetText(), LocalizationUtil::GetLocalText("取消"));
}

TEST_F(DialogsTest, DialogMaskDarkensWhatIsBehindIt) {
    QX_REQUIRE_RENDERER();
    // Set before the step, so the UI has taken up the new size when the backdrop is added and the
    // sample points below fit the picture.
    QXTest::SetScreen(250, 500);  // a quarter of the design: small pictures
    player->Step();
    auto backdrop = Engine::GameObject::Create("White", true);
    backdrop->GetTransform().SetParent(controller->UIRoot(), false);
    auto& rt = RectOf(backdrop->GetTransform());
    // Anchors at opposite corners with a zero size delta stretch the backdrop over its whole
    // parent.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->SetColor(Color::white());
    // Taken before Instance is called, so the dialog cannot be in this picture.
    auto before = QXTest::RenderScreen("before");
    UIDialogPackage::Instance()->Show("网络异常");
    player->Step();
    auto after = QXTest::RenderScreen("dialog");
    // Beside the panel: white before, white under a 60 % black mask after.
    for (auto [x, y] : {std::pair{10, 480}, std::pair{240, 20}, std::pair{20, 250}}) {
        EXPECT_GT(before.At(x, y).r, 250);
        // A 60 % black layer leaves 40 % of white: 0.4 x 255 = 102.
        EXPECT_NEAR(after.At(x, y).r, 102, 6);
        EXPECT_NEAR(after.At(x, y).b, 102, 6);
    }
    EXPECT_GT(after.At(32, 195).r, 225) << "the light panel is not darkened";
    // Counts dark pixels over an area instead of testing single points, so the check does not
    // depend on where each glyph lands.
    EXPECT_GT(after.Count(25, 185, 225, 315, [](Engine::Rgba8 c) { return c.r < 120; }), 30) << "the dialog's dark texts show on it";
}

}  // namespace
