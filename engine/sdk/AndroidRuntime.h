#pragma once
// The Android side of the class bridge: the classes it knows by name and a record of
// the recent crossings. It starts with the engine's player class (whose static field
// "currentActivity" is the running activity) and the stand-in payment library.
// Classes can be added, e.g. by tests. Thread-safe: Android code calls proxies from
// its own threads.
#include "engine/sdk/AndroidCall.h"
#include "engine/sdk/AndroidClassDefinition.h"
#include "engine/sdk/RecentCalls.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AndroidRuntime {
public:
    // The engine's Android player class, through which the engine exposes the activity.
    static constexpr const char* PlayerClassName = "com.qxgame.engine.QXPlayerActivity";
    static constexpr const char* ActivityClassName = "android.app.Activity";

    static AndroidRuntime& Get();

    void RegisterClass(AndroidClassDefinition definition);
    // A copy of the definition, or none when the class is unknown.
    std::optional<AndroidClassDefinition> FindClass(const std::string& name) const;

    // Android code calling back into the engine through a proxy.
    AndroidValue InvokeProxy(const std::shared_ptr<AndroidProxy>& proxy, const std::string& method,
                             std::vector<AndroidValue> args);

    void Record(AndroidCall::Kind kind, std::string className, std::string member, std::vector<AndroidValue> args);
    std::vector<AndroidCall> Calls() const;

    // Forgets added classes and the record, and installs fresh built-in classes.
    void InternalReset();

private:
    AndroidRuntime();
    void InstallBuiltins();

    mutable std::mutex m_Mutex;
    std::unordered_map<std::string, AndroidClassDefinition> m_Classes;
    RecentCalls<AndroidCall> m_Calls;
};

}  // namespace Engine
