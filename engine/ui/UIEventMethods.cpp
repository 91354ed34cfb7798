/*
 * Maps pairs of type name and method name to callables, and calls them for UI events. All access
 * to the table goes through one mutex. Invoke looks the method up under the lock, starting at the
 * target's own type, and runs it after the lock is released.
 */
#include "engine/ui/UIEventMethods.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, UIEventMethods::Method> methods;
};
Table& T() {
    static Table* t = new Table;  // never destroyed: a Player kept in a static may outlive it at exit
    return *t;
}
}  // namespace

void UIEventMethods::Register(const std::string& typeName, const std::string& methodName, Method method) {
    std::lock_guard lock(T().mutex);
    // Registering the same pair again replaces the earlier method.
    T().methods[{typeName, methodName}] = std::move(method);
}

bool UIEventMethods::Invoke(Object* target, const std::string& methodName, const std::string& argument) {
    if (!IsAlive(target)) {
        Debug::LogError("UI event: the target of \"" + methodName + "\" is missing");
        return false;
    }
    std::string type(target->TypeName());
    Method found;
    {
        std::lock_guard lock(T().mutex);
        // Climbs from the type to its bases, so the most derived registration wins; the limit of
        // 64 steps ends the walk even if the registered bases form a cycle.
        for (int guard = 0; guard < 64 && !type.empty() && !found; ++guard) {
            if (auto it = T().methods.find({type, methodName}); it != T().methods.end()) found = it->second;
            const TypeInfo* info = TypeRegistry::Get().Find(type);
            type = info ? info->base : std::string();
        }
    }
    if (!found) {
        Debug::LogError("UI event: " + std::string(target->TypeName()) + " has no method \"" + methodName + "\"");
        return false;
    }
    // Called without the lock, since the method may itself register or invoke and the mutex is not
    // recursive.
    found(*target, argument);
    return true;
}

}  // namespace Engine
