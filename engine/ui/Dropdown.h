/*
 * Holds the options, the chosen index and the open list that make up a dropdown's state. Both
 * value setters share one private Set and differ only in whether the event fires. Caption setters
 * refresh the display at once, while the template and item setters just store a reference that the
 * next Show reads.
 */
#pragma once
// Dropdown: shows the chosen option in its caption; a click opens a list built from
// its template (one copy of the template's item per option); choosing an item sets
// the value, fires onValueChanged and closes the list.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace Engine {

class Dropdown : public Selectable, public IPointerClickHandler {
    QX_OBJECT("Dropdown")
public:
    // One choice. A null image is allowed and switches the caption image off while the option is
    // shown.
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
        // The names given to the visitor are separate from the member names, so renaming a member
        // leaves them unchanged.
        void Fields(FieldVisitor& v) {
            v.Field("m_Text", text);
            v.Field("m_Image", image);
        }
    };

    int GetValue() const { return m_Value; }
    // Fires the event only when the clamped value differs from the present one.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Refers to the dropdown's own vector, so references to its elements may not outlive a change
    // of the options.
    const std::vector<OptionData>& GetOptions() const { return m_Options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    UIEvent<int>& OnValueChanged() { return m_OnValueChanged; }

    Ref<RectTransform> GetTemplate() const { return m_Template; }
    void SetTemplate(Ref<RectTransform> t) { m_Template = std::move(t); }
    Ref<Text> GetCaptionText() const { return m_CaptionText; }
    void SetCaptionText(Ref<Text> t) { m_CaptionText = std::move(t); RefreshShownValue(); }
    void SetCaptionImage(Ref<Image> i) { m_CaptionImage = std::move(i); RefreshShownValue(); }
    // Should be a component inside the template, because Show finds its copy by position there;
    // otherwise the rows keep the template's text.
    void SetItemText(Ref<Text> t) { m_ItemText = std::move(t); }
    void SetItemImage(Ref<Image> i) { m_ItemImage = std::move(i); }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_List); }
    // The open list, or null.
    Ref<GameObject> List() const { return m_List; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void OnSelectItem(int index);

    Ref<RectTransform> m_Template;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    Ref<Text> m_ItemText;
    Ref<Image> m_ItemImage;
    // Index into m_Options; 0 as well when Set runs on an empty list.
    int m_Value = 0;
    std::vector<OptionData> m_Options;
    UIEvent<int> m_OnValueChanged;
    Ref<GameObject> m_List;
};

}  // namespace Engine
