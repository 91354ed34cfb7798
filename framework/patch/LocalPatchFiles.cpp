/*
 * Encodes the version, the MD5 table and the manifest and saves them in the patch folder. Landed
 * bundles are first noted in a shared set of folders; recording the table then syncs the file
 * system and writes the table, either directly in WriteMD5Table or on a thread started by
 * StartMD5TableRecord. One background record at most exists at a time, and its result is collected
 * on the main thread by a later call. The worker touches neither the set nor the record slot,
 * which is why they have no lock.
 */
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
#include <chrono>
#include <future>
#include <optional>
#include <cstring>
#include <set>
#include <sstream>
#include <system_error>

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
        // The iterators read from the stream buffer and leave the stream's flags alone, so this
        // catches a file that exists but could not be opened, which would otherwise be parsed as
        // empty bytes.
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
    // Flushed before str(), so that bytes the writer may still hold are part of the result.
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
    // The names only tell whether a sync is due and can be put back after a failure; the sync
    // itself is given the patch folder.
    static std::set<std::string> folders;
    return folders;
}

// The record running off the main thread, if any (main thread only).
struct RecordInFlight {
    std::future<bool> synced;  // whether the bundles it covers reached the disk
    std::set<std::string> folders;
};
// A value here means a record whose result has not been collected yet, even if its thread is
// already done.
std::optional<RecordInFlight>& InFlight() {
    static std::optional<RecordInFlight> record;
    return record;
}

std::string SerializeTable(const Resource::AssetBundleMD5& table) {
    std::ostringstream out;
    Resource::BinaryWriter writer(out);
    table.Serialize(writer);
    writer.Flush();
    return out.str();
}

// A power cut must not leave a recorded bundle whose bytes or rename never reached the
// disk. Landed bundles are not synced one by one; one sync of the file system covers them.
bool SyncLandedBundles(const std::string& patchFolder) {
    if (Engine::AtomicFile::SyncFileSystemOf(patchFolder)) return true;
    Engine::Debug::LogError("Can not sync the patch folder before recording its bundles: " + std::string(std::strerror(errno)));
    return false;
}

// Waits for the record in flight; bundles it could not sync are synced by the next record.
void FinishRecordInFlight() {
    auto& record = InFlight();
    if (!record) return;
    // get() blocks until the thread ends and may be called only once per future, so the record is
    // reset right after it.
    if (!record->synced.get()) PendingFolders().insert(record->folders.begin(), record->folders.end());
    record.reset();
}
}  // namespace

void LocalPatchFiles::NoteRenamedInto(const std::string& file) { PendingFolders().insert(fs::path(file).parent_path().string()); }

bool LocalPatchFiles::WriteMD5Table(const Resource::AssetBundleMD5& table) {
    // Waiting first also puts back the folders of a failed sync, so the check below sees them and
    // syncs again.
    FinishRecordInFlight();
    if (!PendingFolders().empty()) {
        // After a failed sync the set is kept and the old table stays, so a later call tries both
        // again.
        if (!SyncLandedBundles(PatchFolder())) return false;
        PendingFolders().clear();
    }
    try {
        return Utils::SaveToFile(MD5FilePath(), SerializeTable(table));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Serialize AssetBundleMD5, Reason: " + std::string(e.what()));
        return false;
    }
}

bool LocalPatchFiles::MD5TableRecordInFlight() {
    auto& record = InFlight();
    if (!record) return false;
    // Waiting zero seconds only asks for the state. Once the thread is done, the result is
    // collected here, so a caller that polls frees the slot without blocking.
    if (record->synced.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    FinishRecordInFlight();
    return false;
}

bool LocalPatchFiles::StartMD5TableRecord(const Resource::AssetBundleMD5& table) {
    if (MD5TableRecordInFlight()) return false;
    std::string bytes;
    try {
        // Serialised before any folder is taken, so a failure here leaves the pending set as it
        // was.
        bytes = SerializeTable(table);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Can not Serialize AssetBundleMD5, Reason: " + std::string(e.what()));
        return false;
    }
    RecordInFlight record;
    // The swap empties the pending set in one step. The folders return to it if the sync fails or
    // no thread can be started.
    record.folders.swap(PendingFolders());
    const bool needsSync = !record.folders.empty();
    // Only the bundles noted until now are in the copy; later ones wait for the next record.
    auto job = [folder = PatchFolder(), path = MD5FilePath(), bytes = std::move(bytes), needsSync] {
        // False means that the sync failed and the table was not written, so no bundle is recorded
        // ahead of its bytes.
        if (needsSync && !SyncLandedBundles(folder)) return false;
        try {
            if (!Utils::SaveToFile(path, bytes)) Engine::Debug::LogError("Can not write the AssetBundleMD5 table: " + path);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Can not write the AssetBundleMD5 table, Reason: " + std::string(e.what()));
        }
        // True even when the table could not be written, since the result speaks of the sync
        // alone. The next record writes the whole table again, these bundles included.
        return true;
    };
    try {
        // The async policy is required: a deferred job would never report ready to wait_for, and
        // the record would count as in flight until something waited for it.
        record.synced = std::async(std::launch::async, std::move(job));
    } catch (const std::system_error& e) {
        // No thread to be had: the bundles stay noted for a later record.
        PendingFolders().insert(record.folders.begin(), record.folders.end());
        Engine::Debug::LogError("Can not start recording the AssetBundleMD5 table: " + std::string(e.what()));
        return false;
    }
    // The slot is empty here, as checked at the top, so the move replaces no future whose
    // destructor would block.
    InFlight() = std::move(record);
    return true;
}

// PatchDownloader calls this only when it holds no accepted release. An accepted one is saved as
// the bytes received, because a new serialisation need not equal what was signed.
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
