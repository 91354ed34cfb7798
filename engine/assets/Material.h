#pragma once
// A material: a shader with float, colour and texture parameters and enabled keywords.
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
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

    struct TextureProperty {
        std::string name;
        Ref<Texture2D> value;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("value", value);
        }
    };

    // Queues at or below this are opaque geometry; above it, transparent (blended, back to front).
    static constexpr int kTransparentQueueStart = 2501;

    Material() = default;
    explicit Material(Ref<Shader> shader) : m_Shader(std::move(shader)) {}
    // A new material with the shader, parameters and keywords of `source`.
    static Ref<Material> CreateCopy(const Material& source);

    Ref<Shader> GetShader() const { return m_Shader; }
    void SetShader(Ref<Shader> shader) { m_Shader = std::move(shader); }
    // The queue as set; -1 means the shader's.
    int RenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }
    // The queue the material is drawn in: its own, else its shader's, else opaque geometry.
    int DrawnRenderQueue() const;
    bool IsTransparent() const { return DrawnRenderQueue() >= kTransparentQueueStart; }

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

    void SetTexture(const std::string& name, Ref<Texture2D> texture);
    // Null when the material has no such texture.
    Ref<Texture2D> GetTexture(const std::string& name) const;
    // The "_MainTex" texture.
    Ref<Texture2D> GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ref<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }
    // Whether the material sets this colour itself (not only its shader declaring it).
    bool SetsColor(const std::string& name) const;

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
    std::vector<TextureProperty> m_Textures;
    std::vector<std::string> m_Keywords;
    int m_RenderQueue = -1;
};

}  // namespace Engine
