#include "engine/scene/ObjectTree.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MeshInputField.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

class ControlsTest : public QXTest::UIFixture {};

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto group = Child("group", {10, 10})->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto go = Child("t" + std::to_string(i), {100, 100}, {i * 200.0f - 200, 0});
        go->AddComponent<Image>();
        auto t = go->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->OnValueChanged().AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(t);
    }
    events->Click(Screen({200, 0}));
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_TRUE(toggles[2]->GetIsOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    events->Click(Screen({200, 0}));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->GetIsOn());
    group->SetAllowSwitchOff(true);
    events->Click(Screen({200, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, DropdownListsOptionsAndTakesTheChosenOne) {
    auto go = Child("dropdown", {300, 60});
    go->AddComponent<Image>();
    auto caption = Child("caption", {300, 60}, {}, &go->GetTransform())->AddComponent<Text>();
    auto tmpl = Child("template", {300, 300}, {0, -200}, &go->GetTransform());
    auto item = Child("item", {300, 50}, {0, 100}, &tmpl->GetTransform());
    item->AddComponent<Image>();
    item->AddComponent<Toggle>();
    auto itemText = Child("label", {300, 50}, {}, &item->GetTransform())->AddComponent<Text>();
    tmpl->SetActive(false);
    auto dd = go->AddComponent<Dropdown>();
    dd->SetTemplate(Ref<RectTransform>(&Rect(*tmpl)));
    dd->SetCaptionText(caption);
    dd->SetItemText(itemText);
    dd->AddOptions({"low", "medium", "high"});
    int chosen = -1;
    dd->OnValueChanged().AddListener([&](int v) { chosen = v; });
    EXPECT_EQ(caption->GetText(), "low");

    events->Click(Screen({0, 0}));
    ASSERT_TRUE(dd->IsExpanded());
    auto labels = dd->List()->GetComponentsInChildren<Text>();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2]->GetText(), "high");
    auto items = dd->List()->GetComponentsInChildren<Toggle>();
    PointerEventData e;
    items[2]->OnPointerClick(e);
    EXPECT_EQ(dd->GetValue(), 2);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->GetText(), "high");
    EXPECT_FALSE(dd->IsExpanded());
}

TEST_F(ControlsTest, InputFieldKeepsOnlyWhatItsContentTypeAllows) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "ab\ncd", "abcd", "abcd"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc", "abc"},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "a_b-1", "ab1", "ab1"},
        {InputField::ContentType::Name, 0, "john smith", "John Smith", "John Smith"},
        {InputField::ContentType::EmailAddress, 0, "a@b@c", "a@bc", "a@bc"},
        {InputField::ContentType::Password, 0, "pässwd", "pässwd", "******"},
        {InputField::ContentType::Pin, 0, "12ab3", "123", "123"},
    };
    // The same rules whether the label is a plain text or a text-mesh text.
    for (bool mesh : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (mesh ? " (text mesh)" : ""));
            auto go = Child("input", {300, 60});
            go->AddComponent<Image>();
            auto labelGo = Child("label", {300, 60}, {}, &go->GetTransform());
            Ref<InputField> field;
            std::function<std::string()> shown;
            if (mesh) {
                auto label = labelGo->AddComponent<MeshText>();
                auto meshField = go->AddComponent<MeshInputField>();
                meshField->SetMeshTextComponent(label);
                field = meshField;
                shown = [label] { return label->GetText(); };
            } else {
                auto label = labelGo->AddComponent<Text>();
                field = go->AddComponent<InputField>();
                field->SetTextComponent(label);
                shown = [label] { return label->GetText(); };
            }
            field->SetContentType(c.type);
            field->SetCharacterLimit(c.limit);
            std::string ended;
            field->OnEndEdit().AddListener([&](std::string t) { ended = t; });
            events->Click(Screen({0, 0}));
            ASSERT_TRUE(field->IsFocused());
            field->ProcessTyped(c.typed);
            EXPECT_EQ(field->GetText(), c.text);
            EXPECT_EQ(shown(), c.shown);
            field->Submit();
            EXPECT_FALSE(field->IsFocused());
            EXPECT_EQ(ended, c.text);
            Object::DestroyImmediate(go);
        }
}

TEST_F(ControlsTest, TextMeshInputFieldLoadsFromContent) {
    auto go = Child("input", {300, 60});
    auto label = Child("label", {300, 60}, {}, &go->GetTransform())->AddComponent<MeshText>();
    auto field = go->AddComponent<MeshInputField>();
    field->SetMeshTextComponent(label);
    field->SetText("kept");
    auto copy = Instantiate(go);
    auto copied = copy->GetComponent<MeshInputField>();
    ASSERT_TRUE(copied);
    ASSERT_TRUE(copied->GetMeshTextComponent());
    EXPECT_NE(copied->GetMeshTextComponent(), label);  // remapped into the copy
    EXPECT_EQ(copied->GetText(), "kept");
    EXPECT_EQ(copied->GetMeshTextComponent()->GetText(), "kept");
}

}  // namespace
