/*
 * Finds the components a colour or alpha tween drives. The lists belong to the tween, and
 * TweenTargetLists only points at them, so a tween can build one on the spot for each call.
 * Collect refills the list of one kind, and IsEmpty tells the tween whether it has to collect.
 */
#include "framework/ui/tween/TweenTarget.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"

#include <deque>

namespace QXGame {

namespace {
// Its constructor registers the enum names during static initialization; the numbers must match
// the TweenTarget values.
struct TweenTargetNames {
    TweenTargetNames() {
        Engine::TypeRegistry::Get().RegisterEnum("TweenTarget", {{"SpriteRenderer", 0}, {"Graphic", 1}, {"TextMesh", 2}, {"MeshRenderer", 3}});
    }
} g_TweenTargetNames;

template <class T>
void AppendFound(Engine::GameObject& go, std::vector<Engine::Ref<T>>* list) {
    if (!list) return;
    if (auto c = go.GetComponent<T>()) list->push_back(c);
}
}  // namespace

void TweenTargetLists::Clear() const {
    if (spList) spList->clear();
    if (gaList) gaList->clear();
    if (textMeshList) textMeshList->clear();
    if (meshRendererList) meshRendererList->clear();
}

void TweenTargetLists::Collect(Engine::Transform& root, TweenTarget kind, bool includeChilds) const {
    // Clears the other kinds too, so nothing is left over from a previous kind.
    Clear();
    // The queue gives breadth-first order: a root with children A and B, where A has child C, is
    // visited as root, A, B, C.
    std::deque<Engine::Transform*> queue{&root};
    while (!queue.empty()) {
        Engine::Transform* t = queue.front();
        queue.pop_front();
        Engine::GameObject& go = t->GetGameObject();
        switch (kind) {
            case TweenTarget::SpriteRenderer: AppendFound(go, spList); break;
            case TweenTarget::Graphic: AppendFound(go, gaList); break;
            case TweenTarget::TextMesh: AppendFound(go, textMeshList); break;
            case TweenTarget::MeshRenderer: AppendFound(go, meshRendererList); break;
        }
        if (includeChilds)
            for (Engine::Transform* child : t->Children()) queue.push_back(child);
    }
}

// A list that was not supplied counts as empty.
bool TweenTargetLists::IsEmpty(TweenTarget kind) const {
    switch (kind) {
        case TweenTarget::SpriteRenderer: return !spList || spList->empty();
        case TweenTarget::Graphic: return !gaList || gaList->empty();
        case TweenTarget::TextMesh: return !textMeshList || textMeshList->empty();
        case TweenTarget::MeshRenderer: return !meshRendererList || meshRendererList->empty();
    }
    return true;
}

}  // namespace QXGame
