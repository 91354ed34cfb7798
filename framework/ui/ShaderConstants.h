#pragma once
// Identifiers of the shader properties that effect and UI shaders read, each taken
// once per process from its property name.
namespace QXGame {

class ShaderConstants {
public:
    class EffectProps {
    public:
        static const int RevealPlayerParams;  // "_RevealPlayerParams"
        static const int RevealOn;            // "_RevealON_"
        static const int UnscaledTime;        // "_UnscaledTime"
    };
    class UIProps {
    public:
        static const int DialWidth;        // "_Dial_Width"
        static const int MaskSpeedU;       // "_Mask_SpeedU"
        static const int AtlasSpriteRect;  // "_AtlasSpriteRect"
    };
};

}  // namespace QXGame
