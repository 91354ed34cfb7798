/*
 * Moves an object's fields to and from JSON by handing a reader or a writer to its Fields(). The
 * reader looks up a field by name and leaves it at its present value when the name is missing or
 * the JSON has an unsuitable type, so defaults survive a partial document. Nested records and list
 * elements get a visitor of their own over the inner node, sharing the same JsonRefContext. Failed
 * references and unknown enum names go to its error list, and reading carries on.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

namespace {
// Numbers from outside documents may be anything; out-of-range values clamp instead of
// overflowing the conversion.
template <class I>
I ClampedInteger(const json& j) {
    // The parser stores non-negative integers as unsigned, and one above the int64_t range would
    // turn negative if read as signed, so that case is compared first. For int32_t, 3000000000
    // becomes 2147483647.
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max() : static_cast<I>(u);
        }
        auto v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
        if (v > static_cast<int64_t>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
        return static_cast<I>(v);
    }
    double d = j.get<double>();
    // NaN would slip past both comparisons below and reach the cast, so it becomes 0. The upper
    // test is >= because the int64_t maximum rounds up as a double to a value the cast can't hold.
    // A fraction is cut: 2.9 gives 2.
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(d);
}
float ClampedFloat(const json& j) {
    double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(d > kMax ? kMax : (d < -kMax ? -kMax : d));
}
// Takes element i when it is a number, else the fallback: reading [5] into a Vector2 of (1, 2)
// gives (5, 2).
float F(const json& j, size_t i, float fallback) { return j.is_array() && j.size() > i && j[i].is_number() ? ClampedFloat(j[i]) : fallback; }
}  // namespace

const json* JsonFieldReader::Find(const char* name) const {
    // List elements have no name, so an unnamed lookup means the node itself, whether or not it is
    // an object.
    if (!name || !*name) return &m_Node;
    if (!m_Node.is_object()) return nullptr;
    auto it = m_Node.find(name);
    return it == m_Node.end() ? nullptr : &*it;
}

void JsonFieldReader::Error(const char* name, const std::string& what) {
    // Messages are kept only when a context was passed in.
    if (m_Refs) m_Refs->errors.push_back(std::string(name ? name : "") + ": " + what);
}

void JsonFieldReader::Value(const char* name, bool& v) {
    if (auto* j = Find(name)) {
        if (j->is_boolean()) v = j->get<bool>();
        else if (j->is_number()) v = j->get<double>() != 0;
    }
}
void JsonFieldReader::Value(const char* name, int32_t& v) {
    if (auto* j = Find(name); j && j->is_number()) v = ClampedInteger<int32_t>(*j);
}
void JsonFieldReader::Value(const char* name, int64_t& v) {
    if (auto* j = Find(name); j && j->is_number()) v = ClampedInteger<int64_t>(*j);
}
void JsonFieldReader::Value(const char* name, float& v) {
    if (auto* j = Find(name); j && j->is_number()) v = ClampedFloat(*j);
}
void JsonFieldReader::Value(const char* name, double& v) {
    if (auto* j = Find(name); j && j->is_number()) v = j->get<double>();
}
void JsonFieldReader::Value(const char* name, std::string& v) {
    if (auto* j = Find(name)) {
        if (j->is_string()) v = j->get<std::string>();
        else if (j->is_null()) v.clear();
    }
}
void JsonFieldReader::Value(const char* name, Vector2& v) {
    if (auto* j = Find(name); j && j->is_array()) v = {F(*j, 0, v.x), F(*j, 1, v.y)};
}
void JsonFieldReader::Value(const char* name, Vector3& v) {
    if (auto* j = Find(name); j && j->is_array()) v = {F(*j, 0, v.x), F(*j, 1, v.y), F(*j, 2, v.z)};
}
void JsonFieldReader::Value(const char* name, Vector4& v) {
    if (auto* j = Find(name); j && j->is_array()) v = {F(*j, 0, v.x), F(*j, 1, v.y), F(*j, 2, v.z), F(*j, 3, v.w)};
}
void JsonFieldReader::Value(const char* name, Color& v) {
    // A missing alpha becomes 1 instead of keeping the old one, so [1, 0, 0] is opaque red.
    if (auto* j = Find(name); j && j->is_array()) v = {F(*j, 0, v.r), F(*j, 1, v.g), F(*j, 2, v.b), F(*j, 3, 1.0f)};
}
void JsonFieldReader::Value(const char* name, Rect& v) {
    if (auto* j = Find(name); j && j->is_array()) v = {F(*j, 0, v.x), F(*j, 1, v.y), F(*j, 2, v.width), F(*j, 3, v.height)};
}

void JsonFieldReader::Enum(const char* name, int32_t& v, const std::string& enumType) {
    auto* j = Find(name);
    if (!j) return;
    if (j->is_number()) {
        v = ClampedInteger<int32_t>(*j);
    } else if (j->is_string()) {
        if (auto value = TypeRegistry::Get().EnumValue(enumType, j->get<std::string>())) v = *value;
        else Error(name, "unknown member " + j->get<std::string>() + " of " + enumType);
    }
}

void JsonFieldReader::ObjectRef(const char* name, ObjectSlot& slot) {
    auto* j = Find(name);
    if (!j) return;
    Ref<Object> target;
    if (j->is_null()) {
        // An explicit null clears the reference, unlike a missing name, which leaves it as it was.
        slot.set(nullptr);
        return;
    }
    if (j->is_object()) {
        // The forms are tried in this order. A local id that isn't in the table doesn't fall
        // through to the others but ends as an unresolved reference.
        if (auto r = j->find("ref"); r != j->end() && r->is_number_integer() && m_Refs) {
            auto it = m_Refs->localObjects.find(r->get<long long>());
            if (it != m_Refs->localObjects.end()) target = it->second;
        } else if (auto a = j->find("asset"); a != j->end() && a->is_string() && m_Refs && m_Refs->resolveAsset) {
            auto type = j->find("type");
            target = m_Refs->resolveAsset(a->get<std::string>(), type != j->end() && type->is_string() ? type->get<std::string>() : std::string());
        } else if (auto i = j->find("iid"); i != j->end() && i->is_number_integer()) {
            target = Ref<Object>(ObjectRegistry::Get().Find(ClampedInteger<int>(*i)));
        }
    }
    if (!target) {
        Error(name, "unresolved reference " + j->dump());
        return;
    }
    if (!slot.set(target)) Error(name, "reference of the wrong type");
}

void JsonFieldReader::List(const char* name, ListSlot& slot) {
    auto* j = Find(name);
    if (!j || !j->is_array()) return;
    // Elements that already exist survive the resize, so a partial record in the array updates the
    // old element; surplus ones are dropped.
    slot.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader element((*j)[i], m_Refs);
        slot.element(i, element);
    }
}

void JsonFieldReader::Record(const char* name, const std::function<void(FieldVisitor&)>& fields) {
    auto* j = Find(name);
    if (!j || !j->is_object()) return;
    JsonFieldReader inner(*j, m_Refs);
    fields(inner);
}

void JsonFieldWriter::Put(const char* name, json value) {
    if (!name || !*name) m_Out = std::move(value);
    else m_Out[name] = std::move(value);
}

void JsonFieldWriter::Enum(const char* name, int32_t& v, const std::string& enumType) {
    // Enums without members in the registry are written as numbers, which the reader accepts as
    // well.
    if (!enumType.empty() && TypeRegistry::Get().EnumMembers(enumType)) Put(name, TypeRegistry::Get().EnumMemberName(enumType, v));
    else Put(name, v);
}

void JsonFieldWriter::ObjectRef(const char* name, ObjectSlot& slot) {
    Ref<Object> o = slot.get();
    if (!o) {
        Put(name, nullptr);
        return;
    }
    if (m_Refs) {
        // An object inside the tree gets its document id; another one falls back to its instance
        // id, which the reader looks up in the ObjectRegistry.
        auto it = m_Refs->localIds.find(o.Get());
        if (it != m_Refs->localIds.end()) {
            Put(name, json{{"ref", it->second}});
            return;
        }
    }
    Put(name, json{{"iid", o->GetInstanceID()}});
}

void JsonFieldWriter::List(const char* name, ListSlot& slot) {
    json arr = json::array();
    for (size_t i = 0; i < slot.size(); ++i) {
        JsonFieldWriter element(m_Refs);
        // An unnamed Put replaces the whole output, so an int element yields 7 rather than an
        // object around it; null remains if nothing is written.
        element.m_Out = nullptr;
        slot.element(i, element);
        arr.push_back(std::move(element.m_Out));
    }
    Put(name, std::move(arr));
}

void JsonFieldWriter::Record(const char* name, const std::function<void(FieldVisitor&)>& fields) {
    JsonFieldWriter inner(m_Refs);
    fields(inner);
    Put(name, std::move(inner.m_Out));
}

void ReadFields(Object& object, const json& fields, JsonRefContext* refs) {
    JsonFieldReader reader(fields, refs);
    object.Fields(reader);
}

json WriteFields(Object& object, JsonRefContext* refs) {
    JsonFieldWriter writer(refs);
    object.Fields(writer);
    // Result() returns a reference, so without the move the whole document would be copied out of
    // a writer about to be destroyed.
    return std::move(writer.Result());
}

}  // namespace Engine
