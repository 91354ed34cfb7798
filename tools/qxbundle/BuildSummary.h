#pragma once
// The lines `qxbundle build` ends with: how many bundles, their total size, the largest
// ones, and what changed since the build that was in the output folder before.
#include "tools/qxbundle/BuildDiff.h"

#include <optional>
#include <ostream>
#include <string>

namespace QXTools {

class BuildSummary {
public:
    static constexpr int kLargestShown = 5;
    // built: the new build's bundles (name, size as stored, MD5); previous: the output
    // folder's content before this build, when it held one.
    static void Print(std::ostream& out, const BuildContent& built, size_t assetCount, const std::string& outDir,
                      const std::optional<BuildContent>& previous);
    // The previous build in an output folder, or nothing when it holds none that reads.
    static std::optional<BuildContent> Previous(const std::string& outDir);
};

}  // namespace QXTools
