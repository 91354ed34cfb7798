/*
 * Reduces the layout elements on one object to a single number per property. The width and height
 * getters pass a small reader function to GetLayoutProperty, which picks the winner by priority,
 * and the preferred sizes are then raised to the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <limits>

namespace Engine {

float LayoutUtility::GetLayoutProperty(RectTransform* rect, const std::function<float(const ILayoutElement&)>& property, float defaultValue,
                                       ILayoutElement** source) {
    if (source) *source = nullptr;
    if (!rect) return 0;
    float value = defaultValue;
    int maxPriority = std::numeric_limits<int>::min();
    for (Component* c : rect->GetGameObject().Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (!element) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
        int priority = element->LayoutPriority();
        if (priority < maxPriority) continue;
        float v = property(*element);
        // Skipped before maxPriority is raised, so an element without an opinion cannot hide a
        // lower priority. With 80 at priority 0 and -1 at priority 1 the result is 80; with 50 at
        // priority 1 it is 50.
        if (v < 0) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
            if (source) *source = element;
        } else if (v > value) {
            value = v;
            if (source) *source = element;
        }
    }
    return value;
}

float LayoutUtility::GetMinWidth(RectTransform* rect) { return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0); }
float LayoutUtility::GetMinHeight(RectTransform* rect) { return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0); }
float LayoutUtility::GetFlexibleWidth(RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0);
}
float LayoutUtility::GetFlexibleHeight(RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}
float LayoutUtility::GetPreferredWidth(RectTransform* rect) {
    // A minimum of 100 with a preferred width of 60 gives 100; when no element has a preferred
    // width, the default 0 leaves the minimum.
    return std::max(GetMinWidth(rect), GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
}
float LayoutUtility::GetPreferredHeight(RectTransform* rect) {
    return std::max(GetMinHeight(rect), GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}

}  // namespace Engine
