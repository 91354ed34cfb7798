#pragma once
// The hot-update code is checked at rest, on every start: a code bundle in the patch
// folder whose file no longer hashes to the manifest's MD5 is dropped from the local
// table and fetched again. When the code is loaded, the bundle's file is read once,
// that very buffer is hashed and compared, and the code module comes out of it, so
// what runs is what was checked.
#include <optional>
#include <string>
#include <vector>

namespace QXGame::Resource {
class AssetBundleLoader;
class AssetBundleMD5;
class MasterManifest;
}  // namespace QXGame::Resource

namespace QXGame::Patch {

class CodeBundleCheck {
public:
    CodeBundleCheck() = delete;

    // A bundle whose name holds the name of a listed code module, in any letter case.
    static bool IsCodeBundle(const std::string& bundleName);
    // Code bundles the local table reads from the patch folder whose files do not hash
    // to the manifest's MD5.
    static std::vector<std::string> AlteredCodeBundles(const Resource::MasterManifest& manifest, const Resource::AssetBundleMD5& local);
    // The text asset `assetPath` out of a bundle buffer whose MD5 was checked against
    // the current manifest; nothing, with the reason, when it can not be had. A
    // downloaded bundle that does not match is dropped from the local table.
    static std::optional<std::string> ReadCodeModule(const std::string& assetPath, std::string& error);
    // Drops a bundle from the patcher's local table and saves it, and removes the
    // installed manifest, so the next run compares every bundle again and fetches it.
    static void Forget(const std::string& bundleName);
};

}  // namespace QXGame::Patch
