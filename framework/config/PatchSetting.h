#pragma once
// The patch endpoint settings: where the content server keeps this project's files
// and where the device keeps the patch folder. Addresses join their pieces with "/"
// and nothing else; the pieces are neither trimmed nor checked.
#include "engine/net/WebRequest.h"
#include "engine/resources/ScriptableObject.h"

#include <string>

namespace QXGame::Config {

class PatchSetting : public Engine::ScriptableObject {
    QX_OBJECT("PatchSetting")
public:
    static constexpr const char* ResourceName = "BinaryDatas/Setting/PatchSetting";
    static PatchSetting& Instance();

    std::string PListURL() const;
    std::string HotfixURL() const;
    std::string SpecialRepairURL() const;
    std::string MaintenanceURL() const;
    std::string WhiteListURL() const;
    std::string RemoteResUrl(const std::string& resDatabase, const std::string& target, const std::string& resPath) const;
    std::string RemoteResUrl(const std::string& resPath) const;
    // An object key in the storage bucket (no host).
    std::string GetResOssPath(const std::string& resDatabase, const std::string& target, const std::string& resPath) const;
    std::string UploadOssPath(const std::string& resPath) const;
    std::string Target() const { return "Android"; }
    std::string MiniGameCDN() const;
    // The patch folder: the persistent data folder combined with PatchPath.
    std::string PatchFullPath() const;
    // The connect time-out and stall limit of every patch request.
    Engine::TransferLimits DownloadLimits() const;

    void Fields(Engine::FieldVisitor& v) override;

    std::string PatchOssDoc = "Ravenhold";
    std::string PatchPath = "DynamicContent";
    std::string PatchVersionFileName = "PatchVersion";
    std::string ResCDNBaseURL = "https://res-dev.example.com";
    std::string MinGameCDNBaseURL = "https://res-dev.example.com";
    std::string HotfixRelativelyURL = "pl/hotfix_patch";
    std::string PListRelativelyURL = "pl/patch.plist";
    std::string SpecialRepairRelativelyURL = "pl/SpecialRepair.json";
    std::string MaintenanceRelativeURL = "pl/MaintenanceInfo.json";
    std::string WhiteListURI = "pl/WhiteList.json";
    std::string CurrDatabase = "debug";
    bool ABWithHash = true;
    // Ed25519 public key (64 hexadecimal digits) that verifies the release statement
    // the content build puts next to each bundle manifest. Empty: no manifest verifies.
    std::string ManifestPublicKey;
    // Seconds a request may take to connect.
    int TransferConnectTimeout = 15;
    // A request that averages below TransferStallBytesPerSecond for TransferStallSeconds
    // fails (0 bytes a second: only one that receives nothing at all for that long).
    int TransferStallSeconds = 30;
    int TransferStallBytesPerSecond = 100;

private:
    static inline Engine::Ref<PatchSetting> instance;
};

}  // namespace QXGame::Config
