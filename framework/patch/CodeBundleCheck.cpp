/*
 * Recognises hot-update bundles by name and compares the MD5 of their files with the manifest's,
 * over the whole list in AlteredCodeBundles and for a single bundle in ReadCodeModule. The first
 * only reports names and changes nothing. The second also calls Forget when a file in the patch
 * folder does not match, which changes the patcher's shared table and the files on disk.
 */
#include "framework/patch/CodeBundleCheck.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/net/Md5Hasher.h"
#include "engine/resources/TextAsset.h"
#include "framework/common/Utils.h"
#include "framework/config/GameConfig.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/MasterManifest.h"
#include "framework/resource/ResourceManagerImp_AB.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace QXGame::Patch {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool ReadWhole(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buffer[64 * 1024];
    for (;;) {
        // A read interrupted by a signal is tried again, and zero bytes mean the end of the file.
        // After a failure out may hold part of the file.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string Md5(const std::string& bytes) {
    Engine::Md5Hasher md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.HexDigest();
}

bool EndsWith(const std::string& s, const std::string& tail) { return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0; }
}  // namespace

bool CodeBundleCheck::IsCodeBundle(const std::string& bundleName) {
    std::string name = Lower(bundleName);
    // Empty entries are skipped because searching for an empty string succeeds in any name, which
    // would turn every bundle into a code bundle.
    for (auto& dll : HotfixDllConfig::Instance().hotfixDllList)
        if (!dll.empty() && name.find(Lower(dll)) != std::string::npos) return true;
    return false;
}

std::vector<std::string> CodeBundleCheck::AlteredCodeBundles(const Resource::MasterManifest& manifest, const Resource::AssetBundleMD5& local) {
    std::vector<std::string> altered;
    for (auto& loader : manifest.AssetBundleList) {
        if (!IsCodeBundle(loader->Name)) continue;
        auto recorded = local.Get(loader->Name);
        // Only what the table reads from the patch folder as current; anything else is fetched anyway.
        if (!recorded || *recorded != loader->MD5 || !loader->IsExist()) continue;
        // The recorded MD5 equals the manifest's at this point, so a different hash points at the
        // file itself and not at an outdated version of it.
        if (Utils::GetFileHash(loader->PersistentDataPath()) != Lower(loader->MD5)) altered.push_back(loader->Name);
    }
    return altered;
}

std::optional<std::string> CodeBundleCheck::ReadCodeModule(const std::string& assetPath, std::string& error) {
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    auto manifest = imp ? imp->Manifest() : nullptr;
    if (!manifest) {
        error = "no bundle manifest";
        return std::nullopt;
    }
    auto bundleName = manifest->GetAssetBundleName(assetPath);
    // An asset the manifest does not know and a bundle without a loader both end as a null loader,
    // with the same error.
    auto loader = bundleName ? manifest->GetAssetBundleLoader(*bundleName) : nullptr;
    if (!loader) {
        error = "no bundle holds " + assetPath;
        return std::nullopt;
    }
    const std::string path = loader->FilePath();
    std::string bytes;
    if (!ReadWhole(path, bytes)) {
        error = "can not read " + path;
        return std::nullopt;
    }
    // The digest covers the whole file, including the leading bytes cut off below, so it has to be
    // taken before the cut.
    if (Md5(bytes) != Lower(loader->MD5)) {
        error = loader->Name + " does not match the manifest's MD5";
        if (loader->ReadSource() == Resource::ReadSrouce::PersistentData) {
            Forget(loader->Name);
        }
        return std::nullopt;
    }
    // Were ABEncryptLength 16, a 1000-byte file ending in ".bundle" would give a 984-byte bundle.
    // A 10-byte one is refused by the next check, since substr throws when the offset lies past
    // the end.
    size_t offset = EndsWith(path, ".bundle") ? static_cast<size_t>(Config::GameConfig::ABEncryptLength) : 0;
    if (offset > bytes.size()) {
        error = loader->Name + " is shorter than its header";
        return std::nullopt;
    }
    auto bundle = Engine::AssetBundle::LoadFromMemory(bytes.substr(offset));
    if (!bundle) {
        error = loader->Name + " is not a bundle";
        return std::nullopt;
    }
    auto text = bundle->LoadAsset<Engine::TextAsset>(assetPath);
    std::optional<std::string> data;
    // data owns its string, so the result does not depend on the asset once the bundle is
    // unloaded.
    if (text) data = text->Data();
    else error = loader->Name + " holds no text asset " + assetPath;
    bundle->Unload(true);
    return data;
}

void CodeBundleCheck::Forget(const std::string& bundleName) {
    auto& patcher = Patcher::Instance();
    patcher.m_LocalAssetMD5.Remove(bundleName);
    // This also waits for a background record of the table, so an older copy that still lists the
    // bundle can not land afterwards.
    LocalPatchFiles::WriteMD5Table(patcher.m_LocalAssetMD5);
    // Without the manifest that marks the update complete, the next start does not
    // take the folder as up to date and fetches what the table no longer holds.
    ::unlink(LocalPatchFiles::ManifestFilePath().c_str());
}

}  // namespace QXGame::Patch
