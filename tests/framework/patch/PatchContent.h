#pragma once
// Content for patch runs, built by the content build tool: N text bundles (plus the
// Lua bundle) whose bytes depend on a version tag, with a release statement signed
// with a test key, laid out as the content server and the package expect.
#include "support/PlayerFixture.h"
#include "tools/qxbundle/ContentBuilder.h"
#include "tools/qxbundle/ManifestSigner.h"
#include "tools/qxbundle/ReleaseStatementWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace QXTest {

class PatchContent {
public:
    PatchContent() {
        keyFile = (work.Path() / "content.key").string();
        publicKey = QXTools::ManifestSigner::GenerateKey(keyFile);
    }

    // Builds `count` bundles "b<i>.bundle"; bundles listed in `changed` get tag-specific bytes,
    // the others keep the same bytes in every build. The statement is for the patch
    // version the tag names ("v7": 7) and carries the next serial. Returns the output folder.
    std::filesystem::path Build(const std::string& tag, int count, const std::vector<int>& changed, bool sign = true,
                                const std::string& contentLine = "debug") {
        namespace fs = std::filesystem;
        fs::path content = work.Path() / ("content-" + tag);
        fs::path out = work.Path() / ("out-" + tag + std::to_string(++m_Builds));
        std::ostringstream layout;
        layout << "{\"compress\": false, \"bundles\": [";
        for (int i = 0; i < count; ++i) {
            bool differs = false;
            for (int c : changed) differs |= c == i;
            std::string body = "bundle " + std::to_string(i) + " " + (differs ? tag : std::string("base")) +
                               std::string(i == 0 && firstBundleBytes ? firstBundleBytes : 200 + 37 * i, 'x');
            Write(content / ("Assets/GameResources/Data/d" + std::to_string(i) + ".txt"), body);
            layout << "{\"name\": \"" << BundleName(i) << "\", \"assets\": [\"Assets/GameResources/Data/d" << i << ".txt\"]},";
        }
        Write(content / "Assets/GameResources/Lua/main.lua", "return '" + tag + "'");
        layout << "{\"name\": \"script_lua.bundle\", \"assets\": [\"Assets/GameResources/Lua/**\"]}]}";
        Write(content / "bundles.json", layout.str());
        QXTools::BuildOptions o;
        o.contentDir = content.string();
        o.outDir = out.string();
        o.seed = 7;
        o.keyFile = sign ? keyFile : "";
        o.contentLine = contentLine;
        o.hashNames = true;
        o.patchVersion = VersionOf(tag);
        o.serial = ++serial;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(o, report);
        return out;
    }

    // "v7" -> "7"; any other tag is its own version.
    static std::string VersionOf(const std::string& tag) {
        return tag.size() > 1 && tag[0] == 'v' && tag.find_first_not_of("0123456789", 1) == std::string::npos ? tag.substr(1) : tag;
    }

    // The operator's republication: every statement of build `out` made again for
    // `version` with the next serial (and, if given, another folder or platform).
    void Restate(const std::filesystem::path& out, const std::string& version, const std::string& folder = "", const std::string& platform = "") {
        namespace fs = std::filesystem;
        ++serial;
        for (auto& e : fs::recursive_directory_iterator(out)) {
            if (e.path().filename() != "MasterManifest.sig") continue;
            std::string error;
            auto s = QXGame::Patch::ReleaseStatement::Parse(Read(e.path()), error);
            if (!s) throw std::runtime_error("no statement in " + e.path().string() + ": " + error);
            s->patchVersion = version;
            s->serial = serial;
            if (!folder.empty()) s->folder = folder;
            if (!platform.empty()) s->platform = platform;
            Write(e.path(), QXTools::ReleaseStatementWriter::Sign(keyFile, *s));
        }
    }

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Replaces the content server's files below `site` with the server layout of a build.
    static void Publish(const std::filesystem::path& out, const std::filesystem::path& site) {
        namespace fs = std::filesystem;
        fs::remove_all(site / "Ravenhold" / "debug");
        fs::copy(out / "server", site, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Installs the package layout of a build as the player's packaged data.
    static void Install(const std::filesystem::path& out, const std::filesystem::path& package) {
        namespace fs = std::filesystem;
        fs::copy(out / "package", package, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // The channel patch list of the "Official" channel, pointing at `base`.
    static std::string Plist(const std::string& base, const std::string& patch, const std::string& extra = "", const std::string& urls = "",
                             const std::string& checkApp = "9.9.9", const std::string& checkPatch = "1", const std::string& minApp = "1.0.0") {
        std::string list = urls.empty() ? "<url>" + base + "</url>" : urls;
        return "<data><channel channel_name=\"Official\"><patch_version>" + patch + "</patch_version>"
               "<force_repair_patch_version>0</force_repair_patch_version><white_list_patch_version>20</white_list_patch_version>"
               "<check_patch_version>" + checkPatch + "</check_patch_version><app_version>" + minApp + "</app_version>"
               "<patch_url_list>" + list + "</patch_url_list><download_url>http://store/app</download_url>"
               "<check_app_version>" + checkApp + "</check_app_version><check_patch_url_list><url>" + base + "/debug</url></check_patch_url_list>" +
               extra + "</channel></data>";
    }

    // The name of data bundle i: "b<i>.bundle" unless `names` gives one.
    std::string BundleName(int i) const {
        return static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : "b" + std::to_string(i) + ".bundle";
    }

    static void Write(const std::filesystem::path& p, const std::string& s) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }

    TempDir work;
    // Names of the first data bundles (JSON-escaped as they are written), and the size
    // of the first one's asset when it must be large.
    std::vector<std::string> names;
    size_t firstBundleBytes = 0;
    std::string keyFile;
    std::string publicKey;
    uint64_t serial = 0;

private:
    int m_Builds = 0;
};

}  // namespace QXTest
