/*
 * Prints bundles, bundle manifests and map files as tab-separated lines. ListBundle maps the file
 * and finds where the bundle starts before opening it, while PrintManifest and PrintMap read the
 * whole file into memory and decode it with a BinaryReader. Input that can't be read or decoded
 * ends in a BuildError that names the path.
 */
#include "tools/qxbundle/ContentPrinter.h"

#include "engine/bundle/BundleBytes.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleReader.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/MasterManifest.h"
#include "tools/qxbundle/BuildError.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace QXTools {

using namespace QXGame::Resource;

namespace {
// Reads in binary mode so that no byte is translated; an empty file gives an empty string.
std::string ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BuildError("can not read " + p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

void ContentPrinter::ListBundle(const std::string& path, std::ostream& out) {
    std::string error;
    auto bytes = Engine::BundleBytes::MapFile(path, error);
    if (!bytes) throw BuildError(path + ": " + error);
    uint64_t offset = 0;
    const auto H = static_cast<uint64_t>(QXGame::Config::GameConfig::ABEncryptLength);
    bool magicAtStart = bytes->Size() >= 4 && std::memcmp(bytes->Data(), Engine::BundleFormat::kMagic, 4) == 0;
    // The magic at byte 0 wins; only without it is the place after the scrambled header tried, and
    // the size check keeps that comparison inside the file. If neither place has the magic, offset
    // stays 0 and Open decides.
    if (!magicAtStart && bytes->Size() >= H + 4 && std::memcmp(bytes->Data() + H, Engine::BundleFormat::kMagic, 4) == 0) offset = H;
    Engine::BundleReader reader;
    if (!reader.Open(bytes, offset, error)) throw BuildError(path + ": " + error);
    const auto& entries = reader.Entries();
    for (auto& e : entries) {
        // parent is an index into the same entry list, negative for a main asset. A sub-asset
        // "icon" whose parent entry is "atlas" prints as "atlas[icon]".
        std::string name = e.parent < 0 ? e.name : entries[static_cast<size_t>(e.parent)].name + "[" + e.name + "]";
        out << Engine::BundleEntryTypeName(e.type) << "\t" << name << "\t" << e.size << "\t" << e.storedSize << "\n";
    }
}

void ContentPrinter::PrintManifest(const std::string& path, std::ostream& out) {
    BinaryReader reader(ReadFile(path));
    MasterManifest manifest;
    if (!manifest.Deserialize(reader)) throw BuildError(path + " is not a readable bundle manifest");
    for (auto& l : manifest.AssetBundleList) out << l->Name << "\t" << l->Size << "\t" << l->MD5 << "\t" << l->Hash << "\n";
}

void ContentPrinter::PrintMap(const std::string& path, std::ostream& out) {
    BinaryReader reader(ReadFile(path));
    try {
        int32_t count = reader.ReadInt32();
        // Thrown inside the try, so it reaches the caller as a BuildError with the path, like a
        // failed read.
        if (count < 0) throw std::runtime_error("negative pair count");
        for (int32_t i = 0; i < count; ++i) {
            std::string key = reader.ReadString();
            std::string value = reader.ReadString();
            // Pairs are printed as they are read: if a later one fails, those before it are
            // already in the output.
            out << key << "\t" << value << "\n";
        }
    } catch (const std::exception& e) {
        throw BuildError(path + " is not a readable map file: " + e.what());
    }
}

}  // namespace QXTools
