#pragma once
// The canvas update, run by the frame loop after LateUpdate: root canvases follow
// the screen, rectangle and parent changes are announced, queued layout roots are
// rebuilt (children before parents are measured, parents before children placed),
// then queued graphics rebuild their meshes.
#include "engine/ui/ICanvasElement.h"

namespace Engine {

class UIBehaviour;

class CanvasUpdateRegistry {
public:
    // False while the layout loop runs (a rebuild cannot queue another) or when already queued.
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Rectangle-size, parent and children changes of enabled UI behaviours are checked at every update.
    static void Watch(UIBehaviour* behaviour);
    static void Unwatch(UIBehaviour* behaviour);

    static void PerformUpdate();
    // Forgets every queue (the player shuts down).
    static void Reset();
};

}  // namespace Engine
