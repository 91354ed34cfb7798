#pragma once
// ReYunController: initialises the analytics SDK and reports the game's business
// events to it. Amounts are in "CNY"; ads are mediated by "topon". Keeps no state.
#include <string>

namespace QXGame {

class ReYunController {
public:
    static void Init(const std::string& appKey, bool logEnabled);
    static void OnInitCallback(int code);

    static void Register(const std::string& channel, const std::string& uid);
    static void Login(const std::string& channel, const std::string& uid);
    static void Order(const std::string& orderID, float payAmount);
    static void Recharge(const std::string& orderID, float payAmount, const std::string& productName, int payID);
    static void AdShow(const std::string& platform, const std::string& adID, bool success);
    static void AdClick(const std::string& platform, const std::string& adID);
    // Not reported in this build.
    static void Duration(float duration);
};

}  // namespace QXGame
