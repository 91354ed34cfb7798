#include "framework/config/PatchSetting.h"

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/PackagedSettingLoader.h"

#include <filesystem>

namespace QXGame::Config {

using Common::FrameworkUtils;

QX_REGISTER_TYPE(PatchSetting, Engine::ScriptableObject)

PatchSetting& PatchSetting::Instance() { return LoadPackagedSetting(instance, ResourceName); }

std::string PatchSetting::PListURL() const { return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, PListRelativelyURL}); }
std::string PatchSetting::HotfixURL() const { return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, HotfixRelativelyURL}); }
std::string PatchSetting::SpecialRepairURL() const {
    return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, SpecialRepairRelativelyURL});
}
std::string PatchSetting::MaintenanceURL() const {
    return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, MaintenanceRelativeURL});
}
std::string PatchSetting::WhiteListURL() const { return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, WhiteListURI}); }

std::string PatchSetting::RemoteResUrl(const std::string& resDatabase, const std::string& target, const std::string& resPath) const {
    return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, resDatabase, target, resPath});
}

std::string PatchSetting::RemoteResUrl(const std::string& resPath) const {
    return FrameworkUtils::CombineStrWith("/", {ResCDNBaseURL, PatchOssDoc, CurrDatabase, "Android", resPath});
}

std::string PatchSetting::GetResOssPath(const std::string& resDatabase, const std::string& target, const std::string& resPath) const {
    return FrameworkUtils::CombineStrWith("/", {PatchOssDoc, resDatabase, target, resPath});
}

std::string PatchSetting::UploadOssPath(const std::string& resPath) const {
    return FrameworkUtils::CombineStrWith("/", {PatchOssDoc, CurrDatabase, "Android", resPath});
}

std::string PatchSetting::MiniGameCDN() const {
    return FrameworkUtils::CombineStrWith("/", {MinGameCDNBaseURL, PatchOssDoc, CurrDatabase, "Android"});
}

std::string PatchSetting::PatchFullPath() const {
    // An absolute PatchPath stands alone; a separator is added only when missing.
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / PatchPath).string();
}

Engine::TransferLimits PatchSetting::DownloadLimits() const {
    Engine::TransferLimits limits;
    limits.connectSeconds = TransferConnectTimeout;
    limits.stallSeconds = TransferStallSeconds;
    limits.stallBytesPerSecond = TransferStallBytesPerSecond > 0 ? static_cast<uint64_t>(TransferStallBytesPerSecond) : 0;
    return limits;
}

void PatchSetting::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("PatchOssDoc", PatchOssDoc);
    v.Field("PatchPath", PatchPath);
    v.Field("PatchVersionFileName", PatchVersionFileName);
    v.Field("ResCDNBaseURL", ResCDNBaseURL);
    v.Field("MinGameCDNBaseURL", MinGameCDNBaseURL);
    v.Field("HotfixRelativelyURL", HotfixRelativelyURL);
    v.Field("PListRelativelyURL", PListRelativelyURL);
    v.Field("SpecialRepairRelativelyURL", SpecialRepairRelativelyURL);
    v.Field("MaintenanceRelativeURL", MaintenanceRelativeURL);
    v.Field("WhiteListURI", WhiteListURI);
    v.Field("CurrDatabase", CurrDatabase);
    v.Field("ABWithHash", ABWithHash);
    v.Field("ManifestPublicKey", ManifestPublicKey);
    v.Field("TransferConnectTimeout", TransferConnectTimeout);
    v.Field("TransferStallSeconds", TransferStallSeconds);
    v.Field("TransferStallBytesPerSecond", TransferStallBytesPerSecond);
}

}  // namespace QXGame::Config
