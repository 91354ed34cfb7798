#pragma once
// Per-renderer overrides of material parameters: a renderer draws its materials
// with these floats and colours in place of theirs, without a material copy.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetFloat(int nameID, float value);
    void SetFloat(const std::string& name, float value);
    void SetColor(int nameID, Color value);
    void SetColor(const std::string& name, Color value);
    // 0 (or clear black) when the block does not set the parameter.
    float GetFloat(int nameID) const;
    Color GetColor(int nameID) const;
    bool HasFloat(int nameID) const { return FindFloat(nameID) != nullptr; }
    bool HasColor(int nameID) const { return FindColor(nameID) != nullptr; }
    bool IsEmpty() const { return m_Floats.empty() && m_Colors.empty(); }
    void Clear();

    struct FloatEntry {
        int nameID;
        float value;
    };
    struct ColorEntry {
        int nameID;
        Color value;
    };
    const std::vector<FloatEntry>& Floats() const { return m_Floats; }
    const std::vector<ColorEntry>& Colors() const { return m_Colors; }

private:
    const FloatEntry* FindFloat(int nameID) const;
    const ColorEntry* FindColor(int nameID) const;
    std::vector<FloatEntry> m_Floats;
    std::vector<ColorEntry> m_Colors;
};

}  // namespace Engine
