#pragma once
// Types by name: factories for components, assets and settings assets, the member
// names of enumerations, and methods callable by name.
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct TypeInfo {
    std::string name;
    std::string base;  // empty for Object
    std::function<std::shared_ptr<Object>()> factory;
};

using MethodArgs = std::vector<nlohmann::json>;
using Method = std::function<nlohmann::json(const MethodArgs&)>;
using InstanceMethod = std::function<nlohmann::json(Object& self, const MethodArgs&)>;

// A method callable by name: static (no instance) or on a fresh instance made by the
// type's factory. Callers pass at most parameterCount arguments (-1: any number).
struct MethodInfo {
    int parameterCount = -1;
    Method staticCall;
    InstanceMethod instanceCall;
    bool IsStatic() const { return static_cast<bool>(staticCall); }
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    void Register(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    // True when `name` is `baseName` or derives from it.
    bool IsA(const std::string& name, const std::string& baseName) const;
    // A new object of the named type, not yet registered with the engine; null if unknown.
    std::shared_ptr<Object> Create(const std::string& name) const;
    std::vector<std::string> TypeNames() const;

    void RegisterEnum(const std::string& enumName, std::vector<std::pair<std::string, int>> members);
    const std::vector<std::pair<std::string, int>>* EnumMembers(const std::string& enumName) const;
    std::optional<int> EnumValue(const std::string& enumName, const std::string& member, bool ignoreCase = false) const;
    std::string EnumMemberName(const std::string& enumName, int value) const;

    void RegisterMethod(const std::string& typeName, const std::string& methodName, Method method, int parameterCount = -1);
    void RegisterInstanceMethod(const std::string& typeName, const std::string& methodName, InstanceMethod method,
                                int parameterCount = -1);
    const MethodInfo* FindMethod(const std::string& typeName, const std::string& methodName) const;

private:
    mutable std::recursive_mutex m_Mutex;
    std::map<std::string, TypeInfo> m_Types;
    std::map<std::string, std::vector<std::pair<std::string, int>>> m_Enums;
    std::map<std::pair<std::string, std::string>, MethodInfo> m_Methods;
};

template <class T>
struct TypeRegistrar {
    explicit TypeRegistrar(const char* base) {
        TypeRegistry::Get().Register({T::StaticTypeName, base, [] {
                                          auto p = std::make_shared<T>();
                                          T::InternalConstructedAs(*p);
                                          return std::static_pointer_cast<Object>(p);
                                      }});
    }
};

}  // namespace Engine

// Inside a class: its registered name and the TypeName override.
#define QX_OBJECT(Name)                                                   \
public:                                                                   \
    static constexpr const char* StaticTypeName = Name;                   \
    std::string_view TypeName() const override { return StaticTypeName; } \
                                                                          \
private:

#define QX_CONCAT_INNER(a, b) a##b
#define QX_CONCAT(a, b) QX_CONCAT_INNER(a, b)
// In one source file: registers the type with a factory.
#define QX_REGISTER_TYPE(Type, BaseType) \
    static const ::Engine::TypeRegistrar<Type> QX_CONCAT(qx_type_registrar_, __LINE__){BaseType::StaticTypeName};
#define QX_REGISTER_ROOT_TYPE(Type) \
    static const ::Engine::TypeRegistrar<Type> QX_CONCAT(qx_type_registrar_, __LINE__){""};
