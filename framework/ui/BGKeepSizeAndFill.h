#pragma once
// Grows a background made for the 1:2 design screen until it covers a screen of any
// aspect, hanging it from the top centre.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class BGKeepSizeAndFill : public Engine::ScriptComponent {
    QX_OBJECT("BGKeepSizeAndFill")
public:
    bool preservePivot = false;
    bool preserveAnchorMinMax = false;

    // The factor by which a 1:2 picture must grow to cover a screen of that size (>= 1).
    static float CoverScale(int screenWidth, int screenHeight);
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace QXGame
