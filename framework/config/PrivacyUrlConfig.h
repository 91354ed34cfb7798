#pragma once
// The agreement and privacy addresses of one channel, shown by the agreement screen.
#include "engine/core/FieldVisitor.h"

#include <string>

namespace QXGame::Config {

struct PrivacyUrlConfig {
    std::string ChannelName;
    std::string PrivacyUrl;
    std::string UserAgreementUrl;
    std::string SDKPrivacyUrl;

    const std::string& SelectionKey() const { return ChannelName; }

    void Fields(Engine::FieldVisitor& v) {
        v.Field("ChannelName", ChannelName);
        v.Field("PrivacyUrl", PrivacyUrl);
        v.Field("UserAgreementUrl", UserAgreementUrl);
        v.Field("SDKPrivacyUrl", SDKPrivacyUrl);
    }
};

}  // namespace QXGame::Config
