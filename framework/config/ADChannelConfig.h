#pragma once
// Ad network identifiers of one channel, read by the game code. The values belong to
// the build's ad accounts and come only from the packaged global configuration.
#include "engine/core/FieldVisitor.h"

#include <string>

namespace QXGame::Config {

struct ADChannelConfig {
    std::string ChannelName;
    std::string UnionAndroidAppID;
    std::string UnionIOSAppID;
    std::string GroMoreAppID;
    std::string GroMoreAppName;
    std::string ToponAppID;
    std::string ToponAppKey;

    const std::string& SelectionKey() const { return ChannelName; }

    void Fields(Engine::FieldVisitor& v) {
        v.Field("ChannelName", ChannelName);
        v.Field("UnionAndroidAppID", UnionAndroidAppID);
        v.Field("UnionIOSAppID", UnionIOSAppID);
        v.Field("GroMoreAppID", GroMoreAppID);
        v.Field("GroMoreAppName", GroMoreAppName);
        v.Field("ToponAppID", ToponAppID);
        v.Field("ToponAppKey", ToponAppKey);
    }
};

}  // namespace QXGame::Config
