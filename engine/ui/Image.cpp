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
    if (std::fabs(dx) < tiny) dx = 0;
    if (std::fabs(dy) < tiny) dy = 0;
    float tx = dx > 0 ? (r.xMax() - o.x) / dx : dx < 0 ? (r.xMin() - o.x) / dx : INFINITY;
    float ty = dy > 0 ? (r.yMax() - o.y) / dy : dy < 0 ? (r.yMin() - o.y) / dy : INFINITY;
    float t = std::max(0.0f, std::min(tx, ty));
    return {o.x + dx * t, o.y + dy * t};
}

float AngleOf(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg; }

// Angle travelled from `start` to `angle` going in direction `dir` (+1 counter-clockwise), in [0, 360).
float Travel(float start, float angle, float dir) {
    float t = std::fmod(dir * (angle - start), 360.0f);
    return t < 0 ? t + 360.0f : t;
}
}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
    if (m_Sprite == sprite) return;
    m_Sprite = std::move(sprite);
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
    m_FillOrigin = 0;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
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
    m_PixelsPerUnitMultiplier = std::max(0.01f, v);
    SetAllDirty();
}

Vector2 Image::SpriteSize() const { return m_Sprite ? m_Sprite->GetRect().size() : Vector2{}; }

float Image::PixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 100;
    float spritePixels = m_Sprite ? m_Sprite->PixelsPerUnit() : 100;
    return spritePixels / reference * m_PixelsPerUnitMultiplier;
}

float Image::PreferredWidth() const { return SpriteSize().x / PixelsPerUnit(); }
float Image::PreferredHeight() const { return SpriteSize().y / PixelsPerUnit(); }

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    Vector2 size = SpriteSize();
    if (!rt || size.x <= 0 || size.y <= 0) return;
    float ppu = PixelsPerUnit();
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

void Image::AddQuad(VertexHelper& vh, Rect r, Rect full) const {
    auto uv = [&](float x, float y) {
        return Vector2{full.width != 0 ? (x - full.x) / full.width : 0, full.height != 0 ? (y - full.y) / full.height : 0};
    };
    int start = vh.CurrentVertCount();
    vh.AddVert({r.xMin(), r.yMin(), 0}, m_Color, uv(r.xMin(), r.yMin()));
    vh.AddVert({r.xMin(), r.yMax(), 0}, m_Color, uv(r.xMin(), r.yMax()));
    vh.AddVert({r.xMax(), r.yMax(), 0}, m_Color, uv(r.xMax(), r.yMax()));
    vh.AddVert({r.xMax(), r.yMin(), 0}, m_Color, uv(r.xMax(), r.yMin()));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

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
        if ((c - o).sqrMagnitude() < 1e-8f) continue;
        float t = Travel(start, AngleOf(o, c), dir);
        if (t > 1e-4f && t < sweep - 1e-4f) corners.emplace_back(t, c);
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) outline.push_back(c.second);
    outline.push_back(RayExit(o, start + dir * sweep, r));

    auto uv = [&](Vector2 p) { return Vector2{r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0}; };
    int centre = vh.CurrentVertCount();
    vh.AddVert({o.x, o.y, 0}, m_Color, uv(o));
    for (Vector2 p : outline) vh.AddVert({p.x, p.y, 0}, m_Color, uv(p));
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = DrawingRect();
    if (m_Type != Type::Filled) {
        // Without sprite borders a sliced or tiled image covers the rectangle like a simple one.
        if (m_Type == Type::Sliced && !m_FillCenter) return;
        AddQuad(vh, r, r);
        return;
    }
    if (m_FillAmount <= 0.001f) return;
    switch (m_FillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r;
            part.width = r.width * m_FillAmount;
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
            if (m_FillAmount >= 1) AddQuad(vh, r, r);
            else AddRadial(vh, r);
            break;
    }
}

void Image::Fields(FieldVisitor& v) {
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
