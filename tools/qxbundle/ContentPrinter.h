#pragma once
// `qxbundle list | manifest | map`: the contents of bundles, manifests and map files,
// one tab-separated line per item, for people and scripts.
#include <ostream>
#include <string>

namespace QXTools {

class ContentPrinter {
public:
    // type, name ("main[sub]" for sub-assets), size, stored size. A file whose bundle does
    // not start at byte 0 is read past its scrambled header.
    static void ListBundle(const std::string& path, std::ostream& out);
    // name, size, MD5, hash per record.
    static void PrintManifest(const std::string& path, std::ostream& out);
    // key, value per pair, in file order.
    static void PrintMap(const std::string& path, std::ostream& out);
};

}  // namespace QXTools
