/*
 * Builds a small package on disk for a smoke run and deletes it afterwards. The constructor makes
 * a unique folder and writes the settings, one scene and one template into it; the files refer to
 * each other by name, so "Boot" and "Bullet" must match their file names.
 */
#include "SmokePackage.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace QXSmoke {

namespace fs = std::filesystem;

SmokePackage::SmokePackage() {
    std::string pattern = (fs::temp_directory_path() / "qxsmoke-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    m_Root = pattern;
    Write("package/package.json", R"({"version": "1.0.0", "identifier": "com.qxgame.smoke",
        "device": {"platform": "Android", "model": "Smoke Phone", "screenWidth": 1080, "screenHeight": 2400,
                   "safeArea": [0, 80, 1080, 2240]}})");
    Write("package/Scenes/BuildSettings.json", R"({"scenes": ["Boot"]})");
    Write("package/Scenes/Boot.json", R"({"objects": [
        {"name": "Smoke", "components": [{"type": "Transform"},
            {"type": "SmokeProbe", "fields": {"label": "probe", "blinkSeconds": 0.25, "blinks": 3,
                                              "bulletTemplate": {"asset": "Bullet", "type": "GameObject"}}}]}]})");
    Write("package/Resources/Bullet.json", R"({"name": "Bullet", "components": [{"type": "Transform"}],
        "children": [{"name": "Trail"}]})");
}

SmokePackage::~SmokePackage() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Root, ec);
}

void SmokePackage::Write(const fs::path& relative, const char* text) const {
    fs::path p = m_Root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    // A file that could not be opened ends up here too.
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace QXSmoke
