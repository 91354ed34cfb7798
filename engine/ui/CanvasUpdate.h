#pragma once
// The stages of the canvas update that runs every frame before drawing.
namespace Engine {

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

}  // namespace Engine
