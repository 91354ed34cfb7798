/*
 * Reads or writes one float inside an object, chosen by a field name given as text. Both entry
 * points pass a visitor to the object's Fields method, which offers it the fields by name and
 * reference, so a write lands directly in the object. The visitor records the value it finds, and
 * an empty record afterwards means nothing matched.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/core/FieldSkipper.h"

namespace Engine {

namespace {
// Visits every field and touches only the float (or colour/vector component) named.
// Names with a component suffix reach into compound values: "m_Color.a", "m_AnchoredPosition.x".
class OneFloat final : public FieldSkipper {
public:
    OneFloat(const std::string& name, std::optional<float> write) : m_Write(write) {
        // "m_Color.a" splits into name "m_Color" and part "a"; without a dot, substr(0, npos)
        // keeps the whole text and the part stays empty.
        auto dot = name.find('.');
        m_Name = name.substr(0, dot);
        if (dot != std::string::npos) m_Part = name.substr(dot + 1);
    }
    std::optional<float> found;

    void Value(const char* name, float& v) override {
        if (m_Part.empty() && m_Name == name) Touch(v);
    }
    void Value(const char* name, double& v) override {
        if (!m_Part.empty() || m_Name != name) return;
        // Touch takes a float reference, so the double goes through a float copy and back.
        float f = static_cast<float>(v);
        Touch(f);
        v = f;
    }
    void Value(const char* name, Vector2& v) override {
        if (m_Name == name) Part(v.x, v.y, nullptr, nullptr);
    }
    void Value(const char* name, Vector3& v) override {
        if (m_Name == name) Part(v.x, v.y, &v.z, nullptr);
    }
    void Value(const char* name, Vector4& v) override {
        if (m_Name == name) Part(v.x, v.y, &v.z, &v.w);
    }
    void Value(const char* name, Color& c) override {
        if (m_Name != name) return;
        if (m_Part == "r") Touch(c.r);
        else if (m_Part == "g") Touch(c.g);
        else if (m_Part == "b") Touch(c.b);
        else if (m_Part == "a") Touch(c.a);
    }

private:
    void Touch(float& v) {
        // The first match wins, and found holds the value from before any write.
        if (found) return;
        found = v;
        if (m_Write) v = *m_Write;
    }
    // A null z or w marks a component the vector lacks, so "z" on a Vector2 matches nothing and
    // Write returns false.
    void Part(float& x, float& y, float* z, float* w) {
        if (m_Part == "x") Touch(x);
        else if (m_Part == "y") Touch(y);
        else if (m_Part == "z" && z) Touch(*z);
        else if (m_Part == "w" && w) Touch(*w);
    }
    std::string m_Name, m_Part;
    std::optional<float> m_Write;
};
}  // namespace

std::optional<float> AnimatedProperty::Read(Object& target, const std::string& field) {
    OneFloat v(field, std::nullopt);
    target.Fields(v);
    return v.found;
}

bool AnimatedProperty::Write(Object& target, const std::string& field, float value) {
    OneFloat v(field, value);
    target.Fields(v);
    return v.found.has_value();
}

}  // namespace Engine
