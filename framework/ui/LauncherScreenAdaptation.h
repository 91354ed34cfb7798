#pragma once
// The launcher's vertical safe-area offset in design units (GameLauncher's public
// field "screenAdaptation"). The UI kit reads it by reflection so that the UI layer
// does not depend on the launcher, which itself builds on the UI kit.
namespace QXGame {

class LauncherScreenAdaptation {
public:
    // The field of the live launcher component, or 0 when there is none.
    static float Get();
};

}  // namespace QXGame
