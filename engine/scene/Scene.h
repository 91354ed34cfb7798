/*
 * Holds a scene's identity, its loaded flag and the ordered list of its root objects; the Internal
 * methods maintain the flag and the list, and the getters only read.
 */
#pragma once
// A loaded scene: its name, build index and root objects in order.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : m_Name(std::move(name)), m_BuildIndex(buildIndex), m_Handle(handle) {}
    const std::string& GetName() const { return m_Name; }
    int GetBuildIndex() const { return m_BuildIndex; }
    int GetHandle() const { return m_Handle; }
    bool IsLoaded() const { return m_Loaded; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }

    void InternalAddRoot(GameObject* go);
    void InternalRemoveRoot(GameObject* go);
    void InternalSetLoaded(bool loaded) { m_Loaded = loaded; }
    int InternalRootIndex(const GameObject* go) const;
    void InternalMoveRoot(GameObject* go, int index);

private:
    std::string m_Name;
    int m_BuildIndex;
    int m_Handle;
    bool m_Loaded = false;
    // Plain pointers: dropping a scene does not destroy its objects, so that has to happen first.
    std::vector<GameObject*> m_Roots;
};

}  // namespace Engine
