#pragma once
// An invisible UI graphic: it draws nothing but still catches pointer hits.
#include "engine/ui/MaskableGraphic.h"

namespace QXGame {

class UIBlockMask : public Engine::MaskableGraphic {
    QX_OBJECT("UIBlockMask")
public:
    UIBlockMask() { useLegacyMeshGeneration = false; }

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace QXGame
