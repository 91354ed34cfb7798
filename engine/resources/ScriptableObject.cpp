/*
 * Makes a settings asset from its type name: null unless the registry derives that type from this
 * class, otherwise created, registered and returned.
 */
#include "engine/resources/ScriptableObject.h"

namespace Engine {

QX_REGISTER_TYPE(ScriptableObject, Object)

Ref<ScriptableObject> ScriptableObject::CreateInstance(const std::string& typeName) {
    auto& reg = TypeRegistry::Get();
    if (!reg.IsA(typeName, StaticTypeName)) return nullptr;
    auto obj = std::dynamic_pointer_cast<ScriptableObject>(reg.Create(typeName));
    if (!obj) return nullptr;
    Object::Register(obj);
    return Ref<ScriptableObject>(obj);
}

}  // namespace Engine
