#include "framework/patch/LocalPatchFiles.h"

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "framework/common/Utils.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/MasterManifest.h"

#include <filesystem>
#include <fstream>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

namespace QXGame::Patch {

namespace fs = std::filesystem;
using Config::GameConfig;
using Config::PatchSetting;

std::string LocalPatchFiles::PatchFolder() { return PatchSetting::Instance().PatchFullPath(); }
std::string LocalPatchFiles::VersionFilePath() { return (fs::path(PatchFolder()) / PatchSetting::Instance().PatchVersionFileName).string(); }
std::string LocalPatchFiles::MD5FilePath() { return (fs::path(PatchFolder()) / GameConfig::MD5FileName()).string(); }
std::string LocalPatchFiles::ManifestFilePath() { return (fs::path(PatchFolder()) / GameConfig::MasterManifestName()).string(); }

std::optional<std::string> LocalPatchFiles::ReadVersion() {
    std::string path = VersionFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        if (!in.good() && !in.eof()) throw std::runtime_error("read error");
        Resource::BinaryReader reader(bytes);
        std::string version = reader.ReadString();
        if (reader.Remaining() != 0) throw std::runtime_error("bytes after the version");
        return version;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Deserialize PatchVersion, Reason: " + std::string(e.what()));
        return std::nullopt;
    }
}

std::string LocalPatchFiles::EncodeVersion(const std::string& version) {
    std::ostringstream out;
    Resource::BinaryWriter writer(out);
    writer.WriteString(version);
    writer.Flush();
    return out.str();
}

bool LocalPatchFiles::WriteVersion(const std::string& version) {
    try {
        return Utils::SaveToFile(VersionFilePath(), EncodeVersion(version));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Serialize PatchVersion, Reason: " + std::string(e.what()));
        return false;
    }
}

namespace {
// Main thread only, like the tasks that land bundles and the records of the table.
std::set<std::string>& PendingFolders() {
    static std::set<std::string> folders;
    return folders;
}
}  // namespace

void LocalPatchFiles::NoteRenamedInto(const std::string& file) { PendingFolders().insert(fs::path(file).parent_path().string()); }

bool LocalPatchFiles::WriteMD5Table(const Resource::AssetBundleMD5& table) {
    // A power cut must not leave a recorded bundle whose bytes or rename never reached the
    // disk. Landed bundles are not synced one by one; one sync of the file system covers them.
    if (!PendingFolders().empty()) {
        if (!Engine::AtomicFile::SyncFileSystemOf(PatchFolder())) {
            Engine::Debug::LogError("Can not sync the patch folder before recording its bundles: " + std::string(std::strerror(errno)));
            return false;
        }
        PendingFolders().clear();
    }
    std::ostringstream out;
    Resource::BinaryWriter writer(out);
    table.Serialize(writer);
    writer.Flush();
    try {
        return Utils::SaveToFile(MD5FilePath(), out.str());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Serialize AssetBundleMD5, Reason: " + std::string(e.what()));
        return false;
    }
}

bool LocalPatchFiles::WriteManifest(Resource::MasterManifest& manifest) {
    std::ostringstream out;
    Resource::BinaryWriter writer(out);
    manifest.Serialize(writer);
    writer.Flush();
    try {
        return Utils::SaveToFile(ManifestFilePath(), out.str());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Serialize MasterManifest, Reason: " + std::string(e.what()));
        return false;
    }
}

}  // namespace QXGame::Patch
