#pragma once
// Where a build's bundles go, one bundle at a time, so a build holds one bundle's bytes
// and not the content's: the plain copy (AssetBundles/), the scrambled copy
// (AssetBundles_encrypted/), and the server and package copies of the scrambled one,
// which are hard links to it where the file system allows (the same bytes, written once).
// Add may be called from several threads at once, for different bundles.
// With a build seed every header is drawn from one sequence in the bundle folder's scan
// order, so the scrambled copies are made in Finish, once every plain copy exists, from
// the plain copies read back once.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace QXTools {

class BundleOutput {
public:
    struct Stored {
        std::string hash;  // MD5 of the plain bytes: the bundle's content hash
        std::string md5;   // MD5 of the stored (scrambled) bytes
        int64_t size = 0;  // size of the stored bytes
    };
    // remoteName: the server's file name of a bundle, given its name and content hash;
    // jobs: the workers that scramble a seeded build's bundles in Finish.
    BundleOutput(std::filesystem::path out, std::filesystem::path server, std::filesystem::path package, std::optional<uint32_t> buildSeed,
                 std::function<std::string(const std::string& name, const std::string& hash)> remoteName, unsigned jobs = 1);

    // Writes the bundle; the bytes can be dropped afterwards.
    void Add(const std::string& name, const std::string& bytes);
    // Completes the scrambled, server and package copies; call once, after the last Add.
    void Finish();
    const std::map<std::string, Stored>& Bundles() const { return m_Stored; }
    const std::string& Hash(const std::string& name) const { return m_Stored.at(name).hash; }

    static std::string Md5Hex(const char* data, size_t size);
    static void WriteFile(const std::filesystem::path& path, const char* data, size_t size);

private:
    void Place(Stored& stored, const std::string& name, const std::filesystem::path& file, const char* data, size_t size);
    void LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Creates a folder of the output once; a build writes thousands of files into few folders.
    void EnsureFolder(const std::filesystem::path& folder);
    static void WriteInFolder(const std::filesystem::path& path, const char* data, size_t size);

    std::filesystem::path m_Plain, m_Encrypted, m_Server, m_Package;
    std::optional<uint32_t> m_BuildSeed;
    std::function<std::string(const std::string&, const std::string&)> m_RemoteName;
    std::map<std::string, Stored> m_Stored;
    std::mutex m_StoredMutex;
    std::set<std::filesystem::path> m_Folders;
    std::mutex m_FoldersMutex;
    unsigned m_Jobs;
    std::atomic<bool> m_Linking{true};  // off after the first link that fails: copies from then on
};

}  // namespace QXTools
