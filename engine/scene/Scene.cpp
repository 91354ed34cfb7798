/*
 * Keeps the ordered list of root objects free of duplicates, whatever order adding, removing and
 * moving come in.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

void Scene::InternalAddRoot(GameObject* go) {
    if (std::find(m_Roots.begin(), m_Roots.end(), go) == m_Roots.end()) m_Roots.push_back(go);
}

void Scene::InternalRemoveRoot(GameObject* go) {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), go);
    if (it != m_Roots.end()) m_Roots.erase(it);
}

int Scene::InternalRootIndex(const GameObject* go) const {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), go);
    return it == m_Roots.end() ? -1 : static_cast<int>(it - m_Roots.begin());
}

void Scene::InternalMoveRoot(GameObject* go, int index) {
    InternalRemoveRoot(go);
    // Clamped after the removal, so with three roots index 99 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(m_Roots.size()));
    m_Roots.insert(m_Roots.begin() + index, go);
}

}  // namespace Engine
