#pragma once
// The channel patch list: an XML document naming, per distribution channel, the patch
// version to install, where patches come from, the oldest application version that may
// still play and the version under store review. A new list is made per update check.
#include "engine/runtime/Routine.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QXGame::Patch {

class PatchList {
public:
    struct ChannelInfo {
        std::string patchVersion;
        std::string forceRepairPathVersion;
        std::string whiteListPathVersion;
        std::string checkPatchVersion;
        std::string minVersion;
        std::string checkAppVersion;
        std::vector<std::string> patchUrls;
        std::vector<std::string> checkPatchUrls;
        std::string downloadUrl;
        std::string channelName;
        std::map<std::string, std::string> switches;
    };

    PatchList();

    // Fetches and reads the list; PlistLoaded tells afterwards whether the channel entry is there.
    Engine::Routine Download();
    bool ParseRemotePatchList(const std::string& data);
    bool ParseChannel(const pugi::xml_node& channel);

    std::string ChannelName() const { return channelInfo ? channelInfo->channelName : std::string(); }
    std::string MinVersion() const { return channelInfo ? channelInfo->minVersion : std::string(); }
    std::string CheckAppVersion() const { return channelInfo ? channelInfo->checkAppVersion : std::string(); }
    std::string PatchVersion() const { return channelInfo ? channelInfo->patchVersion : std::string(); }
    std::string ForceRepairPathVersion() const { return channelInfo ? channelInfo->forceRepairPathVersion : std::string(); }
    std::string WhiteListPathVersion() const { return channelInfo ? channelInfo->whiteListPathVersion : std::string(); }
    std::string CheckPatchVersion() const { return channelInfo ? channelInfo->checkPatchVersion : std::string(); }
    std::string DownloadUrl() const { return channelInfo ? channelInfo->downloadUrl : std::string(); }
    // A copy of the list; nothing when no channel was read.
    std::optional<std::vector<std::string>> PatchUrls() const;
    std::optional<std::vector<std::string>> CheckPatchUrls() const;
    // The switch value; nothing when absent or when no channel was read.
    std::optional<std::string> GetSwitch(const std::string& name) const;

    bool PlistLoaded() const { return m_PlistLoaded; }
    void SetPlistLoaded(bool value) { m_PlistLoaded = value; }

    std::string plistUrl;
    std::unique_ptr<ChannelInfo> channelInfo;

private:
    bool m_PlistLoaded = false;
};

}  // namespace QXGame::Patch
