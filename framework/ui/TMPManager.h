#pragma once
// A scene-wide cache of text-mesh font materials. Every outline and drop shadow of
// a text-mesh text lives on its material, so a material per text would break every
// batch; texts whose outline and shadow are close enough share one material.
#include "engine/assets/Material.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/MeshFontAsset.h"

#include <map>
#include <vector>

namespace QXGame {

class TMPManager : public Engine::ScriptComponent {
    QX_OBJECT("TMPManager")
public:
    static const int PropID_OutlineWidth;
    static const int PropID_OutlineColor;
    static const int PropID_UnderlayOffsetX;
    static const int PropID_UnderlayOffsetY;
    static const int PropID_UnderlayColor;
    static const int PropID_FaceDilate;

    // The manager of the scene, or null.
    static TMPManager* instance();

    // The materials made per font asset, by the font's instance id.
    std::map<int, std::vector<Engine::Ref<Engine::Material>>> fontMats;
    float outlineWidthAccuracy = 0.05f;
    float shadowDistanceAccuracy = 0.05f;
    float outlineColorAccuracy = 0.05f;
    float shadowColorAccuracy = 0.05f;

    // A material of the font with this outline and shadow: a cached one that is close
    // enough, else a new copy of the font's material. Null without a font material.
    Engine::Ref<Engine::Material> GetMaterial(const Engine::Ref<Engine::MeshFontAsset>& font, Engine::Color outlineColor, float outlineWidth,
                                              Engine::Color shadowColor, float shadowDistanceX, float shadowDistanceY);
    // Writes the outline and underlay properties and their keywords.
    static void SetMaterialParams(Engine::Material& targetMat, Engine::Color outlineColor, float outlineWidth, Engine::Color shadowColor,
                                  float shadowDistanceX, float shadowDistanceY);
    // Every channel differs by at most accuracy.
    static bool EqualsColor(Engine::Color color1, Engine::Color color2, float accuracy);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Matches(const Engine::Material& mat, const Engine::Material& fontMat, Engine::Color outlineColor, float outlineWidth,
                 Engine::Color shadowColor, float shadowDistanceX, float shadowDistanceY) const;

    static inline TMPManager* s_Instance = nullptr;
};

}  // namespace QXGame
