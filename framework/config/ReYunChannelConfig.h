#pragma once
// The analytics application key of one channel and whether the analytics SDK logs.
// The key is a credential: it comes only from the packaged global configuration and
// is never logged.
#include "engine/core/FieldVisitor.h"

#include <string>

namespace QXGame::Config {

struct ReYunChannelConfig {
    std::string ChannelID = "Common";
    std::string ReYunAppKey;
    bool ReYunLog = true;

    const std::string& SelectionKey() const { return ChannelID; }

    void Fields(Engine::FieldVisitor& v) {
        v.Field("ChannelID", ChannelID);
        v.Field("ReYunAppKey", ReYunAppKey);
        v.Field("ReYunLog", ReYunLog);
    }
};

}  // namespace QXGame::Config
