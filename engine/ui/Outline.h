#pragma once
// Outline: four shadows at (±x, ±y) of effectDistance, drawn under the graphic.
#include "engine/ui/Shadow.h"

namespace Engine {

class Outline : public Shadow {
    QX_OBJECT("Outline")
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Engine
