/*
 * Builds a sample bundle in memory and returns its bytes, so that tests can load them or damage
 * them first. Add returns an index that later entries pass as their parent, so the texture and the
 * atlas have to be added before their sprites, while -1 stands for no parent. Other links between
 * entries are asset paths inside the JSON and must match the names used here. The compress flag
 * applies to every entry alike.
 */
#pragma once
// A small bundle of every entry type, built with the engine's writer.
#include "engine/bundle/BundleWriter.h"
#include "engine/render/PngCodec.h"

#include <nlohmann/json.hpp>

#include <string>

namespace QXTest {

// A real PNG of w × h pixels (the content tool decodes every image it packs).
inline std::string PngHeader(int w, int h) { return Engine::PngCodec::Encode(Engine::Bitmap(w, h, {200, 160, 40, 255})); }

inline std::string SampleBundle(bool compress) {
    using nlohmann::json;
    using Engine::BundleEntryType;
    Engine::BundleWriter w;
    // The explicit length of 12 keeps the zero byte and the text behind it; without it the string
    // would end after "hello".
    w.Add(BundleEntryType::TextAsset, "Assets/Text/hello.txt", std::string("hello\0bundle", 12), -1, compress);
    w.Add(BundleEntryType::Shader, "Assets/Shaders/Grey.shader",
          json{{"m_ShaderName", "UI/Grey"}, {"m_Properties", {"_Amount", "_Tint"}}}.dump(), -1, compress);
    // The extra braces around m_Floats and m_Colors make each an array that holds one object, not
    // a bare object.
    w.Add(BundleEntryType::Material, "Assets/Materials/UiGrey.mat",
          json{{"m_Shader", {{"asset", "Assets/Shaders/Grey.shader"}, {"type", "Shader"}}},
               {"m_Floats", {{{"name", "_Amount"}, {"value", 0.75}}}},
               {"m_Colors", {{{"name", "_Tint"}, {"value", {1, 0.5, 0.25, 1}}}}},
               {"m_ShaderKeywords", {"GREY_ON"}}}
              .dump(),
          -1, compress);
    int tex = w.Add(BundleEntryType::Texture2D, "Assets/UI/icons.png", Engine::BundleWriter::TexturePayload(64, 32, PngHeader(64, 32)), -1, compress);
    // Both sprites have the texture as parent and cut the same left half, 32 by 32, out of the 64
    // by 32 image.
    for (const char* s : {"icon_gold", "icon_gem"})
        w.Add(BundleEntryType::Sprite, s,
              json{{"m_Texture", {{"asset", "Assets/UI/icons.png"}, {"type", "Texture2D"}}}, {"m_Rect", {0, 0, 32, 32}}, {"m_Pivot", {0.5, 0}}}
                  .dump(),
              tex, compress);
    // The atlas names its sprite by path and bracketed name before that sprite is added, since the
    // sprite needs the atlas index first.
    int atlas = w.Add(BundleEntryType::SpriteAtlas, "Assets/UI/Icons.spriteatlas",
                      json{{"m_Tag", "Icons"},
                           {"m_PackedSprites",
                            {{{"asset", "Assets/UI/Icons.spriteatlas[star]"}, {"type", "Sprite"}}}}}
                          .dump(),
                      -1, compress);
    // Carries neither a texture nor a pivot, unlike the icons above.
    w.Add(BundleEntryType::Sprite, "star", json{{"m_Rect", {1, 2, 3, 4}}}.dump(), atlas, compress);
    w.Add(BundleEntryType::AudioClip, "Assets/Audio/click.wav", std::string("RIFF....WAVEdata", 16), -1, compress);
    // The skeleton is itself JSON, stored as a string inside the outer document.
    w.Add(BundleEntryType::SkeletonData, "Assets/Spine/hero.skeleton", json{{"m_SkeletonJson", "{\"bones\":[]}"}, {"m_Scale", 0.01}}.dump(), -1, compress);
    w.Add(BundleEntryType::GameObject, "Assets/Prefabs/Panel.prefab",
          json{{"name", "Panel"}, {"components", {{{"type", "Transform"}}}}, {"children", {{{"name", "Child"}}}}}.dump(), -1, compress);
    // A quad 1 wide and 2 high: triangles 0, 1, 2 and 2, 3, 0 share the edge between vertices 0
    // and 2.
    w.Add(BundleEntryType::Mesh, "Assets/Meshes/quad.mesh",
          json{{"m_Vertices", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}}},
               {"m_UV", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
               {"m_SubMeshes", {{{"m_Triangles", {0, 1, 2, 2, 3, 0}}}}}}
              .dump(),
          -1, compress);
    // Index 7 points past the three vertices 0 to 2, so this mesh is invalid although its JSON
    // parses.
    w.Add(BundleEntryType::Mesh, "Assets/Meshes/broken.mesh",
          json{{"m_Vertices", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}}}, {"m_SubMeshes", {{{"m_Triangles", {0, 1, 7}}}}}}.dump(), -1, compress);
    w.Add(BundleEntryType::GameObject, "Assets/Prefabs/Prop.prefab", R"({"name": "Prop", "components": [{"type": "Transform"},
          {"type": "MeshFilter", "fields": {"m_Mesh": {"asset": "Assets/Meshes/quad.mesh", "type": "Mesh"}}},
          {"type": "MeshRenderer", "fields": {"m_Materials": [{"asset": "Assets/Materials/UiGrey.mat", "type": "Material"}]}}]})",
          -1, compress);
    w.Add(BundleEntryType::Scene, "Assets/Scenes/Arena.scene", json{{"objects", {{{"name", "ArenaRoot"}}}}}.dump(), -1, compress);
    return w.Build();
}

}  // namespace QXTest
