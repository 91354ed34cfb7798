/*
 * Reads one content file, picks a compiler by its lowercased extension and returns the bundle
 * entries and outside references it produced. Entry 0 is the asset itself; sprites and atlas
 * images follow it with parent 0, the index of that first entry, so it has to be added before
 * them. Text, audio and mesh assets give a single entry, images and atlases add sub-assets, and
 * the JSON template types are also searched for references. Nothing is written to disk here, and
 * content that does not fit its type ends the compile with a BuildError.
 */
#include "tools/qxbundle/AssetCompiler.h"

#include "engine/core/JsonLimits.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/render/PngCodec.h"
#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/MeshSource.h"
#include "tools/qxbundle/TemplateChecker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace QXTools {

namespace fs = std::filesystem;
using nlohmann::json;
using Engine::BundleEntryType;

namespace {

// Opening at the end makes tellg give the size, so the buffer can be allocated once. An empty file
// passes through the peek below and returns an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) throw BuildError("can not read " + p.string());
    // One read of the whole file where its size is known; the stream's own buffer
    // would read it in small pieces.
    const std::streamoff size = in.tellg();
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(bytes.data(), size);
        // A short read means the file shrank after its size was taken; without this check the tail
        // of the string would stay filled with zero bytes.
        if (in.gcount() != size) throw BuildError("can not read " + p.string());
    }
    // A file that grows while read, or whose size is not known up front, is read to its end.
    if (size < 0 || in.peek() != std::ifstream::traits_type::eof()) {
        // Clears any end or failure flag so that the remaining bytes can still be read; they are
        // appended to what was already taken.
        in.clear();
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += rest.str();
    }
    return bytes;
}

// Gives the extension with its dot, in lower case: "ui/Icon.PNG" gives ".png". A dot inside a
// folder name does not count, so "v1.2/readme" gives an empty string.
std::string Extension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    // The unsigned char parameter matters: tolower is undefined for negative values, which UTF-8
    // bytes can be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is the
// file name. Only the last extension is cut: "ui/a.b.png" gives "a.b". A name that merely starts
// with a dot is kept whole.
std::string Stem(const std::string& path) {
    std::string file = path.substr(path.find_last_of('/') + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

json ParseJson(const std::string& text, const std::string& assetPath) {
    json doc;
    std::string error;
    if (!Engine::ParseJsonLimited(text, doc, &error)) throw BuildError(assetPath + " is not a JSON object: " + error);
    if (!doc.is_object()) throw BuildError(assetPath + " is not a JSON object");
    return doc;
}

// Every {"asset": path} inside the document; "path[sub]" refers to path.
void CollectReferences(const json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        // An object with a string "asset" is a leaf: its path is recorded and its other members
        // are not searched. The set folds repeated references into one.
        if (auto a = node.find("asset"); a != node.end() && a->is_string()) {
            std::string target = a->get<std::string>();
            size_t i = target.rfind('[');
            // "ui/icons.spriteatlas[star]" becomes "ui/icons.spriteatlas". A string that starts
            // with its only bracket has no path before it and stays as it is.
            if (i != std::string::npos && i > 0 && target.back() == ']') target.resize(i);
            out.insert(target);
            return;
        }
        for (auto& [k, v] : node.items()) CollectReferences(v, out);
    } else if (node.is_array()) {
        for (auto& v : node) CollectReferences(v, out);
    }
}

json SpriteFields(const std::string& textureRef, const json& rect, const json& pivot, const json& border = {0, 0, 0, 0}) {
    return json{{"m_Texture", {{"asset", textureRef}, {"type", "Texture2D"}}}, {"m_Rect", rect}, {"m_Pivot", pivot}, {"m_Border", border}};
}

// Bundles carry decoded pixels, so a device never decodes a PNG before it uploads.
std::string TextureEntry(const std::string& bytes, const std::string& where) {
    std::string why;
    auto image = Engine::PngCodec::Decode(bytes, &why);
    if (!image) throw BuildError(where + " is not a readable PNG image: " + why);
    // The length is passed explicitly because pixel data may contain zero bytes, which would end a
    // plain C string early.
    return Engine::BundleWriter::TexturePixelsPayload(image->Width(), image->Height(),
                                                      std::string(reinterpret_cast<const char*>(image->Data()), image->ByteSize()));
}

// Adds the texture first, then its sprites as children of entry 0. Without a sidecar there is one
// sprite covering the whole image; a sidecar with an empty list gives a texture with no sprites.
void CompileTexture(CompiledAsset& out, const fs::path& file, const std::string& bytes) {
    int w = 0, h = 0;
    if (!Engine::Texture2D::ReadPngSize(bytes, w, h)) throw BuildError(out.path + " is not a PNG image");
    out.entries.push_back({BundleEntryType::Texture2D, out.path, TextureEntry(bytes, out.path)});
    // The suffix goes after the full file name, so "hero.png" looks for "hero.png.sprites.json".
    fs::path sidecar = file.string() + ".sprites.json";
    if (!fs::exists(sidecar)) {
        out.entries.push_back({BundleEntryType::Sprite, Stem(out.path), SpriteFields(out.path, {0, 0, w, h}, {0.5, 0.5}).dump(), 0});
        return;
    }
    json sprites;
    // Parsed directly instead of through ParseJson, because that helper accepts only an object at
    // the top and this document is an array.
    if (!Engine::ParseJsonLimited(ReadFile(sidecar), sprites) || !sprites.is_array()) throw BuildError(sidecar.generic_string() + " is not a list of sprites");
    std::set<std::string> names;
    for (auto& s : sprites) {
        // The order of these tests matters: the type and the presence of a key are checked before
        // operator[] is used, which would otherwise throw on a non-object or insert a null for an
        // absent key.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") || !s["rect"].is_array() || s["rect"].size() != 4)
            throw BuildError(sidecar.generic_string() + ": every sprite needs a \"name\" and a \"rect\" [x, y, width, height]");
        std::string name = s["name"].get<std::string>();
        if (!names.insert(name).second) throw BuildError(sidecar.generic_string() + ": two sprites are named " + name);
        // "border": the unscaled edges of a sliced or tiled image, [left, bottom, right, top] in pixels.
        json border = s.value("border", json{0, 0, 0, 0});
        if (!border.is_array() || border.size() != 4)
            throw BuildError(sidecar.generic_string() + ": the \"border\" of " + name + " must be [left, bottom, right, top]");
        out.entries.push_back({BundleEntryType::Sprite, name, SpriteFields(out.path, s["rect"], s.value("pivot", json{0.5, 0.5}), border).dump(), 0});
    }
}

void CompileAtlas(CompiledAsset& out, const fs::path& contentDir, const std::string& text) {
    json doc = ParseJson(text, out.path);
    // The default folder is the atlas path without its extension: "ui/icons.spriteatlas" packs
    // "ui/icons". Either form is taken relative to the content folder.
    std::string folder = doc.value("folder", out.path.substr(0, out.path.size() - std::string(".spriteatlas").size()));
    fs::path dir = contentDir / folder;
    if (!fs::is_directory(dir)) throw BuildError(out.path + ": its sprite folder " + folder + " does not exist");
    std::vector<fs::path> images;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && Extension(e.path().filename().string()) == ".png") images.push_back(e.path());
    // Directory iteration has no fixed order; sorting gives the same files the same entry order on
    // each build.
    std::sort(images.begin(), images.end());
    if (images.empty()) throw BuildError(out.path + ": its sprite folder " + folder + " holds no .png");
    json packed = json::array();
    // Takes index 0 with an empty payload, since the list of packed sprites is known only after
    // the loop. For a.png and b.png the entries become the atlas, a.png, a, b.png, b.
    out.entries.push_back({BundleEntryType::SpriteAtlas, out.path, ""});
    for (auto& img : images) {
        std::string bytes = ReadFile(img);
        int w = 0, h = 0;
        if (!Engine::Texture2D::ReadPngSize(bytes, w, h)) throw BuildError(folder + "/" + img.filename().string() + " is not a PNG image");
        std::string textureName = img.filename().string();
        std::string spriteName = Stem(textureName);
        out.entries.push_back({BundleEntryType::Texture2D, textureName, TextureEntry(bytes, folder + "/" + textureName), 0});
        // An atlas image is addressed through the atlas, as "ui/icons.spriteatlas[star.png]",
        // while its sprite drops the extension: "ui/icons.spriteatlas[star]".
        out.entries.push_back({BundleEntryType::Sprite, spriteName, SpriteFields(out.path + "[" + textureName + "]", {0, 0, w, h}, {0.5, 0.5}).dump(), 0});
        packed.push_back({{"asset", out.path + "[" + spriteName + "]"}, {"type", "Sprite"}});
    }
    // Reached by index because the pushes above may have moved the vector's storage, which would
    // leave an earlier reference dangling.
    out.entries[0].payload = json{{"m_Tag", Stem(out.path)}, {"m_PackedSprites", packed}}.dump();
    out.isAtlas = true;
}

}  // namespace

CompiledAsset AssetCompiler::Compile(const fs::path& contentDir, const std::string& assetPath) {
    CompiledAsset out;
    out.path = assetPath;
    const fs::path file = contentDir / assetPath;
    const std::string ext = Extension(assetPath);
    const std::string bytes = ReadFile(file);
    static const std::set<std::string> kText{".txt", ".bytes", ".json", ".lua", ".xml", ".csv"};
    static const std::set<std::string> kAudio{".wav", ".ogg", ".mp3"};
    // These files are stored byte for byte. A .json file is therefore not parsed here, and asset
    // paths inside it do not become references.
    if (kText.count(ext)) {
        out.entries.push_back({BundleEntryType::TextAsset, assetPath, bytes});
        out.isLua = ext == ".lua";
    } else if (kAudio.count(ext)) {
        out.entries.push_back({BundleEntryType::AudioClip, assetPath, bytes});
    } else if (ext == ".png") {
        CompileTexture(out, file, bytes);
    } else if (ext == ".mesh") {
        out.entries.push_back({BundleEntryType::Mesh, assetPath, MeshSource::Compile(bytes, assetPath)});
    } else if (ext == ".spriteatlas") {
        CompileAtlas(out, contentDir, bytes);
    } else if (ext == ".prefab" || ext == ".scene" || ext == ".mat" || ext == ".shader" || ext == ".skeleton") {
        json doc = ParseJson(bytes, assetPath);
        BundleEntryType type = ext == ".prefab"   ? BundleEntryType::GameObject
                               : ext == ".scene"  ? BundleEntryType::Scene
                               : ext == ".mat"    ? BundleEntryType::Material
                               : ext == ".shader" ? BundleEntryType::Shader
                                                  : BundleEntryType::SkeletonData;
        if (type == BundleEntryType::Scene && (!doc.contains("objects") || !doc["objects"].is_array()))
            throw BuildError(assetPath + " is not a scene: it needs an \"objects\" list");
        if (type == BundleEntryType::GameObject || type == BundleEntryType::Scene)
            TemplateChecker::Check(doc, assetPath, type == BundleEntryType::Scene);
        // Only these JSON types fill the references; the other branches leave the set empty, and
        // an atlas carries its images as its own entries.
        CollectReferences(doc, out.references);
        // Writing the parsed document back drops the source's spacing and sorts object keys, so
        // edits to layout alone leave the payload unchanged.
        out.entries.push_back({type, assetPath, doc.dump()});
    } else {
        throw BuildError("unknown asset type '" + (ext.empty() ? std::string("(none)") : ext) + "' of " + assetPath);
    }
    // A reference to the asset itself, or to one of its sub-assets after the bracket is cut, is
    // not a dependency on another file.
    out.references.erase(assetPath);
    return out;
}

}  // namespace QXTools
