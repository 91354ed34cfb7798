#pragma once
// The launcher's vertical safe-area offset in design units (GameLauncher's public
// field "screenAdaptation"). The UI kit reads it by reflection so that the UI layer
// does not depend on the launcher, which itself builds on the UI kit.
//
// The launcher scales the band to a 2000-unit screen height, but a canvas that
// matches the design width is taller than 2000 units on long screens; the band in
// a canvas's own units is the same share of its real height.
namespace Engine {
class Transform;
}

namespace QXGame {

class LauncherScreenAdaptation {
public:
    static constexpr float kDesignHeight = 2000;

    // The field of the live launcher component, or 0 when there is none.
    static float Get();
    // The band in the units of a canvas of this height (design units when it is not positive).
    static float ForCanvasHeight(float canvasHeight);
    // The band in the units of the root canvas above `t`.
    static float ForObject(const Engine::Transform& t);
};

}  // namespace QXGame
