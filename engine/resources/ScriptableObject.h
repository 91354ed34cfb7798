#pragma once
// A settings asset: an object with serialised fields that lives outside scenes.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

class ScriptableObject : public Object {
    QX_OBJECT("ScriptableObject")
public:
    // A new settings asset in memory, with its field defaults.
    template <class T>
    static Ref<T> CreateInstance() {
        return Object::Create<T>();
    }
    static Ref<ScriptableObject> CreateInstance(const std::string& typeName);
};

}  // namespace Engine
