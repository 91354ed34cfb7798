#pragma once
// Writes the scrambled copies of a build's bundle folder (abDir + "_encrypted").
// Without a build seed, each bundle's header start is drawn from the engine's random
// source seeded by the bundle itself, its name and unscrambled bytes: unchanged content
// gives an unchanged file, so a patch does not make devices fetch it again. A build
// seed instead draws every header from one sequence, file by file in scan order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace QXTools {

class BundleScrambler {
public:
    // bundles: bundle name (relative to abDir, "/" separated) -> its unscrambled bytes,
    // as written under abDir.
    static void Scramble(const std::filesystem::path& abDir, const std::map<std::string, std::string>& bundles,
                         std::optional<uint32_t> buildSeed);
    // The seed a bundle's own header is drawn with.
    static uint32_t ContentSeed(const std::string& name, const std::string& bytes);
};

}  // namespace QXTools
