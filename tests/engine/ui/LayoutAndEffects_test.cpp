#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Outline.h"
#include "engine/ui/OutlineEx.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class LayoutAndEffectsTest : public QXTest::UIFixture {};

TEST_F(LayoutAndEffectsTest, LayoutSizesTakeTheHighestPriorityOpinion) {
    auto go = Child("label", {200, 100});
    auto text = go->AddComponent<Text>();
    text->SetFont(Font::CreateFixedMetrics());
    text->SetFontSize(10);
    text->SetText("ab cd ab cd");  // 5+5+3+5+5+3+5+5+3+5+5 = 49 wide on one line
    RectTransform* rt = &Rect(*go);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 49, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(rt), 12, 1e-3f);
    rt->SetSizeDelta({20, 100});  // wraps into four lines
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(rt), 48, 1e-3f);

    auto element = go->AddComponent<LayoutElement>();
    element->SetPreferredWidth(300);
    element->SetMinHeight(70);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 300, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetMinHeight(rt), 70, 1e-3f);
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(rt), 70, 1e-3f);  // never below the minimum
    element->SetEnabled(false);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 49, 1e-3f);  // the text alone again: its unwrapped line
}

// A layout group that notes each call of the layout passes in a shared journal and,
// when asked, marks itself again while it is being laid out.
class JournalGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    QX_OBJECT("LayoutJournalGroup")
public:
    std::vector<std::string>* journal = nullptr;
    bool markWhileLaidOut = false;
    bool markAccepted = true;
    void CalculateLayoutInputHorizontal() override { Note("measure"); }
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {
        Note("place");
        if (markWhileLaidOut) {
            markWhileLaidOut = false;  // once: an accepted mark must show as a second pass, not a loop
            EXPECT_TRUE(CanvasUpdateRegistry::IsRebuildingLayout());
            LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
            markAccepted = CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(probe.get());
        }
    }
    void SetLayoutVertical() override {}
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }
    void Mark() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(std::string(what) + " " + GetGameObject().GetName());
    }
    struct Probe final : ICanvasElement {
        void Rebuild(CanvasUpdate) override {}
        Transform* ElementTransform() const override { return nullptr; }
    };
    std::unique_ptr<Probe> probe = std::make_unique<Probe>();
};

TEST_F(LayoutAndEffectsTest, GroupsAreMeasuredAfterTheirChildrenAndPlacedBefore) {
    std::vector<std::string> journal;
    auto outer = Child("outer", {100, 100});
    auto inner = Child("inner", {50, 50}, {}, &outer->GetTransform());
    auto leaf = Child("leaf", {10, 10}, {}, &inner->GetTransform());
    for (auto* go : {outer.Get(), inner.Get(), leaf.Get()}) go->AddComponent<JournalGroup>()->journal = &journal;
    player->Step();
    journal.clear();
    leaf->GetComponent<JournalGroup>()->Mark();  // the rebuild starts at the topmost group
    player->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"measure leaf", "measure inner", "measure outer", "place outer", "place inner",
                                                  "place leaf"}));
}

TEST_F(LayoutAndEffectsTest, LayoutMarksAreRefusedDuringTheLayoutPass) {
    std::vector<std::string> journal;
    auto go = Child("group", {100, 100});
    auto group = go->AddComponent<JournalGroup>();
    group->journal = &journal;
    player->Step();
    journal.clear();
    group->markWhileLaidOut = true;
    group->Mark();
    player->Step();
    EXPECT_FALSE(group->markAccepted);
    player->Step();  // nothing was queued for the next update either
    EXPECT_EQ(journal, (std::vector<std::string>{"measure group", "place group"}));
}

TEST_F(LayoutAndEffectsTest, ShadowAndOutlineDrawCopiesUnderTheGraphic) {
    auto go = Child("img", {100, 100});
    auto img = go->AddComponent<Image>();
    player->Step();
    size_t plain = img->MeshVertices().size();
    EXPECT_EQ(plain, 4u);
    auto shadow = go->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -3});
    player->Step();
    ASSERT_EQ(img->MeshVertices().size(), 12u);  // two triangle streams of six
    EXPECT_NEAR(img->MeshVertices()[0].position.x, -47, 1e-3f);
    EXPECT_EQ(img->MeshVertices()[0].color, Color(0, 0, 0, 0.5f));
    Object::DestroyImmediate(Ref<Object>(shadow));
    auto outline = go->AddComponent<Outline>();
    player->Step();
    EXPECT_EQ(img->MeshVertices().size(), 30u);
    Object::DestroyImmediate(Ref<Object>(outline));
    // The extended outline: eight copies, sides and corners, then the graphic on top.
    auto ex = go->AddComponent<OutlineEx>();
    ex->SetOutlineColor(Color::red());
    ex->SetOutlineWidth(2);
    player->Step();
    ASSERT_EQ(img->MeshVertices().size(), 54u);
    EXPECT_NEAR(img->MeshVertices()[0].position.x, -48, 1e-3f);
    EXPECT_EQ(img->MeshVertices()[0].color, Color::red());
    EXPECT_NEAR(img->MeshVertices()[42].position.x, -52, 1e-3f);  // the last copy: left and down
    EXPECT_NEAR(img->MeshVertices()[42].position.y, img->MeshVertices()[48].position.y - 2, 1e-3f);
    EXPECT_EQ(img->MeshVertices()[48].color, img->GetColor());
    ex->SetOutlineWidth(0);
    player->Step();
    EXPECT_EQ(img->MeshVertices().size(), plain);
}

TEST_F(LayoutAndEffectsTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto outer = Child("outer", {10, 10});
    auto inner = Child("inner", {10, 10}, {}, &outer->GetTransform());
    auto img = inner->AddComponent<Image>();
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(img->GetInheritedAlpha(), 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->GetInheritedAlpha(), 0.5f);
}

TEST_F(LayoutAndEffectsTest, AnimatorPlaysNamedStatesAndDoesNotRestartTheRunningOne) {
    auto go = Child("toast", {10, 10});
    auto group = go->AddComponent<CanvasGroup>();
    auto child = Child("body", {10, 10}, {}, &go->GetTransform());
    auto animator = go->AddComponent<Animator>();
    AnimatorStateData show{"Show", 0.5f, false, 1, {{"", "CanvasGroup", "m_Alpha", {{0, 0}, {0.5f, 1}}}}};
    AnimatorStateData close{"Close", 1, false, 1, {{"", "CanvasGroup", "m_Alpha", {{0, 1}, {1, 0}}}, {"body", "GameObject", "m_IsActive", {{0, 1}, {1, 0}}}}};
    animator->States() = {show, close};
    animator->Rebind();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0);
    animator->Play("Show");
    player->Step(0.25);
    EXPECT_NEAR(group->GetAlpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    animator->Play("Close");
    player->Step(0.5);
    animator->Play("Close");  // already playing: keeps going
    player->Step(0.5);
    EXPECT_NEAR(group->GetAlpha(), 0, 1e-4f);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    animator->Play("Missing");
    EXPECT_TRUE(log->Contains("State could not be found"));
}

}  // namespace
