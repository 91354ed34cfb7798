#pragma once
// A shader: its name (as materials and Find know it), its property names, and the
// engine-wide property identifiers and global values that every material sees.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Shader : public Object {
    QX_OBJECT("Shader")
public:
    const std::string& ShaderName() const { return m_ShaderName; }
    void SetShaderName(std::string name) { m_ShaderName = std::move(name); }
    const std::vector<std::string>& PropertyNames() const { return m_Properties; }
    void SetPropertyNames(std::vector<std::string> names) { m_Properties = std::move(names); }
    const std::string& Source() const { return m_Source; }
    // The queue its materials draw in unless they set one: 2000 opaque geometry, 3000 transparent.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    int RenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }
    bool HasProperty(const std::string& name) const;
    void Fields(FieldVisitor& v) override;

    // A live shader with this shader name, or null.
    static Ref<Shader> Find(const std::string& shaderName);

    // The same name always gives the same identifier within a process.
    static int PropertyToID(const std::string& name);
    // The name of an identifier, empty when unknown.
    static std::string IDToName(int id);

    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(const std::string& name);
    static float GetGlobalFloat(int id);
    static void SetGlobalColor(const std::string& name, Color value);
    static Color GetGlobalColor(const std::string& name);
    static void SetGlobalVector(const std::string& name, Vector4 value);
    static Vector4 GetGlobalVector(const std::string& name);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    // Forgets every global value and keyword (player restart).
    static void ResetGlobals();

private:
    std::string m_ShaderName;
    std::vector<std::string> m_Properties;
    std::string m_Source;
    int m_RenderQueue = kGeometryQueue;
};

}  // namespace Engine
