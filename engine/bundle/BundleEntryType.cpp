/*
 * Gives the type name for an entry type and tells which stored codes are valid.
 */
#include "engine/bundle/BundleEntryType.h"

namespace Engine {

std::string BundleEntryTypeName(BundleEntryType type) {
    switch (type) {
        case BundleEntryType::TextAsset: return "TextAsset";
        case BundleEntryType::GameObject: return "GameObject";
        case BundleEntryType::Material: return "Material";
        case BundleEntryType::Shader: return "Shader";
        case BundleEntryType::Texture2D: return "Texture2D";
        case BundleEntryType::Sprite: return "Sprite";
        case BundleEntryType::SpriteAtlas: return "SpriteAtlas";
        case BundleEntryType::Scene: return "SceneAsset";
        case BundleEntryType::AudioClip: return "AudioClip";
        case BundleEntryType::SkeletonData: return "SkeletonData";
        case BundleEntryType::AssetBundleManifest: return "AssetBundleManifest";
        case BundleEntryType::Mesh: return "Mesh";
    }
    // Reached only by a value outside the enum, such as one cast from an unchecked byte.
    return {};
}

// The bounds are the first and last enum values; a new type needs the upper one raised, or
// BundleReader::Open rejects bundles that hold it.
bool IsKnownBundleEntryType(uint8_t code) { return code >= 1 && code <= 12; }

}  // namespace Engine
