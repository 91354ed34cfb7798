#pragma once
// The kind of renderer a colour or alpha tween drives, and the walk that finds them.
#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace QXGame {

enum class TweenTarget { SpriteRenderer = 0, Graphic = 1, TextMesh = 2, MeshRenderer = 3 };

// The lists a colour or alpha tween fills from its object (and, with includeChilds,
// its whole subtree, breadth first in child order).
struct TweenTargetLists {
    std::vector<Engine::Ref<Engine::SpriteRenderer>>* spList = nullptr;
    std::vector<Engine::Ref<Engine::Graphic>>* gaList = nullptr;
    std::vector<Engine::Ref<Engine::TextMesh>>* textMeshList = nullptr;
    std::vector<Engine::Ref<Engine::MeshRenderer>>* meshRendererList = nullptr;  // null: mesh renderers are not collected

    void Clear() const;
    // Clears every list, then appends the component of `kind` of each visited object.
    void Collect(Engine::Transform& root, TweenTarget kind, bool includeChilds) const;
    // Whether the list of `kind` holds nothing.
    bool IsEmpty(TweenTarget kind) const;
};

}  // namespace QXGame

QX_ENUM_NAME(QXGame::TweenTarget, "TweenTarget")
