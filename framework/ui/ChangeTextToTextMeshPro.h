#pragma once
// Converts, on demand, every plain UI text under its object into a text-mesh text
// with the same content and look: alignment mapped, the outline and shadow effects
// replaced by a prepared material chosen by outline thickness.
#include "engine/assets/Material.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/MeshFontAsset.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Text.h"

#include <map>
#include <string>
#include <vector>

namespace QXGame {

class ChangeTextToTextMeshPro : public Engine::ScriptComponent {
    QX_OBJECT("ChangeTextToTextMeshPro")
public:
    // What is carried over from a plain text.
    struct TextProperty {
        std::string text;
        int fontSize = 14;
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
        float lineSpacing = 1;
        bool supportRichText = true;
        Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;
        Engine::HorizontalWrapMode horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
        Engine::VerticalWrapMode verticalOverflow = Engine::VerticalWrapMode::Truncate;
        bool resizeTextForBestFit = false;
        Engine::Color color = Engine::Color::white();
        bool raycastTarget = true;
        int outlineWidth = 0;
        Engine::Color outlineColor = Engine::Color::white();
        Engine::Color shadowColor = Engine::Color::white();
        Engine::Vector2 shadowDistance{0, 0};
        Engine::Vector2 size{0, 0};
        int resizeTextMaxSize = 40;
        int resizeTextMinSize = 10;
    };

    ChangeTextToTextMeshPro();

    Engine::Ref<Engine::MeshFontAsset> fontAsset;
    // Parallel lists: index j is the material for outline thickness step j, without and with a shadow.
    std::vector<Engine::Ref<Engine::Material>> materials;
    std::vector<Engine::Ref<Engine::Material>> shadowMaterials;
    std::map<Engine::TextAnchor, int> TextAnchor2Mesh;

    void Change();
    // The plain text's properties and those of the outline and shadow effects on its object.
    static TextProperty ReadProperty(const Engine::Text& text);
    // The index into the material lists for an outline of this width on a text of this size.
    static size_t MaterialIndex(size_t count, int outlineWidth, int fontSize);

    void Fields(Engine::FieldVisitor& v) override;

private:
    void Convert(const Engine::Ref<Engine::Text>& text);
};

}  // namespace QXGame
