#pragma once
// CanvasBatcher: turns what the cameras see into a DrawList. Each enabled camera in
// depth order draws the mesh renderers, sprite renderers and text meshes of its layers
// and the canvases it shows (by render queue, opaque first, canvases, sprites and texts
// being transparent; then sorting order; then the farther first, a camera canvas lying
// at its plane distance; a mesh's triangles far to near);
// overlay canvases come last; the graphics of a canvas in hierarchy order. Each graphic's mesh goes to framebuffer
// pixels with its vertex colours times its tint and canvas-group alpha, clipped by
// the rectangular masks above it; texts take their glyphs from atlases. Graphics are
// then batched as engines do: each gets a depth one above the deepest earlier graphic
// it overlaps with another key (the same depth when the key is the same), and
// graphics of one depth and key share a batch.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/UIVertex.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Font;
class GameObject;
class Graphic;
class MeshRenderer;
class ScreenMapping;
class SpriteRenderer;
class TextMesh;
struct UIVertex;

class CanvasBatcher {
public:
    // Every enabled root canvas on a framebuffer of that size.
    void BuildScreen(int width, int height, DrawList& out);
    // Only the graphics at and below `root`.
    void BuildTree(GameObject& root, int width, int height, DrawList& out);

    // The glyph atlas of a font (created on first use).
    GlyphAtlas& AtlasFor(const Font& font, GlyphAtlas::Kind kind);
    const std::map<std::string, std::unique_ptr<GlyphAtlas>>& Atlases() const { return m_Atlases; }

private:
    struct Item {
        BatchKey key;
        int first = 0, count = 0;  // in m_Scratch
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    void Collect(GameObject& go, std::vector<Graphic*>& out) const;
    void AddGraphic(Graphic& g);
    // What the camera sees: its layers' renderers and the canvases it shows, interleaved.
    void AddWorld(const Camera& cam, const std::vector<Canvas*>& canvases, const std::function<void(Canvas*)>& drawCanvas);
    void AddSprite(const SpriteRenderer& sr, const Camera& cam);
    void AddMesh(const MeshRenderer& mr, const Camera& cam);
    // How far in front of the camera the centre of the renderer's mesh lies.
    static float DistanceOfBounds(const MeshRenderer& mr, const Camera& cam);
    void AddTextMesh(const TextMesh& tm, const Camera& cam);
    // Maps the triangles to the framebuffer and appends them as items of `key`; with an
    // atlas, each triangle's glyph picks the texture coordinates and the atlas page.
    void AddTriangles(const std::vector<UIVertex>& verts, const std::vector<int>& indices, const BatchKey& key, GlyphAtlas* atlas,
                      float fieldPad, const ScreenMapping& map, Color tint, float alpha);
    void Finish(DrawList& out);

    int m_Width = 0, m_Height = 0;
    std::vector<DrawVertex> m_Scratch;
    std::vector<Item> m_Items;
    std::map<std::string, std::unique_ptr<GlyphAtlas>> m_Atlases;
    // Reused from mesh to mesh and frame to frame.
    std::vector<UIVertex> m_MeshVertices;
    std::vector<float> m_MeshDepths;
    std::vector<int> m_MeshIndices;
    std::vector<std::pair<float, size_t>> m_TriangleOrder;
};

}  // namespace Engine
