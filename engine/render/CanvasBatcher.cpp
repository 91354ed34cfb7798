/*
 * Turns canvases, world renderers or one object tree into a DrawList of triangles in framebuffer
 * pixels, grouped into batches. BuildScreen and BuildTree clear the shared m_Scratch and m_Items,
 * then the Add methods choose a BatchKey and append through AddTriangles, and Finish reorders and
 * merges the result. An item is a run of vertices in m_Scratch with one key. Items are appended in
 * painting order, back to front, which Finish preserves wherever two of them overlap.
 */
#include "engine/render/CanvasBatcher.h"

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

// Where a graphic's local points land in framebuffer pixels.
class ScreenMapping {
public:
    // Without a camera, as for an overlay canvas, world x and y are taken as pixels directly. That
    // case and the orthographic one are affine, so the origin and three unit points are enough to
    // describe the mapping.
    ScreenMapping(const Transform& t, const Canvas* canvas) : m_Transform(t) {
        Canvas* root = canvas ? const_cast<Canvas*>(canvas)->GetRootCanvas() : nullptr;
        m_Camera = root ? root->EventCamera() : nullptr;
        if (root && root->GetRenderMode() == RenderMode::ScreenSpaceOverlay) m_Camera = nullptr;
        m_Affine = !m_Camera || m_Camera->GetOrthographic();
        if (m_Affine) {
            Vector2 o = World(t.TransformPoint({0, 0, 0}));
            m_Origin = o;
            // The pixel step for one local unit along x. If the origin lands on (100, 50) and (1,
            // 0, 0) on (102, 50), the step is (2, 0), and local x = 3 maps to 106.
            m_X = World(t.TransformPoint({1, 0, 0})) - o;
            m_Y = World(t.TransformPoint({0, 1, 0})) - o;
            m_Z = World(t.TransformPoint({0, 0, 1})) - o;
        }
    }
    // A world object seen by a camera.
    ScreenMapping(const Transform& t, const Camera& camera) : m_Transform(t), m_Camera(&camera), m_Affine(camera.GetOrthographic()) {
        if (m_Affine) {
            Vector2 o = World(t.TransformPoint({0, 0, 0}));
            m_Origin = o;
            m_X = World(t.TransformPoint({1, 0, 0})) - o;
            m_Y = World(t.TransformPoint({0, 1, 0})) - o;
            m_Z = World(t.TransformPoint({0, 0, 1})) - o;
        }
    }
    Vector2 Map(Vector3 local) const {
        if (m_Affine)
            return {m_Origin.x + m_X.x * local.x + m_Y.x * local.y + m_Z.x * local.z, m_Origin.y + m_X.y * local.x + m_Y.y * local.y + m_Z.y * local.z};
        // A perspective camera scales by distance, so the point has to go through the whole
        // projection.
        return World(m_Transform.TransformPoint(local));
    }

private:
    Vector2 World(Vector3 world) const {
        if (!m_Camera) return {world.x, world.y};
        Vector3 s = m_Camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Held by reference: the transform must outlive the mapping, which is why mappings are built
    // on the stack for a single piece of work.
    const Transform& m_Transform;
    const Camera* m_Camera = nullptr;
    bool m_Affine = true;
    Vector2 m_Origin, m_X, m_Y, m_Z;
};

namespace {

// The test for v > 0 also sends NaN to 0, which std::lround could not convert. Values above 1 are
// capped, and 0.5 becomes 128.
uint8_t ToByte(float v) { return v > 0 ? static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f)) : 0; }

// The colour a mesh material tints with: "_TintColor" or "_Color", whichever its shader
// declares (without a declaration, whichever the property block or the material sets),
// the block's value winning over the material's; white when there is none.
Color MeshTint(const Material& m, const MaterialPropertyBlock& block) {
    static const int tintId = Shader::PropertyToID("_TintColor"), colorId = Shader::PropertyToID("_Color");
    const Shader* shader = m.GetShader().Get();
    // 0 means that no property has been picked.
    int use = 0;
    const char* name = nullptr;
    auto pick = [&](int id, const char* n) {
        use = id;
        name = n;
    };
    if (shader && shader->HasProperty("_TintColor")) pick(tintId, "_TintColor");
    else if (shader && shader->HasProperty("_Color")) pick(colorId, "_Color");
    else if (block.HasColor(tintId) || m.SetsColor("_TintColor")) pick(tintId, "_TintColor");
    else if (block.HasColor(colorId) || m.SetsColor("_Color")) pick(colorId, "_Color");
    if (!use) return Color::white();
    if (block.HasColor(use)) return block.GetColor(use);
    return m.SetsColor(name) ? m.GetColor(name) : Color::white();  // a declared colour left at its default
}

// The overlap of the rectangular masks above a graphic, in framebuffer pixels; false when none.
bool MaskClip(const Graphic& g, int width, int height, int clip[4]) {
    // Starts from the whole framebuffer and narrows it by each enabled mask on the graphic's own
    // object and its ancestors. Graphics that are not maskable stay unclipped.
    if (auto* m = dynamic_cast<const MaskableGraphic*>(&g); !m || !m->GetMaskable()) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
    for (const Transform* t = &g.GetTransform(); t; t = t->GetParent()) {
        for (Component* c : t->GetGameObject().Components()) {
            auto* mask = dynamic_cast<RectMask2D*>(c);
            if (!mask || !mask->IsActiveAndEnabled()) continue;
            Rect r = mask->ClipRect();
            // The mask's transform is combined with the graphic's canvas, so that both are
            // measured through the same camera.
            ScreenMapping map(*t, g.GetCanvas());
            float mx0 = INFINITY, my0 = INFINITY, mx1 = -INFINITY, my1 = -INFINITY;
            // All four corners are mapped because a rotated mask can have its extremes at any of
            // them. The clip is the upright box around them, which for a rotated mask is larger
            // than the mask itself.
            for (Vector2 corner : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
                Vector2 p = map.Map({corner.x, corner.y, 0});
                mx0 = std::min(mx0, p.x), my0 = std::min(my0, p.y), mx1 = std::max(mx1, p.x), my1 = std::max(my1, p.y);
            }
            x0 = std::max(x0, mx0), y0 = std::max(y0, my0), x1 = std::min(x1, mx1), y1 = std::min(y1, my1);
            any = true;
        }
    }
    if (!any) return false;
    // Edges are rounded to the nearest pixel and the size is taken from the rounded edges: 10.4 to
    // 20.6 gives 10 to 21, a width of 11. Two masks that share an edge thus meet without a gap.
    int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    clip[0] = ix0;
    clip[1] = iy0;
    // Masks that do not overlap give a negative size, which becomes 0 so that AddGraphic can skip
    // the graphic.
    clip[2] = std::max(0, ix1 - ix0);
    clip[3] = std::max(0, iy1 - iy0);
    return true;
}

int CanvasOrder(Canvas* c, const std::vector<Canvas*>& enabled) {
    // The position in the list breaks ties between equal sorting orders; a canvas that is not in
    // the list gets the list's size and so comes last.
    return static_cast<int>(std::find(enabled.begin(), enabled.end(), c) - enabled.begin());
}

}  // namespace

GlyphAtlas& CanvasBatcher::AtlasFor(const Font& font, GlyphAtlas::Kind kind) {
    // The kind is part of the key because the same font file can be needed both as coverage and as
    // distance field. Fonts with fixed metrics hand empty paths to the atlas. Batch keys keep raw
    // pointers to these atlases, so an entry must stay in place while a draw list uses it.
    std::string key = (kind == GlyphAtlas::Kind::DistanceField ? "sdf:" : "bitmap:") + font.FilePath();
    auto& slot = m_Atlases[key];
    if (!slot) {
        bool file = !font.UsesFixedMetrics();
        slot = std::make_unique<GlyphAtlas>(file ? font.FilePath() : std::string(), file ? font.FallbackPath() : std::string(), kind);
    }
    return *slot;
}

void CanvasBatcher::Collect(GameObject& go, std::vector<Graphic*>& out) const {
    // An inactive object ends the walk for its whole subtree. The walk takes a parent before its
    // children and siblings in their order, so later graphics paint over earlier ones. It goes
    // through nested canvases as well, which is why BuildScreen starts from root canvases alone.
    if (!go.ActiveInHierarchy()) return;
    for (Component* c : go.Components())
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->IsActiveAndEnabled()) out.push_back(g);
    for (Transform* child : go.GetTransform().Children()) Collect(child->GetGameObject(), out);
}

void CanvasBatcher::BuildScreen(int width, int height, DrawList& out) {
    m_Width = width;
    m_Height = height;
    m_Scratch.clear();
    m_Items.clear();
    const auto& enabled = Canvas::ActiveCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* c : enabled)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // A canvas without an event camera counts as overlay, in line with ScreenMapping, which treats
    // its world coordinates as pixels.
    auto overlay = [](Canvas* c) { return c->GetRenderMode() == RenderMode::ScreenSpaceOverlay || !c->EventCamera(); };
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) {
        return std::make_pair(a->GetSortingOrder(), CanvasOrder(a, enabled)) < std::make_pair(b->GetSortingOrder(), CanvasOrder(b, enabled));
    });
    std::vector<Graphic*> graphics;
    auto addCanvas = [&](Canvas* c) {
        graphics.clear();
        Collect(c->GetGameObject(), graphics);
        for (Graphic* g : graphics) AddGraphic(*g);
    };
    // Each camera in depth order draws the world renderers of its layers and the canvases it shows.
    std::vector<Camera*> cameras;
    for (auto& cam : Object::FindObjectsOfType<Camera>())
        if (cam->HasGameObject() && !cam->GetGameObject().IsTemplate() && cam->IsActiveAndEnabled()) cameras.push_back(cam.Get());
    // Cameras with a greater depth are drawn later and so on top; the stable sort keeps equal
    // depths in the order found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
    std::vector<Canvas*> shown;
    for (Camera* cam : cameras) {
        shown.clear();
        for (Canvas* c : roots)
            if (!overlay(c) && c->EventCamera() == cam) shown.push_back(c);
        AddWorld(*cam, shown, addCanvas);
    }
    // Overlay canvases follow after the last camera, so they cover the world and the canvases
    // shown by cameras.
    for (Canvas* c : roots)
        if (overlay(c)) addCanvas(c);
    Finish(out);
}

// Collects what the camera sees into one list, sorts it, and only then emits triangles, so that
// sprites, texts, meshes and canvases can lie between one another. The callback lets a canvas add
// its graphics at its own place in that order.
void CanvasBatcher::AddWorld(const Camera& cam, const std::vector<Canvas*>& canvases, const std::function<void(Canvas*)>& drawCanvas) {
    struct Entry {
        int queue;
        int order;
        float distance;
        Component* component;
    };
    std::vector<Entry> entries;
    const Transform& ct = cam.GetTransform();
    auto seen = [&](const Component& c) {
        const GameObject& go = c.GetGameObject();
        // Layer 5 tests bit 1 << 5, which is 32. The & 31 keeps the shift within the width of an
        // int.
        return !go.IsTemplate() && go.ActiveInHierarchy() && (cam.GetCullingMask() & (1 << (go.GetLayer() & 31))) != 0;
    };
    auto distance = [&](const Component& c) {
        Vector3 d = ct.GetRotation().Inverse() * (c.GetTransform().GetPosition() - ct.GetPosition());
        return d.z;
    };
    // Sprites and texts are transparent; a mesh draws in its first material's queue.
    for (auto& sr : Object::FindObjectsOfType<SpriteRenderer>())
        if (sr->HasGameObject() && sr->IsEnabled() && seen(*sr))
            entries.push_back({Shader::kTransparentQueue, sr->GetSortingOrder(), distance(*sr), sr.Get()});
    for (auto& tm : Object::FindObjectsOfType<TextMesh>())
        if (tm->HasGameObject() && seen(*tm)) entries.push_back({Shader::kTransparentQueue, 0, distance(*tm), tm.Get()});
    for (auto& mr : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!mr->HasGameObject() || !mr->IsEnabled() || !seen(*mr)) continue;
        Ref<Material> m = mr->GetSharedMaterial();
        // A renderer without a first material is still listed, under the geometry queue, because
        // its other materials may draw.
        entries.push_back({m ? m->DrawnRenderQueue() : Shader::kGeometryQueue, mr->GetSortingOrder(), DistanceOfBounds(*mr, cam), mr.Get()});
    }
    // A canvas the camera shows sorts as one transparent object at its plane (or, in the
    // world, at its own place); at a tie it comes after the renderers.
    for (Canvas* c : canvases) {
        float at = c->GetRenderMode() == RenderMode::ScreenSpaceCamera ? c->GetPlaneDistance() : distance(*c);
        entries.push_back({Shader::kTransparentQueue, c->GetSortingOrder(), at, c});
    }
    // Opaque queues before transparent ones; in a queue lower sorting orders first, then the farther first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // An entry in a lower queue is painted first even if it is nearer. With equal queue and
        // order, distances 12 and 5 are drawn in that order, so the nearer one covers the farther.
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    for (const Entry& e : entries) {
        if (auto* canvas = dynamic_cast<Canvas*>(e.component)) {
            drawCanvas(canvas);
            continue;
        }
        if (auto* mr = dynamic_cast<MeshRenderer*>(e.component)) {
            AddMesh(*mr, cam);  // clipped triangle by triangle
            continue;
        }
        // Sprites and texts are kept or dropped whole, by the distance of their position. Canvases
        // and meshes have already been handled above.
        if (e.distance < cam.GetNearClipPlane() || e.distance > cam.GetFarClipPlane()) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(e.component)) AddSprite(*sr, cam);
        else if (auto* tm = dynamic_cast<TextMesh*>(e.component)) AddTextMesh(*tm, cam);
    }
}

float CanvasBatcher::DistanceOfBounds(const MeshRenderer& mr, const Camera& cam) {
    auto filter = mr.GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
    // Measured at the centre of the bounds, so a mesh modelled far from its pivot sorts by where
    // its geometry is. Without a mesh the object's position serves.
    Vector3 centre = mesh ? mr.GetTransform().TransformPoint(mesh->GetBounds().center) : mr.GetTransform().GetPosition();
    const Transform& ct = cam.GetTransform();
    return (ct.GetRotation().Inverse() * (centre - ct.GetPosition())).z;
}

void CanvasBatcher::AddMesh(const MeshRenderer& mr, const Camera& cam) {
    auto filter = mr.GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
    const auto& materials = mr.GetSharedMaterials();
    if (!mesh || mesh->SubMeshCount() == 0 || materials.empty()) return;
    const auto& positions = mesh->GetVertices();
    const auto& uvs = mesh->GetUVs();
    const auto& colors = mesh->GetColors();
    const size_t n = positions.size();
    // Texture coordinates and colours are used when there is exactly one per vertex; otherwise the
    // default coordinates and white remain, which also keeps the loop from reading past their
    // ends.
    const bool hasUV = uvs.size() == n, hasColor = colors.size() == n;

    // Each vertex's distance in front of the camera orders the triangles far to near
    // (there is no depth buffer) and drops those that reach before the near plane.
    const Transform& t = mr.GetTransform();
    const Transform& ct = cam.GetTransform();
    const Quaternion toCamera = ct.GetRotation().Inverse();
    // These members are work buffers that keep their capacity between meshes. Their content is
    // valid for the current call, and AddTriangles copies what it needs.
    std::vector<UIVertex>& verts = m_MeshVertices;
    std::vector<float>& depth = m_MeshDepths;
    verts.assign(n, UIVertex{});
    depth.assign(n, 0.0f);
    bool finite = true;
    for (size_t i = 0; i < n; ++i) {
        verts[i].position = positions[i];
        if (hasUV) verts[i].uv0 = uvs[i];
        verts[i].color = hasColor ? colors[i] : Color::white();
        depth[i] = (toCamera * (t.TransformPoint(positions[i]) - ct.GetPosition())).z;
        // One NaN depth would give the sort below an inconsistent order, which std::stable_sort
        // does not allow.
        finite = finite && std::isfinite(depth[i]);
    }
    if (!finite) return;  // a mesh with a non-finite position has nowhere to be drawn
    const float nearPlane = cam.GetNearClipPlane(), farPlane = cam.GetFarClipPlane();
    ScreenMapping map(t, cam);

    std::vector<int>& indices = m_MeshIndices;
    std::vector<std::pair<float, size_t>>& order = m_TriangleOrder;
    const int subMeshes = mesh->SubMeshCount();
    // Sub-mesh i draws with material i; materials beyond the sub-meshes draw the last one again.
    for (size_t m = 0; m < materials.size(); ++m) {
        const Material* material = materials[m].Get();
        if (!material) continue;
        // With three materials and two sub-meshes, material 2 takes min(2, 1) and so draws
        // sub-mesh 1 once more, over the first pass.
        const auto& tris = mesh->GetTriangles(std::min(static_cast<int>(m), subMeshes - 1));
        order.clear();
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // The indices come from the mesh and are checked before they subscript depth; a
            // triangle with a bad one is left out.
            if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n || static_cast<size_t>(c) >= n) continue;
            float da = depth[static_cast<size_t>(a)], db = depth[static_cast<size_t>(b)], dc = depth[static_cast<size_t>(c)];
            // A triangle that crosses the near or far plane is dropped whole, not cut.
            if (std::min({da, db, dc}) < nearPlane || std::max({da, db, dc}) > farPlane) continue;
            // The sum orders triangles just as the mean depth would. The second value is where the
            // triangle starts in tris, from which the sorted index list is rebuilt.
            order.push_back({da + db + dc, i});
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        indices.clear();
        for (const auto& [d, i] : order) indices.insert(indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
        if (indices.empty()) continue;

        BatchKey key;
        key.material = material;
        key.opaque = !material->IsTransparent();
        if (Texture2D* tex = material->GetMainTexture().Get()) {
            key.source.kind = TextureSource::Kind::Texture;
            key.source.texture = tex;
        }
        // The tint depends on the material and the renderer's property block, so it is worked out
        // per material and multiplied into the vertex colours.
        Color tint = MeshTint(*material, mr.PropertyBlock());
        AddTriangles(verts, indices, key, nullptr, 0, map, tint, 1);
    }
}

void CanvasBatcher::AddSprite(const SpriteRenderer& sr, const Camera& cam) {
    Sprite* sprite = sr.GetSprite().Get();
    if (!sprite || sprite->PixelsPerUnit() <= 0) return;
    Vector2 size = sr.GetSize(), pivot = sprite->GetPivot();
    // The pivot is a fraction of the size: 0.5 on a sprite 2 units wide puts the edges at -1 and
    // 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    Vector4 uv = sprite->OuterUV();
    // A flip swaps texture coordinates and leaves the corners alone, so the quad's outline does
    // not move even with an off-centre pivot.
    float u0 = sr.GetFlipX() ? uv.z : uv.x, u1 = sr.GetFlipX() ? uv.x : uv.z;
    float v0 = sr.GetFlipY() ? uv.w : uv.y, v1 = sr.GetFlipY() ? uv.y : uv.w;
    std::vector<UIVertex> quad(4);
    const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        quad[static_cast<size_t>(i)].position = corners[i];
        quad[static_cast<size_t>(i)].uv0 = uvs[i];
        quad[static_cast<size_t>(i)].color = sr.GetColor();
    }
    BatchKey key;
    key.material = sr.GetSharedMaterial().Get();
    if (Texture2D* tex = sprite->GetTexture().Get()) {
        key.source.kind = TextureSource::Kind::Texture;
        key.source.texture = tex;
    }
    // Two triangles that share the corners 0 and 2; the order of corners and uvs above must match.
    static const std::vector<int> kQuad{0, 1, 2, 2, 3, 0};
    AddTriangles(quad, kQuad, key, nullptr, 0, ScreenMapping(sr.GetTransform(), cam), Color::white(), 1);
}

void CanvasBatcher::AddTextMesh(const TextMesh& tm, const Camera& cam) {
    if (tm.GetText().empty()) return;
    ScreenMapping map(tm.GetTransform(), cam);
    // Glyphs are drawn at the size they show on screen: pixels per unit of the layout.
    Vector2 unitX = map.Map({1, 0, 0}) - map.Map({0, 0, 0});
    const float unitsPerFontUnit = tm.GetCharacterSize() * 0.1f;
    // With a character size of 1 and 100 pixels per unit this is 0.1 * 100 = 10. The lower clamp
    // also keeps scale above zero for the division that leads back to local units. In perspective
    // the size is measured at the object's origin and used for the whole text.
    const float scale = std::clamp(unitsPerFontUnit * std::sqrt(unitX.x * unitX.x + unitX.y * unitX.y), 0.01f, 100.0f);
    Ref<Font> font = tm.GetFont() ? tm.GetFont() : Font::GetDefault();
    TextGenerationSettings s;
    s.font = font.Get();
    s.color = tm.GetColor();
    s.fontSize = tm.GetFontSize() > 0 ? tm.GetFontSize() : 14;
    s.lineSpacing = tm.GetLineSpacing();
    s.richText = tm.GetRichText();
    s.scaleFactor = scale;
    s.textAnchor = tm.GetAnchor();
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextGenerator gen;
    gen.Populate(tm.GetText(), s);
    std::vector<UIVertex> verts = gen.Verts();
    std::vector<int> indices;
    // The generator gives four vertices per quad, split here into two triangles.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        int q = static_cast<int>(i);
        indices.insert(indices.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
    }
    // Takes the enlargement back out: with the numbers above, 0.1 / 10 = 0.01, so positions laid
    // out at ten times the size return to local units.
    const float toLocal = unitsPerFontUnit / scale;
    for (UIVertex& v : verts) v.position = v.position * toLocal;
    BatchKey key;
    key.mode = UIShader::Mode::Coverage;
    AddTriangles(verts, indices, key, &AtlasFor(*font, GlyphAtlas::Kind::Coverage), 0, map, Color::white(), 1);
}

// Draws the graphics of one tree without looking at cameras or world renderers. The size matters
// as the outer bound of mask clips.
void CanvasBatcher::BuildTree(GameObject& root, int width, int height, DrawList& out) {
    m_Width = width;
    m_Height = height;
    m_Scratch.clear();
    m_Items.clear();
    std::vector<Graphic*> graphics;
    Collect(root, graphics);
    for (Graphic* g : graphics) AddGraphic(*g);
    Finish(out);
}

void CanvasBatcher::AddGraphic(Graphic& g) {
    const auto& verts = g.MeshVertices();
    const auto& indices = g.MeshIndices();
    if (indices.empty()) return;
    const float alpha = g.GetInheritedAlpha();
    // A graphic faded out completely adds no item, so it cannot separate batches either.
    if (alpha <= 0) return;
    const Color tint = g.GetTint();

    BatchKey key;
    key.material = g.GetMaterial().Get();
    // The clip rectangle travels in the key because it holds for a whole batch.
    key.clipped = MaskClip(g, m_Width, m_Height, key.clip);
    if (key.clipped && (key.clip[2] == 0 || key.clip[3] == 0)) return;

    // How texture coordinates come about: from the mesh, or from a glyph atlas.
    GlyphAtlas* atlas = nullptr;
    float fieldPad = 0;  // distance-field quads grow by the spread so outlines fit
    if (auto* text = dynamic_cast<Text*>(&g)) {
        atlas = &AtlasFor(*text->GetFont(), GlyphAtlas::Kind::Coverage);
        key.mode = UIShader::Mode::Coverage;
    } else if (auto* meshText = dynamic_cast<MeshText*>(&g)) {
        Ref<Font> font = meshText->GetFont() ? meshText->GetFont()->GetSourceFont() : Font::GetDefault();
        atlas = &AtlasFor(*font, GlyphAtlas::Kind::DistanceField);
        key.mode = UIShader::Mode::DistanceField;
        // Replaces the graphic's material set above: distance-field text draws with its font's
        // shared material.
        key.material = meshText->GetFontSharedMaterial().Get();
        fieldPad = static_cast<float>(GlyphAtlas::kFieldSpread);
    } else if (auto* image = dynamic_cast<Image*>(&g)) {
        Ref<Sprite> sprite = image->GetSprite();
        // Without a sprite or texture the key keeps its default source.
        if (Texture2D* tex = sprite ? sprite->GetTexture().Get() : nullptr) {
            key.source.kind = TextureSource::Kind::Texture;
            key.source.texture = tex;
        }
    }

    AddTriangles(verts, indices, key, atlas, fieldPad, ScreenMapping(g.GetTransform(), g.GetCanvas()), tint, alpha);
}

// Appends the triangles to m_Scratch and opens one item per run with the same texture source.
// Vertices are written out per triangle without sharing, so a quad takes six. Positions are mapped
// to pixels and colours multiplied by tint here, so batches need no transform or tint of their
// own.
void CanvasBatcher::AddTriangles(const std::vector<UIVertex>& verts, const std::vector<int>& indices, const BatchKey& key, GlyphAtlas* atlas,
                                 float fieldPad, const ScreenMapping& map, Color tint, float alpha) {
    const size_t itemStart = m_Items.size();
    int currentPage = -1;
    auto beginItem = [&](int page) {
        Item item;
        item.key = key;
        if (atlas) {
            item.key.source.kind = TextureSource::Kind::GlyphPage;
            item.key.source.atlas = atlas;
            item.key.source.page = page;
        }
        item.first = static_cast<int>(m_Scratch.size());
        item.minX = item.minY = INFINITY;
        item.maxX = item.maxY = -INFINITY;
        m_Items.push_back(item);
        currentPage = page;
    };
    // Without an atlas a single item takes everything. With one, the first visible glyph opens an
    // item, since no page equals -1, and each change of page opens another.
    if (!atlas) beginItem(0);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        GlyphAtlas::Glyph glyph;
        if (atlas) {
            // The triangle's first vertex names the glyph for all three: uv1.x holds the character
            // code, the magnitude of uv1.y the size, and its sign a flag for Find.
            const UIVertex& first = verts[static_cast<size_t>(indices[i])];
            if (first.uv1.y == 0) continue;  // an inline image place holder: no glyph
            glyph = atlas->Find(static_cast<char32_t>(first.uv1.x), std::fabs(first.uv1.y), first.uv1.y < 0);
            if (glyph.u1 <= glyph.u0) continue;  // nothing to draw
            if (glyph.page != currentPage) beginItem(glyph.page);
        }
        for (int k = 0; k < 3; ++k) {
            const UIVertex& v = verts[static_cast<size_t>(indices[i + static_cast<size_t>(k)])];
            Vector3 local = v.position;
            float u = v.uv0.x, tv = v.uv0.y;
            if (atlas) {
                // The quad's corner picks the corner of the glyph's box; distance fields grow outwards.
                float sx = v.uv0.x * 2 - 1, sy = v.uv0.y * 2 - 1;
                // uv0 runs from 0 to 1 over the quad and is stretched over the glyph's box.
                // Vertically the box is reversed: uv0.y = 0 gives v1 and 1 gives v0.
                u = glyph.u0 + (glyph.u1 - glyph.u0) * v.uv0.x;
                tv = glyph.v1 + (glyph.v0 - glyph.v1) * v.uv0.y;
                if (fieldPad > 0) {
                    // Converts the padding from field pixels to layout units: for text at twice
                    // kFieldSize, one pixel of padding is 2 units.
                    float units = fieldPad * std::fabs(v.uv1.y) / GlyphAtlas::kFieldSize;
                    local.x += sx * units;
                    local.y += sy * units;
                    // The texture coordinates move out by the same padding as the position. If
                    // just one of them grew, the glyph would change its size. At the corners sx
                    // and sy are -1 or 1.
                    u += sx * fieldPad / GlyphAtlas::kPageSize;
                    tv -= sy * fieldPad / GlyphAtlas::kPageSize;
                }
            }
            Vector2 p = map.Map(local);
            DrawVertex d;
            d.x = p.x;
            d.y = p.y;
            d.u = u;
            d.v = tv;
            d.rgba[0] = ToByte(v.color.r * tint.r);
            d.rgba[1] = ToByte(v.color.g * tint.g);
            d.rgba[2] = ToByte(v.color.b * tint.b);
            // The inherited alpha goes into this channel alone; the colour is not premultiplied.
            d.rgba[3] = ToByte(v.color.a * tint.a * alpha);
            m_Scratch.push_back(d);
            Item& item = m_Items.back();
            // The bounds in pixels feed the overlap test in Finish.
            item.minX = std::min(item.minX, p.x), item.minY = std::min(item.minY, p.y);
            item.maxX = std::max(item.maxX, p.x), item.maxY = std::max(item.maxY, p.y);
        }
    }
    // Each new item runs up to the next one; items that got no triangle go.
    for (size_t i = itemStart; i < m_Items.size(); ++i) {
        // Items starting at 0 and 6 with 18 vertices in total get the counts 6 and 12.
        int end = i + 1 < m_Items.size() ? m_Items[i + 1].first : static_cast<int>(m_Scratch.size());
        m_Items[i].count = end - m_Items[i].first;
    }
    m_Items.erase(std::remove_if(m_Items.begin() + static_cast<std::ptrdiff_t>(itemStart), m_Items.end(), [](const Item& it) { return it.count <= 0; }),
                  m_Items.end());
}

// Reduces the number of batches without changing what covers what. Each item gets a depth above
// the earlier items it overlaps, and sorting by depth and then key brings equal keys together.
// Take two separate buttons, each an image with a text on it, sharing texture and glyph page: the
// depths are 0, 1, 0, 1, so both images are drawn and then both texts, two batches and not four.
void CanvasBatcher::Finish(DrawList& out) {
    out.Clear();
    const size_t n = m_Items.size();
    std::vector<int> depth(n, 0), keyIndex(n, 0);
    std::vector<BatchKey> keys;
    for (size_t i = 0; i < n; ++i) {
        const Item& a = m_Items[i];
        // Keys are numbered in order of first appearance, which gives the sort a repeatable order
        // without comparing keys for less-than.
        auto found = std::find(keys.begin(), keys.end(), a.key);
        keyIndex[i] = static_cast<int>(found - keys.begin());
        if (found == keys.end()) keys.push_back(a.key);
        int d = 0;
        for (size_t j = 0; j < i; ++j) {
            const Item& b = m_Items[j];
            // The comparisons are strict, so items that merely touch at an edge do not count as
            // overlapping.
            bool overlap = a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
            // An overlapping item with the same key can stay at the same depth, because the stable
            // sort keeps the two in their original order. A different key has to go one level
            // higher to be painted later. The test runs against every earlier item, so the cost
            // grows with the square of the item count.
            if (overlap) d = std::max(d, depth[j] + (keyIndex[j] == keyIndex[i] ? 0 : 1));
        }
        depth[i] = d;
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return depth[a] != depth[b] ? depth[a] < depth[b] : keyIndex[a] < keyIndex[b];
    });
    out.vertices.reserve(m_Scratch.size());
    for (size_t i : order) {
        const Item& item = m_Items[i];
        if (item.count <= 0) continue;
        ++out.items;
        // Compares with the last batch whatever its depth, so the end of one level and the start
        // of the next merge when their keys are equal.
        if (out.batches.empty() || !(out.batches.back().key == item.key)) {
            Batch b;
            b.key = item.key;
            b.first = static_cast<int>(out.vertices.size());
            out.batches.push_back(b);
        }
        // Copied in sorted order, so the vertices of a batch are contiguous and first and count
        // describe them fully.
        out.vertices.insert(out.vertices.end(), m_Scratch.begin() + item.first, m_Scratch.begin() + item.first + item.count);
        out.batches.back().count += item.count;
    }
}

}  // namespace Engine
