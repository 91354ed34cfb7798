#pragma once
// The kinds of entries a bundle file holds, as stored in its table of contents.
#include <cstdint>
#include <string>

namespace Engine {

enum class BundleEntryType : uint8_t {
    TextAsset = 1,            // payload: the bytes
    GameObject = 2,           // payload: object tree JSON (an object template)
    Material = 3,             // payload: fields JSON
    Shader = 4,               // payload: fields JSON
    Texture2D = 5,            // payload: u32 width, u32 height, then encoded image bytes or "RGBA" + decoded pixels
    Sprite = 6,               // payload: fields JSON
    SpriteAtlas = 7,          // payload: fields JSON
    Scene = 8,                // payload: scene description JSON
    AudioClip = 9,            // payload: the encoded sound file
    SkeletonData = 10,        // payload: fields JSON
    AssetBundleManifest = 11, // payload: fields JSON
    Mesh = 12,                // payload: fields JSON, checked before it becomes a mesh
};

// Starts the decoded pixels of a texture entry (PNG bytes start differently).
inline constexpr const char* kTexturePixelsTag = "RGBA";

// The registered type name of the objects an entry type gives ("SceneAsset" for scenes,
// which give no object); empty for unknown codes.
std::string BundleEntryTypeName(BundleEntryType type);
bool IsKnownBundleEntryType(uint8_t code);

// The extension of scene descriptions; asset paths of scenes end with it.
inline constexpr const char* kSceneFileExtension = ".scene";

}  // namespace Engine
