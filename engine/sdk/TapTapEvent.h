#pragma once
// The TapTap event module stand-in: the user that later events are attributed to.
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class TapTapEvent {
public:
    struct UserCall {
        std::string userId;
        std::string properties;
    };

    static void SetUserID(const std::string& userId, const std::string& properties);

    static std::string UserID();
    static std::string UserProperties();
    static std::vector<UserCall> UserCalls();

    static void InternalReset();
};

}  // namespace Engine
