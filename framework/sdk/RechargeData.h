/*
 * Carries order, goods, area, role and signature values as plain members. The three integers start
 * at 0 and the strings start empty, so a default-constructed value holds nothing indeterminate.
 */
#pragma once
// The argument of a mini-game payment.
#include <string>

namespace QXGame {

struct RechargeData {
    std::string cpOderId;
    std::string channelUID;
    int goodsId = 0;
    std::string goodsName;
    int price = 0;
    std::string areaId;
    std::string areaName;
    std::string roleId;
    std::string roleName;
    std::string roleLevel;
    std::string pushInfo;
    std::string signInfo;
    std::string exInfo;
    std::string accountID;
    int uid = 0;
    std::string exSign;
};

}  // namespace QXGame
