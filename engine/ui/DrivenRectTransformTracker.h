#pragma once
// The record of which rectangle properties a layout component drives, so that
// they are known to be computed rather than authored.
#include "engine/core/Ref.h"
#include "engine/scene/RectTransform.h"

#include <vector>

namespace Engine {

enum class DrivenTransformProperties : unsigned {
    None = 0, AnchoredPositionX = 1 << 1, AnchoredPositionY = 1 << 2, AnchorMinX = 1 << 5, AnchorMinY = 1 << 6,
    AnchorMaxX = 1 << 7, AnchorMaxY = 1 << 8, SizeDeltaX = 1 << 9, SizeDeltaY = 1 << 10, PivotX = 1 << 11, PivotY = 1 << 12
};
inline DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class DrivenRectTransformTracker {
public:
    struct Entry {
        const Object* driver;
        Ref<RectTransform> rect;
        DrivenTransformProperties properties;
    };
    void Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties);
    void Clear() { m_Entries.clear(); }
    // True when this record says that property of the rectangle is driven.
    bool Drives(const RectTransform* rect, DrivenTransformProperties property) const;
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

}  // namespace Engine
