#pragma once
// Base of every engine object: scene objects, components and assets.
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FieldVisitor;

class Object : public std::enable_shared_from_this<Object> {
public:
    static constexpr const char* StaticTypeName = "Object";
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    int GetInstanceID() const { return m_InstanceID; }
    bool IsDestroyed() const { return m_Destroyed; }

    // The name this type is registered under in the TypeRegistry.
    virtual std::string_view TypeName() const { return "Object"; }
    // Serialised fields under their content names; derived types call the base first.
    virtual void Fields(FieldVisitor& visitor);

    // Destroys at the end of the current frame (or after `delay` seconds).
    static void Destroy(const Ref<Object>& object, float delay = 0.0f);
    // Destroys now: the object compares equal to null before its handlers run.
    static void DestroyImmediate(const Ref<Object>& object);
    static void DontDestroyOnLoad(const Ref<Object>& object);

    // Creates and registers a new engine-owned object.
    template <class T, class... Args>
    static Ref<T> Create(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        T::InternalConstructedAs(*p);
        Register(p);
        return Ref<T>(p);
    }
    static void Register(const std::shared_ptr<Object>& object);

    // The creators that know a new object's exact type (Create, the type factories,
    // AddComponent<T>) pass it here before anyone else sees it; a base that needs
    // facts about its most-derived type hides this with its own.
    template <class T>
    static void InternalConstructedAs(T&) {}

    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType();
    static std::vector<std::shared_ptr<Object>> AllLiveObjects();

protected:
    // Runs once when the object is destroyed, after its destroyed mark is set.
    virtual void OnNativeDestroy() {}
    friend class ObjectRegistry;

private:
    std::string m_Name;
    int m_InstanceID;
    bool m_Destroyed = false;
};

inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType() {
    std::vector<Ref<T>> out;
    for (auto& o : AllLiveObjects())
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.emplace_back(t);
    return out;
}

}  // namespace Engine
