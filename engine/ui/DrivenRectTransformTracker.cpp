/*
 * Keeps one entry per pair of driver and rectangle, and answers queries across all drivers.
 */
#include "engine/ui/DrivenRectTransformTracker.h"

namespace Engine {

void DrivenRectTransformTracker::Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
    if (!rect) return;
    for (auto& e : m_Entries)
        if (e.driver == driver && e.rect.Get() == rect) {
            // Repeated calls add bits instead of entries: AnchorMinX (32) followed by SizeDeltaX
            // (512) leaves 544, and Drives then accepts either property.
            e.properties = e.properties | properties;
            return;
        }
    m_Entries.push_back({driver, Ref<RectTransform>(rect), properties});
}

bool DrivenRectTransformTracker::Drives(const RectTransform* rect, DrivenTransformProperties property) const {
    for (auto& e : m_Entries)
        if (e.rect.Get() == rect && (static_cast<unsigned>(e.properties) & static_cast<unsigned>(property))) return true;
    return false;
}

}  // namespace Engine
