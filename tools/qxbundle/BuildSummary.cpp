/*
 * Reads what the output folder held before a build, and after it prints the totals, the largest
 * bundles and the differences. Previous has to run before the new build takes the folder's place,
 * because Print only compares the two contents it is handed.
 */
#include "tools/qxbundle/BuildSummary.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace QXTools {

std::optional<BuildContent> BuildSummary::Previous(const std::string& outDir) {
    // A folder that does not exist yet is a first build, not an error.
    if (!std::filesystem::is_directory(outDir)) return std::nullopt;
    try {
        return BuildContent::Read(outDir);
    } catch (const std::exception&) {
        return std::nullopt;  // an output folder of something else: nothing to compare with
    }
}

void BuildSummary::Print(std::ostream& out, const BuildContent& built, size_t assetCount, const std::string& outDir,
                         const std::optional<BuildContent>& previous) {
    int64_t total = 0;
    std::vector<std::pair<std::string, int64_t>> bySize;
    for (auto& [name, rec] : built.bundles) {
        total += rec.size;
        bySize.emplace_back(name, rec.size);
    }
    // Bundles of equal size keep the map's name order, so the same content prints the same list
    // each time.
    std::stable_sort(bySize.begin(), bySize.end(), [](auto& a, auto& b) { return a.second > b.second; });
    out << "built " << built.bundles.size() << " bundles (" << HumanBytes(total) << ", " << total << " bytes) from " << assetCount
        << " assets into " << outDir << "\n";
    out << "largest:\n";
    for (size_t i = 0; i < bySize.size() && i < static_cast<size_t>(kLargestShown); ++i)
        out << "  " << bySize[i].first << "\t" << HumanBytes(bySize[i].second) << "\n";
    if (!previous) {
        out << "no previous build in the output folder to compare with\n";
        return;
    }
    BuildDiff diff = BuildDiff::Compare(*previous, built);
    out << "since the previous build in the output folder:\n";
    diff.PrintShort(out);
    for (auto& b : diff.Bundles())
        if (b.kind != BundleChangeKind::Kept) out << "    " << BuildDiff::KindName(b.kind) << "\t" << b.name << "\n";
}

}  // namespace QXTools
