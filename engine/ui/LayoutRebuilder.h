#pragma once
// Layout rebuilds. A changed rectangle marks the topmost enabled layout group above
// it (or itself, when it has a layout controller) for a rebuild in the next canvas
// update; ForceRebuildLayoutImmediate does the same work at once.
#include "engine/core/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine {

class LayoutRebuilder final : public ICanvasElement {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

    void Rebuild(CanvasUpdate stage) override;
    Transform* ElementTransform() const override { return m_Root.Get(); }
    void LayoutComplete() override;
    // Drops every queued rebuild (the canvas update forgot its queues).
    static void InternalReset();

private:
    static void MarkLayoutRootForRebuild(RectTransform* root);
    static void RunLayout(RectTransform* root);
    Ref<RectTransform> m_Root;
};

}  // namespace Engine
