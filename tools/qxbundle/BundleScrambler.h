#pragma once
// The seed of a bundle's scrambled header when the build is given no seed: drawn from
// the bundle itself, its name and unscrambled bytes, so unchanged content gives an
// unchanged file and a patch does not make devices fetch it again.
#include <cstdint>
#include <string>

namespace QXTools {

class BundleScrambler {
public:
    static uint32_t ContentSeed(const std::string& name, const std::string& bytes);
};

}  // namespace QXTools
