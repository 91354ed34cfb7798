#pragma once
// What every start checks of the bundles the patch folder's table records, before the
// game is entered. Each recorded file must be there with the manifest's size (a stat,
// no hashing). The few bundles that every start opens before the game runs (the
// dependency manifest, the maps, the scripts, the code modules) must also hash to their
// recorded MD5: a damaged one would stop every start, with no way out but a repair.
#include <string>
#include <vector>

namespace QXGame::Resource {
class AssetBundleLoader;
class AssetBundleMD5;
class MasterManifest;
}  // namespace QXGame::Resource

namespace QXGame::Patch {

class RecordedBundleCheck {
public:
    RecordedBundleCheck() = delete;

    struct Finding {
        std::string name;
        std::string reason;
    };
    // The recorded bundles of `manifest` that must be fetched again. The bundles the game
    // found unreadable since the last check are hashed too, and then forgotten.
    static std::vector<Finding> Run(Resource::MasterManifest& manifest, const Resource::AssetBundleMD5& table);
    // Why a bundle recorded with `recordedMD5` cannot be read from the patch folder as
    // it is; empty when it can. `hash` also compares its content with the MD5.
    static std::string Problem(Resource::AssetBundleLoader& loader, const std::string& recordedMD5, bool hash = false);
    // Opened by every start before the game runs.
    static bool OpenedAtStart(const Resource::AssetBundleLoader& loader);
};

}  // namespace QXGame::Patch
