#pragma once
// A component that rewrites the mesh of the graphic on its object (shadow, outline).
#include "engine/ui/VertexHelper.h"

namespace Engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Engine
