/*
 * Declares two visitors that carry fields between C++ objects and JSON, with ReadFields and
 * WriteFields as the entry points. A caller that needs links between objects fills a
 * JsonRefContext first: localObjects before reading, localIds before writing. Without one, the
 * writer identifies objects by instance id, and that is the one form of object the reader can
 * resolve. Nested records and list elements share the context of the outer visitor.
 */
#pragma once
// Reading and writing an object's serialised fields as JSON.
//   vectors [x,y(,z,w)], colours [r,g,b,a], rectangles [x,y,w,h], enums by member name,
//   references {"ref": localId} | {"asset": name, "type": T} | {"iid": instanceId} | null.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <unordered_map>

namespace Engine {

// Maps one document's ids to objects, in opposite directions for reading and writing. The visitors
// borrow it by pointer, so it must outlive them.
struct JsonRefContext {
    std::unordered_map<long long, Ref<Object>> localObjects;           // reading: ids of the document
    std::unordered_map<const Object*, long long> localIds;             // writing: objects inside the tree
    // Called with an empty type when the reference names none. Left unset, asset references count
    // as unresolved.
    std::function<Ref<Object>(const std::string& name, const std::string& type)> resolveAsset;
    // Entries read "name: message" and are appended, so a context used for several reads collects
    // the messages of them all.
    std::vector<std::string> errors;
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& node, JsonRefContext* refs) : m_Node(node), m_Refs(refs) {}

    void Value(const char* name, bool& v) override;
    void Value(const char* name, int32_t& v) override;
    void Value(const char* name, int64_t& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, Vector2& v) override;
    void Value(const char* name, Vector3& v) override;
    void Value(const char* name, Vector4& v) override;
    void Value(const char* name, Color& v) override;
    void Value(const char* name, Rect& v) override;
    void Enum(const char* name, int32_t& v, const std::string& enumType) override;
    void ObjectRef(const char* name, ObjectSlot& slot) override;
    void List(const char* name, ListSlot& slot) override;
    void Record(const char* name, const std::function<void(FieldVisitor&)>& fields) override;

private:
    const nlohmann::json* Find(const char* name) const;
    void Error(const char* name, const std::string& what);
    // Held by reference: the JSON must outlive the reader, so don't construct one from a temporary
    // that ends before the visit.
    const nlohmann::json& m_Node;
    JsonRefContext* m_Refs;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(JsonRefContext* refs) : m_Refs(refs) {}
    nlohmann::json& Result() { return m_Out; }

    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int32_t& v) override { Put(name, v); }
    void Value(const char* name, int64_t& v) override { Put(name, v); }
    void Value(const char* name, float& v) override { Put(name, v); }
    void Value(const char* name, double& v) override { Put(name, v); }
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Value(const char* name, Vector3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
    void Value(const char* name, Vector4& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
    void Value(const char* name, Color& v) override { Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
    void Value(const char* name, Rect& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.width, v.height})); }
    void Enum(const char* name, int32_t& v, const std::string& enumType) override;
    void ObjectRef(const char* name, ObjectSlot& slot) override;
    void List(const char* name, ListSlot& slot) override;
    void Record(const char* name, const std::function<void(FieldVisitor&)>& fields) override;

private:
    void Put(const char* name, nlohmann::json value);
    // Starts as an empty object so that an object or record without fields is written as {} and
    // not as null.
    nlohmann::json m_Out = nlohmann::json::object();
    JsonRefContext* m_Refs;
};

// Fills an object's fields from a JSON object; unknown names are ignored.
void ReadFields(Object& object, const nlohmann::json& fields, JsonRefContext* refs = nullptr);
// The object is taken non-const because Fields() serves both directions; the writer itself leaves
// the values as they are.
nlohmann::json WriteFields(Object& object, JsonRefContext* refs = nullptr);

}  // namespace Engine
