/*
 * Gives Object its identity and lifetime entry points, most of which check the handle and then
 * hand over to the one ObjectRegistry. An id is taken at construction, while ownership starts only
 * at Register.
 */
#include "engine/core/Object.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"

namespace Engine {

// The object must already be held by a shared_ptr, otherwise shared_from_this throws, so this
// cannot be used from a constructor.
std::shared_ptr<Object> SharedFromObject(const Object* object) {
    return std::const_pointer_cast<Object>(object->shared_from_this());
}

Object::Object() : m_InstanceID(ObjectRegistry::Get().NextInstanceId()) {}
Object::~Object() = default;

void Object::Fields(FieldVisitor& visitor) { visitor.Field("m_Name", m_Name); }

void Object::Register(const std::shared_ptr<Object>& object) { ObjectRegistry::Get().Register(object); }

void Object::Destroy(const Ref<Object>& object, float delay) {
    if (!object) return;
    // A negative delay counts as zero, which makes the object due at the current time.
    ObjectRegistry::Get().ScheduleDestroy(object, Time::GetTime() + std::max(0.0f, delay));
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (Object* o = object.Get()) ObjectRegistry::Get().DestroyNow(o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
    Object* o = object.Get();
    if (!o) return;
    // A component stands for its whole game object; other kinds of object are ignored.
    if (auto* c = dynamic_cast<Component*>(o)) o = &c->GetGameObject();
    if (auto* go = dynamic_cast<GameObject*>(o)) go->MarkDontDestroyOnLoad();
}

std::vector<std::shared_ptr<Object>> Object::AllLiveObjects() { return ObjectRegistry::Get().LiveObjects(); }

}  // namespace Engine
