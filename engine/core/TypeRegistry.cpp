/*
 * Keeps types, enums and methods by name, so that code holding only strings can create objects and
 * look up members. Registration fills three maps and a later entry under the same key replaces the
 * earlier one. Each map access takes the one mutex, but the lookups return pointers to the stored
 * entries, which callers read after the lock is released.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cctype>

namespace Engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry* registry = new TypeRegistry;  // never destroyed: a Player kept in a static may outlive it at exit
    return *registry;
}

void TypeRegistry::Register(TypeInfo info) {
    std::lock_guard lock(m_Mutex);
    // Copied out first so that the key does not depend on `info` once it has been moved from.
    std::string key = info.name;
    m_Types[key] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Types.find(name);
    return it == m_Types.end() ? nullptr : &it->second;
}

// Follows base names upwards and counts a type as its own base. It searches the map directly
// because the lock is already held. A chain that ends or meets an unregistered name still counts
// as an "Object", so even an unknown name passes for that base.
bool TypeRegistry::IsA(const std::string& name, const std::string& baseName) const {
    std::lock_guard lock(m_Mutex);
    std::string current = name;
    // The step limit ends the walk if base names form a loop.
    for (int guard = 0; guard < 64 && !current.empty(); ++guard) {
        if (current == baseName) return true;
        auto it = m_Types.find(current);
        if (it == m_Types.end()) return baseName == "Object";
        current = it->second.base;
    }
    return baseName == "Object";
}

// Find lets go of the lock before the factory runs, so a factory may use this registry itself.
// Null means an unknown name or a type without a factory.
std::shared_ptr<Object> TypeRegistry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    return info && info->factory ? info->factory() : nullptr;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (auto& [n, i] : m_Types) out.push_back(n);
    return out;
}

void TypeRegistry::RegisterEnum(const std::string& enumName, std::vector<std::pair<std::string, int>> members) {
    std::lock_guard lock(m_Mutex);
    m_Enums[enumName] = std::move(members);
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumMembers(const std::string& enumName) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Enums.find(enumName);
    return it == m_Enums.end() ? nullptr : &it->second;
}

std::optional<int> TypeRegistry::EnumValue(const std::string& enumName, const std::string& member, bool ignoreCase) const {
    auto* members = EnumMembers(enumName);
    if (!members) return std::nullopt;
    auto lower = [](std::string s) {
        // The unsigned char parameter matters, as tolower is undefined for negative values.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    // Members are tried in stored order and the first match wins.
    for (auto& [n, v] : *members)
        if (n == member || (ignoreCase && lower(n) == lower(member))) return v;
    return std::nullopt;
}

// An unknown enum or value comes back as its decimal digits, so the result is never empty for lack
// of a match.
std::string TypeRegistry::EnumMemberName(const std::string& enumName, int value) const {
    if (auto* members = EnumMembers(enumName))
        for (auto& [n, v] : *members)
            if (v == value) return n;
    return std::to_string(value);
}

void TypeRegistry::RegisterMethod(const std::string& typeName, const std::string& methodName, Method method,
                                  int parameterCount) {
    std::lock_guard lock(m_Mutex);
    // Just one of the two callables is set, which tells the kinds apart. Both kinds share the key
    // of type and method name, so one replaces the other.
    m_Methods[{typeName, methodName}] = MethodInfo{parameterCount, std::move(method), nullptr};
}

void TypeRegistry::RegisterInstanceMethod(const std::string& typeName, const std::string& methodName,
                                          InstanceMethod method, int parameterCount) {
    std::lock_guard lock(m_Mutex);
    m_Methods[{typeName, methodName}] = MethodInfo{parameterCount, nullptr, std::move(method)};
}

// Looks at the given type only and does not climb to its bases.
const MethodInfo* TypeRegistry::FindMethod(const std::string& typeName, const std::string& methodName) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Methods.find({typeName, methodName});
    return it == m_Methods.end() ? nullptr : &it->second;
}

}  // namespace Engine
