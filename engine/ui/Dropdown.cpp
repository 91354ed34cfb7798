/*
 * Builds the open list by cloning the template under the dropdown and then cloning its first
 * toggle once per option. A toggle change leads through OnSelectItem to SetValue and then Hide.
 * The caption is derived from the value and the options by RefreshShownValue, which the methods
 * that change either one call. The reference to the open list doubles as the expanded state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Debug.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Dropdown, Selectable)

namespace {
// The component in the copy at the same place as `original` in the original tree.
template <class T>
Ref<T> Counterpart(GameObject& originalRoot, GameObject& copyRoot, const Ref<T>& original) {
    if (!original) return nullptr;
    auto all = originalRoot.GetComponentsInChildren<T>(true);
    // Matching is by position: if the original is third among its type in its tree, the third in
    // the copy is returned. This relies on both trees listing their components in the same order.
    auto mine = copyRoot.GetComponentsInChildren<T>(true);
    for (size_t i = 0; i < all.size() && i < mine.size(); ++i)
        if (all[i] == original) return mine[i];
    return nullptr;
}
}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_Options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Written directly instead of through Set, so listeners are not told.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. The empty list is handled apart because
    // std::clamp needs its upper bound, here -1, not to lie below the lower one.
    value = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (value == m_Value) return;
    m_Value = value;
    // The caption is refreshed before the event, so listeners see the new text.
    RefreshShownValue();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    // An index outside the options leaves this null, which blanks the caption text and switches
    // the caption image off.
    const OptionData* shown = m_Value >= 0 && m_Value < static_cast<int>(m_Options.size()) ? &m_Options[static_cast<size_t>(m_Value)] : nullptr;
    if (m_CaptionText) m_CaptionText->SetText(shown ? shown->text : std::string());
    if (m_CaptionImage) {
        m_CaptionImage->SetSprite(shown ? shown->image : nullptr);
        m_CaptionImage->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    if (!m_Template) {
        Debug::LogError("Dropdown '" + GetGameObject().GetName() + "' has no template");
        return;
    }
    GameObject& tmpl = m_Template->GetGameObject();
    auto list = Instantiate(Ref<GameObject>(&tmpl), &GetTransform(), false);
    if (!list) return;
    list->SetName("Dropdown List");
    list->SetActive(true);
    // The item is the object of the first toggle in the template.
    auto itemToggle = list->GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Debug::LogError("Dropdown '" + GetGameObject().GetName() + "' template has no item toggle");
        Object::DestroyImmediate(Ref<Object>(list));
        return;
    }
    GameObject& item = itemToggle->GetGameObject();
    Transform* itemParent = item.GetTransform().GetParent();
    // The item references point into the template, so they are mapped in two steps: here to the
    // cloned list, then in the loop from its item to each copy.
    auto itemText = Counterpart<Text>(tmpl, *list, m_ItemText);
    auto itemImage = Counterpart<Image>(tmpl, *list, m_ItemImage);
    for (size_t i = 0; i < m_Options.size(); ++i) {
        auto copy = Instantiate(Ref<GameObject>(&item), itemParent, false);
        copy->SetName("Item " + std::to_string(i) + ": " + m_Options[i].text);
        copy->SetActive(true);
        if (itemText)
            if (auto t = Counterpart<Text>(item, *copy, itemText)) t->SetText(m_Options[i].text);
        if (itemImage)
            if (auto im = Counterpart<Image>(item, *copy, itemImage)) im->SetSprite(m_Options[i].image);
        auto toggle = copy->GetComponent<Toggle>();
        // Marks the current option without an event, so opening the list does not count as a
        // choice.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
        int index = static_cast<int>(i);
        // The new toggle state is ignored: clicking the option already chosen may turn its toggle
        // off, yet it must still close the list. Set then returns early because the value is
        // unchanged.
        toggle->OnValueChanged().AddListener([this, index](bool) { OnSelectItem(index); });
    }
    // The item served as the pattern for the copies and must not appear as an extra row.
    item.SetActive(false);
    // Stored last, so the early returns above leave the dropdown counted as closed.
    m_List = list;
}

void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (m_List) Object::Destroy(Ref<Object>(m_List));
    // Cleared at once, so IsExpanded is false as soon as Hide returns and a new Show can go ahead.
    m_List = nullptr;
}

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("m_Template", m_Template);
    v.Field("m_CaptionText", m_CaptionText);
    v.Field("m_CaptionImage", m_CaptionImage);
    v.Field("m_ItemText", m_ItemText);
    v.Field("m_ItemImage", m_ItemImage);
    v.Field("m_Value", m_Value);
    v.Field("m_Options", m_Options);
    v.Field("m_OnValueChanged", m_OnValueChanged);
}

}  // namespace Engine
