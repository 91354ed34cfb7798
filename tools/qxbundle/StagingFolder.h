#pragma once
// A build writes into a fresh folder beside its output folder and moves it into place
// only when everything is written, so a failed build leaves the old output untouched.
#include <filesystem>

namespace QXTools {

class StagingFolder {
public:
    explicit StagingFolder(std::filesystem::path target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Staging; }
    // Replaces the target with the staged folder.
    void Commit();

private:
    std::filesystem::path m_Target;
    std::filesystem::path m_Staging;
    bool m_Committed = false;
};

}  // namespace QXTools
