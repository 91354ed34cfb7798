/*
 * Builds engine objects from decoded bundle payloads. Create picks a path by entry type: text,
 * texture and audio entries are made straight from the payload bytes, while the others are parsed
 * as JSON and become either an object tree template or a registered type whose fields are filled
 * in. Scenes are refused. References to other assets go through the caller's resolver, and a
 * rejected payload comes back as null with a message.
 */
#include "engine/bundle/BundleAssetFactory.h"

#include "engine/core/JsonLimits.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTree.h"

#include <string_view>

namespace Engine {

using nlohmann::json;

// Drops everything up to the last slash, then the last extension: "ui/play.on.png" gives
// "play.on". A name whose only dot comes first, such as ".cfg", is kept whole rather than becoming
// empty.
std::string BundleAssetFactory::ObjectName(const std::string& entryName) {
    std::string_view file = entryName;
    if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

Ref<Object> BundleAssetFactory::Create(BundleEntryType type, const std::string& entryName, std::string payload, const Resolver& resolve,
                                       std::string& error) {
    const std::string name = ObjectName(entryName);
    switch (type) {
        case BundleEntryType::TextAsset: {
            auto t = Object::Create<TextAsset>(std::move(payload));
            t->SetName(name);
            return t;
        }
        case BundleEntryType::Texture2D: {
            // Covers the two size reads below and the tag comparison at offset 8, which throws
            // when that offset lies past the end.
            if (payload.size() < 8) {
                error = "texture entry is too short";
                return nullptr;
            }
            // Little-endian; the top bit is masked off so the int is never negative. Bytes 00 01
            // 00 00 give 256.
            auto le32 = [&](size_t at) {
                uint32_t v = 0;
                for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(payload[at + static_cast<size_t>(i)]);
                return static_cast<int>(v & 0x7fffffff);
            };
            const int width = le32(0), height = le32(4);
            const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
            const size_t tag = std::char_traits<char>::length(kTexturePixelsTag);
            Ref<Texture2D> t;
            if (payload.compare(8, tag, kTexturePixelsTag) == 0 && width > 0 && height > 0) {
                // A 2 by 3 texture has 24 pixel bytes, so its payload must be exactly 8 + 4 + 24 =
                // 36 bytes.
                if (payload.size() != 8 + tag + pixelBytes) {
                    error = "texture entry '" + entryName + "' holds the wrong number of pixels";
                    return nullptr;
                }
                t = Object::Create<Texture2D>(width, height);
                t->SetPixels32(width, height, payload.substr(8 + tag));
            } else {
                t = Object::Create<Texture2D>(width, height, payload.substr(8));
            }
            t->SetName(name);
            return t;
        }
        case BundleEntryType::AudioClip: {
            auto a = Object::Create<AudioClip>();
            a->SetData(std::move(payload));
            a->SetName(name);
            return a;
        }
        case BundleEntryType::Scene: error = "a scene is not an object"; return nullptr;
        default: break;
    }
    json doc;
    std::string why;
    if (!ParseJsonLimited(payload, doc, &why) || !doc.is_object()) {
        error = "entry '" + entryName + "' is not valid JSON" + (why.empty() ? std::string() : ": " + why);
        return nullptr;
    }
    if (type == BundleEntryType::GameObject) {
        TreeLoadOptions opts;
        opts.asTemplate = true;
        opts.resolveAsset = resolve;
        std::string treeError;
        auto root = ObjectTree::Load(doc, opts, &treeError);
        if (!root) error = "object template '" + entryName + "': " + treeError;
        return root;
    }
    auto obj = TypeRegistry::Get().Create(BundleEntryTypeName(type));
    if (!obj) {
        error = "no type registered for " + BundleEntryTypeName(type);
        return nullptr;
    }
    // The object is registered before its fields are read, so a later failure has to destroy it,
    // as the mesh check does, and not just drop the reference.
    Object::Register(obj);
    JsonRefContext refs;
    refs.resolveAsset = resolve;
    ReadFields(*obj, doc, &refs);
    if (auto* mesh = dynamic_cast<Mesh*>(obj.get())) {
        // Nothing the renderer reads may point outside the mesh.
        std::string why;
        if (!mesh->Check(&why)) {
            error = "mesh '" + entryName + "' is not drawable: " + why;
            Object::DestroyImmediate(Ref<Object>(obj));
            return nullptr;
        }
        mesh->RecalculateBounds();
    }
    obj->SetName(name);
    // Errors collected while reading the fields do not fail the load: they are logged and the
    // object is still returned.
    for (auto& e : refs.errors) Debug::LogWarning("asset '" + entryName + "': " + e);
    return Ref<Object>(obj);
}

}  // namespace Engine
