#pragma once
// Image: draws a sprite (or plain colour) over its rectangle. A sliced image keeps the
// sprite's border unscaled and stretches the rest; a tiled one repeats the inside at
// the sprite's native size (borders as sliced). A filled image draws
// only the share fillAmount of it: a horizontal or vertical cut from the origin
// edge, or a radial sweep around a corner (90), an edge's middle (180) or the
// centre (360), clockwise or not.
#include "engine/assets/Sprite.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/PreferredSizeElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine {

class Image : public MaskableGraphic, public PreferredSizeElement {
    QX_OBJECT("Image")
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // Null for a plain colour.
    Ref<Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(Ref<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type t);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v);
    bool GetFillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool v);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool v);
    // One of the origin enumerations above, by fill method.
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    float GetPixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v);

    // Pixel size of the sprite and its pixels per unit, zero without one.
    Vector2 SpriteSize() const;
    float PixelsPerUnit() const;
    void SetNativeSize() override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    void AddQuad(VertexHelper& vh, Rect r, Rect full) const;
    void AddUVQuad(VertexHelper& vh, Rect r, Vector2 uvMin, Vector2 uvMax) const;
    Vector4 AdjustedBorders(Rect r) const;
    void AddSlicedOrTiled(VertexHelper& vh, Rect r, bool tiled) const;
    void AddRadial(VertexHelper& vh, Rect r) const;

    Ref<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    bool m_UseSpriteMesh = false;
    float m_PixelsPerUnitMultiplier = 1;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::Image::Type, "Image.Type")
QX_ENUM_NAME(Engine::Image::FillMethod, "Image.FillMethod")
