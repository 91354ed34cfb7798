#pragma once
// The layout sizes of a rectangle, combined from the layout elements on its object.
#include "engine/scene/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

#include <functional>

namespace Engine {

class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }
    static float GetPreferredSize(RectTransform* rect, int axis) { return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect); }
    static float GetFlexibleSize(RectTransform* rect, int axis) { return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect); }
    static float GetMinWidth(RectTransform* rect);
    static float GetPreferredWidth(RectTransform* rect);   // never below the minimum
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);  // never below the minimum
    static float GetFlexibleHeight(RectTransform* rect);
    // The value of the highest-priority enabled element with an opinion (>= 0); the
    // largest among equal priorities; defaultValue when none has one.
    static float GetLayoutProperty(RectTransform* rect, const std::function<float(const ILayoutElement&)>& property, float defaultValue,
                                   ILayoutElement** source = nullptr);
};

}  // namespace Engine
