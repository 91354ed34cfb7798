#pragma once
// The files the patcher keeps in the patch folder: the local version file (one
// length-prefixed UTF-8 string), the MD5 table and the manifest. Every write replaces
// the whole file atomically, so a kill leaves the old or the new content.
#include <optional>
#include <string>

namespace QXGame::Resource {
class AssetBundleMD5;
class MasterManifest;
}  // namespace QXGame::Resource

namespace QXGame::Patch {

class LocalPatchFiles {
public:
    LocalPatchFiles() = delete;

    static std::string PatchFolder();
    static std::string VersionFilePath();
    static std::string MD5FilePath();
    static std::string ManifestFilePath();

    // The stored version; nothing when the file is absent. A file that is present but
    // not one well-formed string is reported in the log and counts as absent.
    static std::optional<std::string> ReadVersion();
    static bool WriteVersion(const std::string& version);
    // The length-prefixed string encoding of the version file.
    static std::string EncodeVersion(const std::string& version);

    // Syncs the folders of the bundles noted since the last call, then writes the table.
    // A record still in flight is finished first, so tables land in the order written.
    static bool WriteMD5Table(const Resource::AssetBundleMD5& table);
    // The same record off the main thread: the table is copied now, then a thread of its
    // own syncs the bundles noted so far and writes it, so frames go on meanwhile. False
    // (nothing started) while an earlier record is still in flight.
    static bool StartMD5TableRecord(const Resource::AssetBundleMD5& table);
    static bool MD5TableRecordInFlight();
    // A bundle file was renamed into place; its folder is synced before the next table.
    static void NoteRenamedInto(const std::string& file);
    static bool WriteManifest(Resource::MasterManifest& manifest);
};

}  // namespace QXGame::Patch
