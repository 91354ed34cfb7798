/*
 * Walks a template's or scene's object tree and checks component fields against the registered
 * types. Walker recurses through children, building the object's path for messages, and asks
 * FieldsOf for the names a type serialises. FieldsOf makes one object of the type and lets
 * FieldNames visit it, keeping the answer for the rest of this Check call. The first fault throws
 * and ends the walk.
 */
#include "tools/qxbundle/TemplateChecker.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "tools/qxbundle/BuildError.h"

#include <map>
#include <mutex>

namespace QXTools {

using nlohmann::json;

namespace {

// The serialised field names of a type, with the enumeration behind each enum field.
class FieldNames final : public Engine::FieldVisitor {
public:
    std::map<std::string, std::string> fields;  // name -> enumeration type ("" for other kinds)

    void Value(const char* n, bool&) override { Add(n); }
    void Value(const char* n, int32_t&) override { Add(n); }
    void Value(const char* n, int64_t&) override { Add(n); }
    void Value(const char* n, float&) override { Add(n); }
    void Value(const char* n, double&) override { Add(n); }
    void Value(const char* n, std::string&) override { Add(n); }
    void Value(const char* n, Engine::Vector2&) override { Add(n); }
    void Value(const char* n, Engine::Vector3&) override { Add(n); }
    void Value(const char* n, Engine::Vector4&) override { Add(n); }
    void Value(const char* n, Engine::Color&) override { Add(n); }
    void Value(const char* n, Engine::Rect&) override { Add(n); }
    // Assigns where Add emplaces, so a name visited both as an enum and as another kind keeps its
    // enumeration, whichever came first.
    void Enum(const char* n, int32_t&, const std::string& enumType) override { fields[n] = enumType; }
    void ObjectRef(const char* n, Engine::ObjectSlot&) override { Add(n); }
    void List(const char* n, Engine::ListSlot&) override { Add(n); }
    // The callback is not run, so only the record's own name is known; the names inside it are
    // neither collected nor checked.
    void Record(const char* n, const std::function<void(FieldVisitor&)>&) override { Add(n); }

private:
    void Add(const char* n) { fields.emplace(n, std::string()); }
};

class Walker {
public:
    explicit Walker(const std::string& assetPath) : m_Asset(assetPath) {}

    void Node(const json& node, const std::string& path) {
        if (!node.is_object()) return;
        // A child Button under a root Panel becomes "Panel/Button"; a node without a name counts
        // as "GameObject".
        const std::string name = path + (path.empty() ? "" : "/") + node.value("name", std::string("GameObject"));
        if (auto components = node.find("components"); components != node.end() && components->is_array())
            for (const json& c : *components) Component(c, name);
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (const json& child : *children) Node(child, name);
    }

private:
    void Component(const json& c, const std::string& objectName) {
        // Entries without a string type, or without an object of fields, are passed over rather
        // than refused.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return;
        const std::string type = c["type"].get<std::string>();
        auto f = c.find("fields");
        if (f == c.end() || !f->is_object()) return;
        const std::map<std::string, std::string>* known = FieldsOf(type);
        if (!known) return;
        for (auto& [key, value] : f->items()) {
            auto it = known->find(key);
            if (it == known->end())
                throw BuildError(m_Asset + ": the " + type + " on " + objectName + " has no field \"" + key + "\"");
            // Only text is looked up in the enumeration; a number given for an enum field passes,
            // as do values of the other kinds, whose enumeration name is empty.
            if (!it->second.empty() && value.is_string() && !Engine::TypeRegistry::Get().EnumValue(it->second, value.get<std::string>()))
                throw BuildError(m_Asset + ": the " + type + " on " + objectName + " sets " + key + " to \"" + value.get<std::string>() +
                                 "\", which is no member of " + it->second);
        }
    }

    // Null for types the tool cannot make (unknown or abstract).
    const std::map<std::string, std::string>* FieldsOf(const std::string& type) {
        // An empty map stands for a type that could not be made or that has no fields, so asking
        // again gives null without another Create.
        if (auto it = m_Cache.find(type); it != m_Cache.end()) return it->second.empty() ? nullptr : &it->second;
        // Inserted before Create, so a failed type stays cached as empty. References into a
        // std::map survive later insertions, which keeps this one and the returned pointers valid
        // while the Walker lives. The map belongs to one Walker and needs no lock.
        auto& entry = m_Cache[type];
        {
            // Making an object draws its id from the engine's one object registry, which
            // is not shared between threads: workers checking templates take turns.
            static std::mutex objects;
            std::lock_guard<std::mutex> lock(objects);
            auto object = Engine::TypeRegistry::Get().Create(type);
            if (!object) return nullptr;
            FieldNames names;
            object->Fields(names);
            entry = std::move(names.fields);
            object.reset();
        }
        return entry.empty() ? nullptr : &entry;
    }

    std::string m_Asset;
    std::map<std::string, std::map<std::string, std::string>> m_Cache;
};

}  // namespace

void TemplateChecker::Check(const json& document, const std::string& assetPath, bool isScene) {
    Walker walker(assetPath);
    // A template's document is itself the root object, while a scene holds its roots in an
    // "objects" array; both start with an empty path.
    if (!isScene) {
        walker.Node(document, "");
        return;
    }
    if (auto objects = document.find("objects"); objects != document.end() && objects->is_array())
        for (const json& root : *objects) walker.Node(root, "");
}

}  // namespace QXTools
