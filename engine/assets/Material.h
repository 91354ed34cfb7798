#pragma once
// A material: a shader with float and colour parameters and enabled keywords.
#include "engine/assets/Shader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class Material : public Object {
    QX_OBJECT("Material")
public:
    struct FloatProperty {
        std::string name;
        float value = 0;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("value", value);
        }
    };
    struct ColorProperty {
        std::string name;
        Color value;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("value", value);
        }
    };

    Material() = default;
    explicit Material(Ref<Shader> shader) : m_Shader(std::move(shader)) {}
    // A new material with the shader, parameters and keywords of `source`.
    static Ref<Material> CreateCopy(const Material& source);

    Ref<Shader> GetShader() const { return m_Shader; }
    void SetShader(Ref<Shader> shader) { m_Shader = std::move(shader); }
    int RenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    // A parameter the material sets or its shader declares.
    bool HasProperty(const std::string& name) const;
    bool HasProperty(int id) const { return HasProperty(Shader::IDToName(id)); }
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value) { SetFloat(Shader::IDToName(id), value); }
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const { return GetFloat(Shader::IDToName(id)); }
    void SetColor(const std::string& name, Color value);
    void SetColor(int id, Color value) { SetColor(Shader::IDToName(id), value); }
    Color GetColor(const std::string& name) const;
    Color GetColor(int id) const { return GetColor(Shader::IDToName(id)); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& ShaderKeywords() const { return m_Keywords; }
    void CopyPropertiesFromMaterial(const Material& other);

    void Fields(FieldVisitor& v) override;

private:
    Ref<Shader> m_Shader;
    std::vector<FloatProperty> m_Floats;
    std::vector<ColorProperty> m_Colors;
    std::vector<std::string> m_Keywords;
    int m_RenderQueue = -1;
};

}  // namespace Engine
