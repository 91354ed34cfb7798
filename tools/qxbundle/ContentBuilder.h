#pragma once
// `qxbundle build`: content folder in, bundles, maps, manifests, scrambled copies,
// the server layout and the package layout out. The same input gives the same bytes:
// nothing of the run (time, order of a hash map, temporary names) reaches the output.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace QXTools {

struct BuildOptions {
    std::string contentDir;
    std::string outDir;
    std::optional<uint32_t> seed;     // empty: each bundle's header is seeded by its own content
    std::string keyFile;              // empty: no release statement
    // What the release statement says (needed with a key): the patch version the
    // publication installs and a serial above that of the folder's last publication.
    std::string patchVersion;
    std::optional<uint64_t> serial;
    std::string platform = "Android";
    std::string folder;               // server folder below the project; empty: the content line
    std::string contentLine = "debug";
    std::string projectFolder = "Ravenhold";
    bool hashNames = false;
    std::ostream* progress = nullptr;  // progress lines of a long build; none when null
    unsigned jobs = 0;                 // bundles packed at once; 0: one per core
};

class ContentBuilder {
public:
    // Throws BuildError; on any failure the output folder is as it was.
    static void Build(const BuildOptions& options, std::ostream& report);
};

}  // namespace QXTools
