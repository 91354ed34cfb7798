/*
 * Lets a class list its serialised fields once in Fields(), while the visitor handed in decides
 * whether they are read or written. Field() sorts a field by its static type at compile time and
 * passes it to one of the virtual calls. References and lists go through ObjectSlot and ListSlot,
 * and nested structs through Record, so a visitor needs none of their C++ types. The slots refer
 * to the field itself, so they are valid only during the visit.
 */
#pragma once
// One visitor over an object's serialised fields serves loading from JSON,
// saving, copying for Instantiate and calls by name.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;
class FieldVisitor;

// A reference field seen without its static type.
struct ObjectSlot {
    std::function<Ref<Object>()> get;
    std::function<bool(const Ref<Object>&)> set;  // false when the object has the wrong type
};

// A list field seen without its element type.
struct ListSlot {
    std::function<size_t()> size;
    std::function<void(size_t)> resize;
    std::function<void(size_t, FieldVisitor&)> element;  // visits element i as a field named ""
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int32_t& v) = 0;
    virtual void Value(const char* name, int64_t& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, Vector2& v) = 0;
    virtual void Value(const char* name, Vector3& v) = 0;
    virtual void Value(const char* name, Vector4& v) = 0;
    virtual void Value(const char* name, Color& v) = 0;
    virtual void Value(const char* name, Rect& v) = 0;
    virtual void Enum(const char* name, int32_t& v, const std::string& enumType) = 0;
    virtual void ObjectRef(const char* name, ObjectSlot& slot) = 0;
    virtual void List(const char* name, ListSlot& slot) = 0;
    virtual void Record(const char* name, const std::function<void(FieldVisitor&)>& fields) = 0;

    // Typed front door used by Fields() implementations.
    template <class T>
    void Field(const char* name, T& v) {
        // An enum travels as an int32_t copy that is assigned back after the call, so a visitor
        // that leaves i alone leaves the field unchanged.
        if constexpr (std::is_enum_v<T>) {
            int32_t i = static_cast<int32_t>(v);
            Enum(name, i, EnumTypeName<T>());
            v = static_cast<T>(i);
        } else if constexpr (IsRef<T>::value) {
            using E = typename IsRef<T>::element;
            ObjectSlot slot{[&v] { return Ref<Object>(v); },
                            [&v](const Ref<Object>& o) {
                                // Null clears the field, while an object of another type is
                                // refused and the field keeps its old reference.
                                if (!o) { v = nullptr; return true; }
                                auto t = RefCast<E>(o);
                                if (!t) return false;
                                v = t;
                                return true;
                            }};
            ObjectRef(name, slot);
        } else if constexpr (IsVector<T>::value) {
            ListSlot slot{[&v] { return v.size(); }, [&v](size_t n) { v.resize(n); },
                          [&v](size_t i, FieldVisitor& fv) { ElementField(fv, v, i); }};
            List(name, slot);
        } else if constexpr (HasFields<T>::value) {
            Record(name, [&v](FieldVisitor& fv) { v.Fields(fv); });
        } else {
            // Value takes non-const references, so a type without an exact overload, such as
            // uint32_t, fails to compile here.
            Value(name, v);
        }
    }

    template <class E>
    static std::string EnumTypeName();

private:
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type { using element = T; };
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    // True for a type whose Fields can be called with a FieldVisitor&; Field then visits it as a
    // nested record.
    template <class T, class = void>
    struct HasFields : std::false_type {};
    template <class T>
    struct HasFields<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<FieldVisitor&>()))>> : std::true_type {};

    template <class V>
    static void ElementField(FieldVisitor& fv, V& v, size_t i) {
        // std::vector<bool> yields a proxy instead of a bool&, so the element is copied out,
        // visited and stored back.
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool b = v[i];
            fv.Field("", b);
            v[i] = b;
        } else {
            fv.Field("", v[i]);
        }
    }
};

// Enumerations register a name for themselves with QX_ENUM_NAME; members go to the TypeRegistry.
template <class E>
struct EnumName {
    static constexpr const char* value = "";
};
template <class E>
std::string FieldVisitor::EnumTypeName() { return EnumName<E>::value; }

}  // namespace Engine

// Use it at global scope with a qualified type, before Field is first used on that enum, because a
// specialisation must precede its first use.
#define QX_ENUM_NAME(EnumType, Text)                  \
    template <>                                       \
    struct Engine::EnumName<EnumType> {               \
        static constexpr const char* value = Text;    \
    };
