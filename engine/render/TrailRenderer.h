#pragma once
// A trail as far as the framework touches it: the points left behind by a moving
// object, which Clear() removes.
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class TrailRenderer : public Component {
    QX_OBJECT("TrailRenderer")
public:
    void AddPosition(Vector3 position) { m_Positions.push_back(position); }
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    void Clear() { m_Positions.clear(); }

private:
    std::vector<Vector3> m_Positions;
};

}  // namespace Engine
