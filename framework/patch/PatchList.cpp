/*
 * Fetches the channel patch list and turns the entry of this build's channel into a ChannelInfo.
 * Download requests the document, ParseRemotePatchList finds the channel in it, and ParseChannel
 * validates the entry and stores it. The getters read channelInfo, while PlistLoaded tells whether
 * the last Download succeeded, so callers check that flag before they use the values.
 */
#include "framework/patch/PatchList.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/common/Utils.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/RemoteDocument.h"

namespace QXGame::Patch {

using Engine::Debug;

PatchList::PatchList() : plistUrl(Config::PatchSetting::Instance().PListURL()) {}

Engine::Routine PatchList::Download() {
    // Cleared first, so that the early return on a network error leaves the list marked as not
    // loaded, even after an earlier success.
    m_PlistLoaded = false;
    Debug::Log("下载plist文件，URL：" + plistUrl);
    auto request = RemoteDocument::Request(Utils::GetRandomURL(plistUrl), RemoteDocument::MaxListBytes);
    // Lives in the coroutine frame, so it is also destroyed when the routine is dropped while
    // suspended at the co_yield below.
    Engine::AbortOnExit abortOnExit(request);
    request->SetTimeout(600);
    co_yield request->SendWebRequest();
    if (!request->GetError().empty()) {
        Debug::LogError("资源下载失败，" + request->GetError() + "  URL:" + plistUrl);
        co_return;
    }
    m_PlistLoaded = ParseRemotePatchList(request->GetData());
}

bool PatchList::ParseRemotePatchList(const std::string& data) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data.data(), data.size())) {
        Debug::LogError("plist文件解析失败，格式异常！");
        return false;
    }
    // The first entry with the matching name decides. If it is malformed the whole parse fails,
    // and a later entry of the same name is not tried.
    const std::string& mine = ApplicationVersion::Instance().ChannelID();
    for (pugi::xml_node channel : doc.child("data").children("channel")) {
        pugi::xml_attribute name = channel.attribute("channel_name");
        if (!name || mine != name.value()) continue;
        return ParseChannel(channel);
    }
    Debug::LogError("plist文件解析失败，没有找到我的渠道信息！");
    return false;
}

bool PatchList::ParseChannel(const pugi::xml_node& channel) {
    // An entry missing a field, with a repeated switch or with a repair threshold or
    // minimum version that is not a number cannot steer an update; it counts as a
    // failed parse. The patch versions are compared as text: the update check refuses
    // only the one it is about to install when that is not a number.
    static const char* const kSingle[] = {"patch_version", "force_repair_patch_version", "white_list_patch_version", "check_patch_version",
                                          "app_version", "download_url", "check_app_version"};
    // Only presence is tested here. An empty element passes this loop and is refused later only
    // where a number or a dotted version is required.
    for (const char* name : kSingle) {
        if (!channel.child(name)) {
            Debug::LogError(std::string("plist文件解析失败，渠道信息缺少元素：") + name);
            return false;
        }
    }
    // The list element must exist but may hold no url children; the resulting empty vector is
    // refused later, by the Patcher.
    for (const char* name : {"patch_url_list", "check_patch_url_list"}) {
        if (!channel.child(name)) {
            Debug::LogError(std::string("plist文件解析失败，渠道信息缺少元素：") + name);
            return false;
        }
    }
    // Filled on the side and moved into channelInfo only after the last check, so a refused entry
    // never leaves half-read values behind.
    auto info = std::make_unique<ChannelInfo>();
    info->patchVersion = RemoteDocument::InnerText(channel.child("patch_version"));
    info->forceRepairPathVersion = RemoteDocument::InnerText(channel.child("force_repair_patch_version"));
    info->whiteListPathVersion = RemoteDocument::InnerText(channel.child("white_list_patch_version"));
    info->checkPatchVersion = RemoteDocument::InnerText(channel.child("check_patch_version"));
    info->minVersion = RemoteDocument::InnerText(channel.child("app_version"));
    info->checkAppVersion = RemoteDocument::InnerText(channel.child("check_app_version"));
    info->downloadUrl = RemoteDocument::InnerText(channel.child("download_url"));
    info->channelName = channel.attribute("channel_name").value();

    // The value is a reference into info, so this array must not be used after info has been moved
    // away.
    struct Numeric {
        const char* element;
        const std::string& value;
    } numerics[] = {{"force_repair_patch_version", info->forceRepairPathVersion}};
    for (auto& n : numerics) {
        if (!RemoteDocument::IsInt32(n.value)) {
            Debug::LogError(std::string("plist文件解析失败，版本号不是数字：") + n.element + " = " + n.value);
            return false;
        }
    }
    if (!RemoteDocument::IsDottedVersion(info->minVersion)) {
        Debug::LogError("plist文件解析失败，版本号不是数字：app_version = " + info->minVersion);
        return false;
    }

    for (pugi::xml_node url : channel.child("patch_url_list").children("url")) info->patchUrls.push_back(RemoteDocument::InnerText(url));
    for (pugi::xml_node url : channel.child("check_patch_url_list").children("url")) info->checkPatchUrls.push_back(RemoteDocument::InnerText(url));
    for (pugi::xml_node sw : channel.children("switch")) {
        std::string key = sw.attribute("name").value();
        // emplace refuses a key that is already there, which is how a repeated switch is noticed.
        // A switch without a name gets the empty key, so two of those also count as a repeat.
        if (!info->switches.emplace(key, RemoteDocument::InnerText(sw)).second) {
            Debug::LogError("plist文件解析失败，开关重复：" + key);
            return false;
        }
    }
    channelInfo = std::move(info);
    return true;
}

std::optional<std::vector<std::string>> PatchList::PatchUrls() const {
    if (!channelInfo) return std::nullopt;
    return channelInfo->patchUrls;
}

std::optional<std::vector<std::string>> PatchList::CheckPatchUrls() const {
    if (!channelInfo) return std::nullopt;
    return channelInfo->checkPatchUrls;
}

// An absent switch and one with empty text are told apart here; a caller that treats both alike
// uses value_or.
std::optional<std::string> PatchList::GetSwitch(const std::string& name) const {
    if (!channelInfo) return std::nullopt;
    auto it = channelInfo->switches.find(name);
    if (it == channelInfo->switches.end()) return std::nullopt;
    return it->second;
}

}  // namespace QXGame::Patch
