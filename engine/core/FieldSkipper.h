#pragma once
// A field visitor that passes over every field: visitors that look for one field derive
// from it and override only the hooks of that field's kind.
#include "engine/core/FieldVisitor.h"

namespace Engine {

class FieldSkipper : public FieldVisitor {
public:
    void Value(const char*, bool&) override {}
    void Value(const char*, int32_t&) override {}
    void Value(const char*, int64_t&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, Vector2&) override {}
    void Value(const char*, Vector3&) override {}
    void Value(const char*, Vector4&) override {}
    void Value(const char*, Color&) override {}
    void Value(const char*, Rect&) override {}
    void Enum(const char*, int32_t&, const std::string&) override {}
    void ObjectRef(const char*, ObjectSlot&) override {}
    void List(const char*, ListSlot&) override {}
    void Record(const char*, const std::function<void(FieldVisitor&)>&) override {}
};

}  // namespace Engine
