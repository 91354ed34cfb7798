#pragma once
// The global configuration assigned to the boot component of the first scene. Its
// credentials (SDK client id and token, ad and analytics keys, log service settings)
// are per-build content of the asset, never values of the code, and never logged.
#include "engine/resources/ScriptableObject.h"
#include "framework/config/ADChannelConfig.h"
#include "framework/config/PrivacyUrlConfig.h"
#include "framework/config/ReYunChannelConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QXGame::Config {

class GlobalConfig : public Engine::ScriptableObject {
    QX_OBJECT("GlobalConfig")
public:
    // The records of the package's channel (ApplicationVersion's ChannelID): the
    // first record of that channel, else the last "Common" record before the end,
    // else null.
    const ADChannelConfig* GetADCfg() const;
    const PrivacyUrlConfig* GetPrivacyUrlCfg() const;
    const ReYunChannelConfig* GetReYunCfg() const;

    // The same selection for an explicit channel.
    template <class Record>
    static const Record* SelectForChannel(const std::vector<Record>& records, const std::string& channel) {
        const Record* common = nullptr;
        for (const Record& record : records) {
            if (record.SelectionKey() == "Common") common = &record;
            if (record.SelectionKey() == channel) return &record;
        }
        return common;
    }

    void Fields(Engine::FieldVisitor& v) override;

    int32_t PrintFlag = 5;
    bool DebugPackage = false;
    int32_t FPS = 60;
    bool StandboxPay = false;
    float DebugAdaptaion = 0.0f;
    std::string AliLogProject;
    std::string AliLogHost;
    std::string AliLogstore;
    std::string TapClientID;
    std::string TapClientToken;
    std::vector<ADChannelConfig> ADConfigList;
    std::vector<PrivacyUrlConfig> PrivacyUrlList;
    std::vector<ReYunChannelConfig> ReYunConfigList;
};

}  // namespace QXGame::Config
