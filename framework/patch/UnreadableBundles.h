#pragma once
// Bundles of the patch folder that the game found unreadable while it ran. A start checks
// only sizes, so same-size damage shows up when a bundle is opened; the names are kept in
// the settings store and the next start hashes those bundles and fetches the damaged ones
// again before the game is entered. A name is only a suspicion: a bundle whose hash is
// right stays as it is.
#include <set>
#include <string>

namespace QXGame::Patch {

class UnreadableBundles {
public:
    UnreadableBundles() = delete;

    static inline const std::string StoreKey = "UnreadableAssetBundles";

    // Listens to the engine's reports of unreadable bundle files.
    static void Listen();
    // Notes a bundle of the patch folder given by its file path; other paths are ignored.
    static void Report(const std::string& path, const std::string& reason);
    static std::set<std::string> Names();
    static void Clear();
};

}  // namespace QXGame::Patch
