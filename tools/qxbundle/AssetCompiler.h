#pragma once
// Turns one asset file of the content folder into bundle entries (the asset and its
// sub-assets) and the assets it refers to. The type comes from the extension:
//   .txt .bytes .json .lua .xml .csv  text asset      .png            texture (+ sprites)
//   .prefab  object template (tree JSON)              .scene          scene (JSON)
//   .mat .shader .skeleton  fields JSON               .spriteatlas    sprite atlas
//   .wav .ogg .mp3  audio clip                        .mesh           mesh (JSON, see MeshSource)
// A texture is cut into the sprites of "<file>.sprites.json" ([{"name", "rect", "pivot"}]),
// or gives one sprite of its whole size named after the file. An atlas packs the .png
// files directly inside the folder named after it ({"folder": ...} to choose another).
#include "engine/bundle/BundleEntryType.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace QXTools {

struct CompiledEntry {
    Engine::BundleEntryType type;
    std::string name;
    std::string payload;
    int parent = -1;  // index into CompiledAsset::entries
};

struct CompiledAsset {
    std::string path;
    std::vector<CompiledEntry> entries;  // entries[0] is the asset itself
    std::set<std::string> references;    // asset paths (without sub-asset names) it refers to
    bool isLua = false;
    bool isAtlas = false;
};

class AssetCompiler {
public:
    // Throws BuildError for an unknown type or content that is not what its type needs.
    static CompiledAsset Compile(const std::filesystem::path& contentDir, const std::string& assetPath);
};

}  // namespace QXTools
