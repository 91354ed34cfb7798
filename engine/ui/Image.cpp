/*
 * Builds the mesh of a sprite image in four ways: a plain quad, a bordered grid, a repeated middle
 * or a partial fill. OnPopulateMesh picks the path from the type, the sprite's borders and the
 * fill settings, and each path ends in AddUVQuad or in the triangle fan of AddRadial. Setters mark
 * the graphic dirty when a value changes, so the mesh is rebuilt later by the base class.
 * PixelsPerUnit links sprite pixels to canvas units and is shared by the preferred size, the
 * native size, the borders and the tile size.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

QX_REGISTER_TYPE(Image, MaskableGraphic)

namespace {
// The global object below runs this constructor during static initialisation, so the enum names
// are registered before main starts.
struct ImageEnumNames {
    ImageEnumNames() {
        auto& r = TypeRegistry::Get();
        r.RegisterEnum("Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
        r.RegisterEnum("Image.FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    }
} g_ImageEnumNames;

// Where a ray from `o` at `degrees` leaves the rectangle; `o` lies inside or on its edge.
Vector2 RayExit(Vector2 o, float degrees, Rect r) {
    float rad = degrees * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    const float tiny = 1e-6f;
    // In float, the cosine of 90 degrees comes out near -4e-8, not 0. From a point on the left
    // edge that would make tx zero and stop the ray where it starts.
    if (std::fabs(dx) < tiny) dx = 0;
    if (std::fabs(dy) < tiny) dy = 0;
    float tx = dx > 0 ? (r.xMax() - o.x) / dx : dx < 0 ? (r.xMin() - o.x) / dx : INFINITY;
    float ty = dy > 0 ? (r.yMax() - o.y) / dy : dy < 0 ? (r.yMin() - o.y) / dy : INFINITY;
    // The edge reached first ends the ray; a zero direction gives infinity and so leaves the
    // choice to the other axis.
    float t = std::max(0.0f, std::min(tx, ty));
    return {o.x + dx * t, o.y + dy * t};
}

float AngleOf(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg; }

// Angle travelled from `start` to `angle` going in direction `dir` (+1 counter-clockwise), in [0, 360).
float Travel(float start, float angle, float dir) {
    // fmod keeps the sign of its input, so negative results are lifted by a full turn. From 90 to
    // 0 clockwise is 90 degrees; from 0 to 90 clockwise is -90, returned as 270.
    float t = std::fmod(dir * (angle - start), 360.0f);
    return t < 0 ? t + 360.0f : t;
}
}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
    if (m_Sprite == sprite) return;
    m_Sprite = std::move(sprite);
    // A new sprite can change the preferred size, so the layout is marked as well as the mesh.
    SetAllDirty();
}
void Image::SetType(Type t) {
    if (m_Type == t) return;
    m_Type = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    if (m_PreserveAspect == v) return;
    m_PreserveAspect = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    if (m_FillCenter == v) return;
    m_FillCenter = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (m_FillMethod == m) return;
    m_FillMethod = m;
    // Origin numbers name different corners or edges for each method, so the old one is dropped.
    // Set the method first and the origin after it.
    m_FillOrigin = 0;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full image causes no rebuild.
    amount = Mathf::Clamp01(amount);
    if (m_FillAmount == amount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    if (m_FillClockwise == v) return;
    m_FillClockwise = v;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    if (m_FillOrigin == origin) return;
    m_FillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
    // The lower limit keeps this factor positive, since sizes are divided by the result of
    // PixelsPerUnit.
    m_PixelsPerUnitMultiplier = std::max(0.01f, v);
    SetAllDirty();
}

Vector2 Image::SpriteSize() const { return m_Sprite ? m_Sprite->GetRect().size() : Vector2{}; }

float Image::PixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 100;
    float spritePixels = m_Sprite ? m_Sprite->PixelsPerUnit() : 100;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2 at multiplier 1, so
    // 64 sprite pixels take 32 canvas units.
    return spritePixels / reference * m_PixelsPerUnitMultiplier;
}

float Image::PreferredWidth() const { return SpriteSize().x / PixelsPerUnit(); }
float Image::PreferredHeight() const { return SpriteSize().y / PixelsPerUnit(); }

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    Vector2 size = SpriteSize();
    // Without a sprite the size is zero and the rectangle is left as it is.
    if (!rt || size.x <= 0 || size.y <= 0) return;
    float ppu = PixelsPerUnit();
    // The anchors are joined first so that the size delta is the whole size, not an amount added
    // to the span between them.
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta({size.x / ppu, size.y / ppu});
    SetAllDirty();
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    Vector2 size = SpriteSize();
    if (!m_PreserveAspect || size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Shrink one axis to the sprite's aspect, keeping the pivot point fixed.
    Vector2 pivot = GetRectTransform()->GetPivot();
    float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    // A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height drops to
    // 50; with pivot y 0.5 the rectangle moves up by 25 and stays centred.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// `r` is the part to draw and `full` the area the whole sprite would cover. A partial fill
// therefore cuts the sprite instead of squeezing it: the left half of `full` shows the left half
// of the texture.
void Image::AddQuad(VertexHelper& vh, Rect r, Rect full) const {
    // Texture coordinates follow the point's place in the full rectangle across the sprite.
    Vector4 uvRect = m_Sprite ? m_Sprite->OuterUV() : Vector4{0, 0, 1, 1};
    auto uv = [&](float x, float y) {
        float tx = full.width != 0 ? (x - full.x) / full.width : 0, ty = full.height != 0 ? (y - full.y) / full.height : 0;
        return Vector2{uvRect.x + tx * (uvRect.z - uvRect.x), uvRect.y + ty * (uvRect.w - uvRect.y)};
    };
    AddUVQuad(vh, r, uv(r.xMin(), r.yMin()), uv(r.xMax(), r.yMax()));
}

void Image::AddUVQuad(VertexHelper& vh, Rect r, Vector2 uvMin, Vector2 uvMax) const {
    // Indices are offset by the vertices already present, so many quads can share one helper.
    int start = vh.CurrentVertCount();
    vh.AddVert({r.xMin(), r.yMin(), 0}, m_Color, {uvMin.x, uvMin.y});
    vh.AddVert({r.xMin(), r.yMax(), 0}, m_Color, {uvMin.x, uvMax.y});
    vh.AddVert({r.xMax(), r.yMax(), 0}, m_Color, {uvMax.x, uvMax.y});
    vh.AddVert({r.xMax(), r.yMin(), 0}, m_Color, {uvMax.x, uvMin.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Needs a sprite, as the pointer is used unchecked; the callers in OnPopulateMesh test it first.
// In the result x and z are the left and right borders, y and w the bottom and top.
Vector4 Image::AdjustedBorders(Rect r) const {
    // Borders in rectangle units; shrunk alike when the rectangle is smaller than both together.
    Vector4 b = m_Sprite->GetBorder();
    float ppu = PixelsPerUnit();
    if (ppu > 0) b = {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    auto fit = [](float& low, float& high, float size) {
        float sum = low + high;
        if (sum > size && sum > 0) {
            // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves no
            // middle but keeps them from overlapping.
            float k = size / sum;
            low *= k;
            high *= k;
        }
    };
    fit(b.x, b.z, std::fabs(r.width));
    fit(b.y, b.w, std::fabs(r.height));
    return b;
}

namespace {
// One column (or row) of a sliced or tiled image: where it lies and the texture span it shows.
struct Span {
    float from, to, uvFrom, uvTo;
    bool border;
};

// Splits [start, end] into the low border, the middle (stretched, or repeated every `tile`
// units with the last repeat cut short) and the high border.
std::vector<Span> Spans(float start, float end, float low, float high, float uvOuterLow, float uvInnerLow, float uvInnerHigh,
                        float uvOuterHigh, float tile) {
    constexpr int kMaxTiles = 256;
    std::vector<Span> out;
    float a = start + low, b = end - high;
    // A border of zero width adds no span, so no empty quads are made.
    if (low > 0) out.push_back({start, a, uvOuterLow, uvInnerLow, true});
    if (b > a) {
        if (tile <= 0) {
            out.push_back({a, b, uvInnerLow, uvInnerHigh, false});
        } else {
            // Widens very small tiles to bound the mesh size: a middle of 1000 units with a tile
            // of 1 uses tiles of about 3.9.
            tile = std::max(tile, (b - a) / kMaxTiles);
            // The small margin stops rounding error from adding a sliver of a tile at the end.
            for (float x = a; x < b - 1e-4f; x += tile) {
                float x1 = std::min(b, x + tile);
                // A middle of 100 with a tile of 40 gives spans of 40, 40 and 20, and the last
                // shows only half of the inner texture span.
                out.push_back({x, x1, uvInnerLow, uvInnerLow + (uvInnerHigh - uvInnerLow) * (x1 - x) / tile, false});
            }
        }
    }
    if (high > 0) out.push_back({b, end, uvInnerHigh, uvOuterHigh, true});
    return out;
}
}  // namespace

void Image::AddSlicedOrTiled(VertexHelper& vh, Rect r, bool tiled) const {
    Vector4 border = AdjustedBorders(r);
    Vector4 outer = m_Sprite->OuterUV(), inner = m_Sprite->InnerUV();
    float tileW = 0, tileH = 0;
    if (tiled) {
        // A repeat is the sprite's inner part at its native size.
        Vector4 b = m_Sprite->GetBorder();
        float ppu = PixelsPerUnit();
        // This uses the sprite's own borders, not the shrunk ones, so a small rectangle does not
        // alter the tile size.
        tileW = (m_Sprite->GetRect().width - b.x - b.z) / ppu;
        tileH = (m_Sprite->GetRect().height - b.y - b.w) / ppu;
        // If the borders leave no inner part on one axis, both axes fall back to stretching. The
        // negated test also catches NaN.
        if (!(tileW > 0) || !(tileH > 0)) tileW = tileH = 0;
    }
    auto columns = Spans(r.xMin(), r.xMax(), border.x, border.z, outer.x, inner.x, inner.z, outer.z, tileW);
    auto rows = Spans(r.yMin(), r.yMax(), border.y, border.w, outer.y, inner.y, inner.w, outer.w, tileH);
    for (const Span& row : rows)
        for (const Span& col : columns) {
            // A cell is the centre when neither its row nor its column is a border. With all four
            // borders on a sliced image, this leaves 8 of 9 quads.
            if (!m_FillCenter && !row.border && !col.border) continue;
            AddUVQuad(vh, Rect::MinMaxRect(col.from, row.from, col.to, row.to), {col.uvFrom, row.uvFrom}, {col.uvTo, row.uvTo});
        }
}

// Draws a triangle fan from `o` over an outline made of the start edge point, the corners passed
// by the sweep and the end edge point. For a square filled by half with Radial360, clockwise from
// the top, the outline is top middle, top right, bottom right and bottom middle: three triangles.
void Image::AddRadial(VertexHelper& vh, Rect r) const {
    // Centre of the sweep, the clockwise start angle and the angle a full fill spans.
    Vector2 o;
    float cwStart = 0, range = 360;
    if (m_FillMethod == FillMethod::Radial90) {
        range = 90;
        switch (m_FillOrigin) {
            case 1: o = {r.xMin(), r.yMax()}; cwStart = 0; break;     // top left
            case 2: o = {r.xMax(), r.yMax()}; cwStart = 270; break;   // top right
            case 3: o = {r.xMax(), r.yMin()}; cwStart = 180; break;   // bottom right
            default: o = {r.xMin(), r.yMin()}; cwStart = 90; break;   // bottom left
        }
    } else if (m_FillMethod == FillMethod::Radial180) {
        range = 180;
        switch (m_FillOrigin) {
            case 1: o = {r.xMin(), r.center().y}; cwStart = 90; break;   // left
            case 2: o = {r.center().x, r.yMax()}; cwStart = 0; break;    // top
            case 3: o = {r.xMax(), r.center().y}; cwStart = 270; break;  // right
            default: o = {r.center().x, r.yMin()}; cwStart = 180; break; // bottom
        }
    } else {
        o = r.center();
        switch (m_FillOrigin) {
            case 1: cwStart = 0; break;    // right
            case 2: cwStart = 90; break;   // top
            case 3: cwStart = 180; break;  // left
            default: cwStart = 270; break; // bottom
        }
    }
    float dir = m_FillClockwise ? -1.0f : 1.0f;
    // Counter-clockwise sweeps of a corner or an edge start from the other side.
    float start = m_FillClockwise || range == 360 ? cwStart : cwStart - range;
    float sweep = m_FillAmount * range;
    std::vector<Vector2> outline{RayExit(o, start, r)};
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
        // For Radial90 the centre is itself a corner; it has no angle from `o` and would only add
        // an empty triangle.
        if ((c - o).sqrMagnitude() < 1e-8f) continue;
        float t = Travel(start, AngleOf(o, c), dir);
        // Corners at either end of the sweep are left out, because RayExit already gives those
        // points.
        if (t > 1e-4f && t < sweep - 1e-4f) corners.emplace_back(t, c);
    }
    // The corners were tested in a fixed order, but the fan needs them in the order the sweep
    // meets them.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) outline.push_back(c.second);
    outline.push_back(RayExit(o, start + dir * sweep, r));

    Vector4 uvRect = m_Sprite ? m_Sprite->OuterUV() : Vector4{0, 0, 1, 1};
    auto uv = [&](Vector2 p) {
        float tx = r.width != 0 ? (p.x - r.x) / r.width : 0, ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vector2{uvRect.x + tx * (uvRect.z - uvRect.x), uvRect.y + ty * (uvRect.w - uvRect.y)};
    };
    int centre = vh.CurrentVertCount();
    vh.AddVert({o.x, o.y, 0}, m_Color, uv(o));
    for (Vector2 p : outline) vh.AddVert({p.x, p.y, 0}, m_Color, uv(p));
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

// Simple and filled images use DrawingRect, which honours the preserved aspect; the sliced and
// tiled grids take the full pixel-adjusted rectangle. A tiled image without a sprite falls back to
// one quad, and a sliced one without borders draws nothing when its centre is off.
void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = DrawingRect();
    if (m_Type != Type::Filled) {
        bool hasBorder = m_Sprite && m_Sprite->GetBorder() != Vector4{};
        if (m_Type == Type::Tiled && m_Sprite) AddSlicedOrTiled(vh, GetPixelAdjustedRect(), true);
        else if (m_Type == Type::Sliced && hasBorder) AddSlicedOrTiled(vh, GetPixelAdjustedRect(), false);
        // Without sprite borders a sliced image covers the rectangle like a simple one.
        else if (m_Type != Type::Sliced || m_FillCenter) AddQuad(vh, r, r);
        return;
    }
    // A nearly empty fill leaves the mesh empty rather than making slivers.
    if (m_FillAmount <= 0.001f) return;
    switch (m_FillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r;
            part.width = r.width * m_FillAmount;
            // With a width of 100 and a fill of 0.3, the part runs from 70 to 100 and shows the
            // right 30 percent of the sprite.
            if (m_FillOrigin == static_cast<int>(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
            AddQuad(vh, part, r);
            break;
        }
        case FillMethod::Vertical: {
            Rect part = r;
            part.height = r.height * m_FillAmount;
            if (m_FillOrigin == static_cast<int>(OriginVertical::Top)) part.y = r.yMax() - part.height;
            AddQuad(vh, part, r);
            break;
        }
        default:
            // A full sweep is the whole rectangle; as a Radial360 fan its start and end would meet
            // at one point, so a quad is used.
            if (m_FillAmount >= 1) AddQuad(vh, r, r);
            else AddRadial(vh, r);
            break;
    }
}

void Image::Fields(FieldVisitor& v) {
    // Members are visited directly, so a fill method set this way does not reset the fill origin
    // as SetFillMethod does.
    MaskableGraphic::Fields(v);
    v.Field("m_Sprite", m_Sprite);
    v.Field("m_Type", m_Type);
    v.Field("m_PreserveAspect", m_PreserveAspect);
    v.Field("m_FillCenter", m_FillCenter);
    v.Field("m_FillMethod", m_FillMethod);
    v.Field("m_FillAmount", m_FillAmount);
    v.Field("m_FillClockwise", m_FillClockwise);
    v.Field("m_FillOrigin", m_FillOrigin);
    v.Field("m_UseSpriteMesh", m_UseSpriteMesh);
    v.Field("m_PixelsPerUnitMultiplier", m_PixelsPerUnitMultiplier);
}

}  // namespace Engine
