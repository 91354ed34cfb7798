#pragma once
// Resources packed into the application: object templates and settings assets as
// JSON under the package's Resources/ folder (and documents the framework registers
// in code), text assets as .txt/.bytes files. Loaded by name, cached while alive.
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class BuiltinResources {
public:
    template <class T>
    static Ref<T> Load(const std::string& name) {
        return RefCast<T>(LoadObject(name, T::StaticTypeName));
    }
    // Null when there is no resource of that name and type.
    static Ref<Object> LoadObject(const std::string& name, const std::string& typeName);
    // A document that ships inside a library rather than in the package folder.
    static void RegisterDocument(const std::string& name, nlohmann::json document);
    static void SetSearchFolder(const std::string& folder);
    static void ClearCache();
};

}  // namespace Engine
