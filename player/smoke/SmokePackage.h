#pragma once
// A throw-away installed package in a temporary folder: a boot scene, a template and
// a data folder. Removed with the object.
#include <filesystem>

namespace QXSmoke {

class SmokePackage {
public:
    SmokePackage();
    ~SmokePackage();
    SmokePackage(const SmokePackage&) = delete;
    SmokePackage& operator=(const SmokePackage&) = delete;
    std::filesystem::path PackagePath() const { return m_Root / "package"; }
    std::filesystem::path DataPath() const { return m_Root / "data"; }

private:
    void Write(const std::filesystem::path& relative, const char* text) const;
    std::filesystem::path m_Root;
};

}  // namespace QXSmoke
