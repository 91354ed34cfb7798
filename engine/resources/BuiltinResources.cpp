/*
 * Turns a resource name and a type name into an object. LoadObject tries the cache, then text
 * files, then a JSON document, which is either an object tree or a single typed asset with fields.
 * References inside a document come back through LoadObject, so they follow the same name rules
 * and share the cache. The registered documents, the cache and the search folder are one state for
 * the whole process.
 */
#include "engine/resources/BuiltinResources.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTree.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
struct State {
    std::map<std::string, json> documents;
    // One object per resource name, whatever type it was asked for under.
    std::map<std::string, std::vector<Ref<Object>>> cache;
    // Empty means the Resources folder under the application's data path.
    std::string folder;
};
State& S() {
    static State* s = new State;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}

std::string Folder() { return S().folder.empty() ? Application::DataPath() + "/Resources" : S().folder; }

// Opened as binary so that bytes arrive without newline translation; `out` is left alone when the
// file can't be opened.
bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A registered document wins over a file of the same name. Bad JSON is logged and then counts as
// not found.
bool FindDocument(const std::string& name, json& out) {
    if (auto it = S().documents.find(name); it != S().documents.end()) {
        out = it->second;
        return true;
    }
    std::string text;
    if (!ReadFile(fs::path(Folder()) / (name + ".json"), text)) return false;
    std::string error;
    if (ParseJsonLimited(text, out, &error)) return true;
    Debug::LogError("Built-in resource '" + name + "' is not valid JSON: " + error);
    return false;
}

// Tested before "type", so a document with both "children" and "type" loads as a tree.
bool IsTree(const json& doc) { return doc.is_object() && (doc.contains("components") || doc.contains("children")); }
}  // namespace

// Neither this nor SetSearchFolder touches the cache: a name already loaded keeps giving its
// cached object while that lives, until ClearCache.
void BuiltinResources::RegisterDocument(const std::string& name, json document) { S().documents[name] = std::move(document); }
void BuiltinResources::SetSearchFolder(const std::string& folder) { S().folder = folder; }
void BuiltinResources::ClearCache() { S().cache.clear(); }

Ref<Object> BuiltinResources::LoadObject(const std::string& name, const std::string& typeName) {
    // Names never leave the resources folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) return nullptr;
    auto& reg = TypeRegistry::Get();
    if (auto it = S().cache.find(name); it != S().cache.end()) {
        auto& list = it->second;
        // References to destroyed objects test false and are dropped before the search.
        std::erase_if(list, [](const Ref<Object>& o) { return !o; });
        for (auto& o : list)
            if (typeName == "Object" || reg.IsA(std::string(o->TypeName()), typeName)) return o;
    }
    auto remember = [&](const Ref<Object>& o) {
        if (o) S().cache[name].push_back(o);
    };
    Ref<Object> result;
    // A request for plain "Object" prefers a text file over a JSON document of the same name. A
    // TextAsset request ends in this block even when no file was found, so JSON is never tried for
    // it.
    if (typeName == TextAsset::StaticTypeName || typeName == "Object") {
        std::string bytes;
        for (const char* ext : {".txt", ".bytes"})
            if (ReadFile(fs::path(Folder()) / (name + ext), bytes)) {
                auto asset = Object::Create<TextAsset>(bytes);
                asset->SetName(name);
                result = asset;
                break;
            }
        if (result || typeName == TextAsset::StaticTypeName) {
            remember(result);
            return result;
        }
    }
    json doc;
    if (!FindDocument(name, doc)) return nullptr;
    if (IsTree(doc)) {
        // A tree answers only for GameObject or Object; asking for the type of a component inside
        // it gives null.
        if (typeName != GameObject::StaticTypeName && typeName != "Object") return nullptr;
        TreeLoadOptions opts;
        // The tree is loaded as a template, and a reference without a type is looked up as
        // "Object".
        opts.asTemplate = true;
        opts.resolveAsset = [](const std::string& n, const std::string& t) { return LoadObject(n, t.empty() ? "Object" : t); };
        result = ObjectTree::Load(doc, opts);
    } else if (doc.is_object() && doc.contains("type") && doc["type"].is_string()) {
        std::string type = doc["type"].get<std::string>();
        // The document's own type decides what is created; the requested type only has to be that
        // type or one of its bases.
        if (!reg.IsA(type, typeName)) return nullptr;
        auto obj = reg.Create(type);
        if (!obj) return nullptr;
        Object::Register(obj);
        obj->SetName(name);
        JsonRefContext refs;
        refs.resolveAsset = [](const std::string& n, const std::string& t) { return LoadObject(n, t.empty() ? "Object" : t); };
        // Without "fields" the object keeps its defaults.
        if (doc.contains("fields")) ReadFields(*obj, doc["fields"], &refs);
        result = Ref<Object>(obj);
    }
    // A null result is not remembered, so a name that failed is looked up afresh next time.
    remember(result);
    return result;
}

}  // namespace Engine
