#pragma once
// What a text layout needs: font, size, style, alignment, wrapping and the
// rectangle (extents and pivot) to lay out in.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine {

class Font;

enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    const Font* font = nullptr;  // null: the default font
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    // Where the text leaves the rectangle it ends with "\u2026" (lines cut below, too-wide lines cut at the right).
    bool ellipsis = false;

    bool operator==(const TextGenerationSettings& o) const {
        return font == o.font && color == o.color && fontSize == o.fontSize && lineSpacing == o.lineSpacing && richText == o.richText &&
               scaleFactor == o.scaleFactor && fontStyle == o.fontStyle && textAnchor == o.textAnchor &&
               alignByGeometry == o.alignByGeometry && resizeTextForBestFit == o.resizeTextForBestFit &&
               resizeTextMinSize == o.resizeTextMinSize && resizeTextMaxSize == o.resizeTextMaxSize &&
               verticalOverflow == o.verticalOverflow && horizontalOverflow == o.horizontalOverflow &&
               generationExtents.x == o.generationExtents.x && generationExtents.y == o.generationExtents.y && pivot.x == o.pivot.x &&
               pivot.y == o.pivot.y && ellipsis == o.ellipsis;
    }
};

}  // namespace Engine

QX_ENUM_NAME(Engine::TextAnchor, "TextAnchor")
QX_ENUM_NAME(Engine::FontStyle, "FontStyle")
QX_ENUM_NAME(Engine::HorizontalWrapMode, "HorizontalWrapMode")
QX_ENUM_NAME(Engine::VerticalWrapMode, "VerticalWrapMode")
