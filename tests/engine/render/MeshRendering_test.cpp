/*
 * Draws small meshes in front of an orthographic camera and judges the result from the pixels read
 * back and from the draw calls of the last frame. A test builds its quads and materials with the
 * fixture's helpers, changes one property, calls Shot to render, and only then reads colours or
 * LastFrame, since those describe the frame just drawn. Objects stay in the scene until destroyed,
 * so a test that takes several pictures must change or remove what it drew before. The final test
 * draws nothing: it breaks a sound mesh in eight ways and reads the message of Mesh::Check.
 */
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The world alone under an orthographic camera: 80 pixels a unit, the origin at (120, 80).
class MeshRenderingTest : public QXTest::RenderFixture {
protected:
    void SetUp() override {
        QXTest::RenderFixture::SetUp();
        // A skip in the base SetUp leaves only that function, so this one runs on; without the
        // return, WorldCamera would dereference a canvas that was not created.
        if (IsSkipped()) return;
        camera = WorldCamera();
    }
    // The far edges x1 and y1 are exclusive, so 0, 0, kWidth, kHeight covers the whole screen.
    static int Lit(const QXTest::Picture& p, int x0, int y0, int x1, int y1) {
        return p.Count(x0, y0, x1, y1, [](Rgba8 c) { return QXTest::Picture::Lit(c, 8); });
    }
    Ref<Camera> camera;
};

// Alpha is not compared. The tolerance absorbs rounding: half of 255 is 127.5, which may be stored
// as 127 or 128.
bool Near(Rgba8 c, Rgba8 want, int tolerance = 6) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

// A 1 × 0.5 quad centred on (0.25, 0) covers the pixels [100, 180) × [60, 100).
constexpr int kX0 = 100, kX1 = 180, kY0 = 60, kY1 = 100;

TEST_F(MeshRenderingTest, TintColoursTheProjectedRectangleAndNothingOutside) {
    struct Case {
        const char* what;
        const char* colorName;
        bool lyingFlat;  // built in the x-z plane and turned up to face the camera
    };
    for (const Case& c : {Case{"_TintColor", "_TintColor", false}, Case{"_Color", "_Color", false}, Case{"turned by its transform", "_Color", true}}) {
        SCOPED_TRACE(c.what);
        auto mr = MeshQuad({0.25f, 0, 0}, {1, 0.5f}, MeshMaterial(c.colorName, {0, 1, 0, 1}));
        if (c.lyingFlat) {
            auto mesh = mr->GetComponent<MeshFilter>()->GetSharedMesh();
            // Same corner order as MeshQuad, with z in place of y. Seen from the camera this quad
            // is edge-on until the rotation below, so the case fails if the transform's rotation
            // is not applied to the vertices.
            mesh->SetVertices({{-0.5f, 0, -0.25f}, {-0.5f, 0, 0.25f}, {0.5f, 0, 0.25f}, {0.5f, 0, -0.25f}});
            mr->GetTransform().SetEulerAngles({-90, 0, 0});  // local +z becomes world +y
        }
        auto shot = Shot(c.what);
        EXPECT_TRUE(Near(shot.At(kX0 + 2, kY0 + 2), {0, 255, 0, 255}));
        EXPECT_TRUE(Near(shot.At(kX1 - 2, kY1 - 2), {0, 255, 0, 255}));
        const int inside = shot.Count(kX0, kY0, kX1, kY1, [](Rgba8 p) { return Near(p, {0, 255, 0, 255}); });
        // 80 × 40 = 3200 pixels, all of them green. The next check counts lit pixels of whatever
        // colour over the whole screen, so equality there means no stray pixel and no wrongly
        // coloured one.
        EXPECT_EQ(inside, (kX1 - kX0) * (kY1 - kY0)) << "the whole rectangle";
        EXPECT_EQ(Lit(shot, 0, 0, kWidth, kHeight), inside) << "and nothing outside it";
        // The next case draws in the same place with the same green; a quad left behind would let
        // it pass even if it drew nothing.
        Object::DestroyImmediate(Ref<Object>(&mr->GetGameObject()));
    }
}

TEST_F(MeshRenderingTest, MainTextureTimesTintTimesVertexColours) {
    // Left texel red, right texel white; a grey tint; the top vertices coloured blue.
    auto tex = MakeTexture(2, 1, [](int x, int) { return x == 0 ? Rgba8{255, 0, 0, 255} : Rgba8{255, 255, 255, 255}; });
    auto material = MeshMaterial("_TintColor", {0.5f, 0.5f, 0.5f, 1}, Shader::kGeometryQueue);
    material->SetMainTexture(tex);
    auto mr = MeshQuad({0.25f, 0, 0}, {1, 0.5f}, material);
    auto shot = Shot("textured");
    // The quad spans x from 100 to 180, so x = 120 is u = 0.25, the centre of the left of two
    // texels, where filtering mixes in almost nothing of its neighbour. Red 255 × 0.5 gives 128.
    EXPECT_TRUE(Near(shot.At(120, 80), {128, 0, 0, 255})) << "a quarter across: the red texel, halved";
    EXPECT_TRUE(Near(shot.At(160, 80), {128, 128, 128, 255})) << "three quarters across: the white texel, halved";

    auto mesh = mr->GetComponent<MeshFilter>()->GetSharedMesh();
    // One colour per vertex in MeshQuad's order: bottom left, top left, top right, bottom right.
    // The middle two are therefore the top edge.
    mesh->SetColors({{1, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    auto coloured = Shot("vertex colours");
    // The wider tolerance allows for interpolation: the centre of row 99 lies half a row below the
    // edge of a quad 40 rows high, so 1/80 of the white remains, about 2 of 128.
    EXPECT_TRUE(Near(coloured.At(160, kY1 - 1), {0, 0, 128, 255}, 12)) << "the blue top edge";
    EXPECT_TRUE(Near(coloured.At(160, kY0), {128, 128, 128, 255}, 12)) << "the white bottom edge";
}

TEST_F(MeshRenderingTest, PropertyBlockTintWinsOverTheMaterialForItsRendererOnly) {
    auto material = MeshMaterial("_TintColor", {1, 0, 0, 1});
    auto left = MeshQuad({-0.5f, 0, 0}, {0.5f, 0.5f}, material);
    auto right = MeshQuad({0.5f, 0, 0}, {0.5f, 0.5f}, material);
    MaterialPropertyBlock block;
    block.SetColor("_TintColor", {0, 0, 1, 1});
    // The block is set on one renderer while both share the material, so a block that leaked into
    // the material would turn the left quad blue as well.
    right->SetPropertyBlock(block);
    auto shot = Shot("property block");
    EXPECT_TRUE(Near(shot.At(80, 80), {255, 0, 0, 255})) << "the material's red";
    EXPECT_TRUE(Near(shot.At(160, 80), {0, 0, 255, 255})) << "the block's blue";
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << "one material: one batch, the block's colour rides on the vertices";

    // An empty block removes the override, and the right quad falls back to the material's red.
    right->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_TRUE(Near(Shot("block cleared").At(160, 80), {255, 0, 0, 255}));
}

TEST_F(MeshRenderingTest, CameraDrawsOnlyMeshesOfTheLayersOfItsCullingMask) {
    auto mr = MeshQuad({0, 0, 0}, {1, 1}, MeshMaterial("_Color", {1, 1, 1, 1}));
    mr->GetGameObject().SetLayer(5);
    // The mask has one bit per layer: bit 0 leaves out layer 5, bit 5 lets it in. The full count
    // of 80 × 80 in the second picture shows that the zero in the first came from the mask and not
    // from a quad that could not be drawn.
    camera->SetCullingMask(1 << 0);
    EXPECT_EQ(Lit(Shot("other layer"), 0, 0, kWidth, kHeight), 0);
    camera->SetCullingMask(1 << 5);
    EXPECT_EQ(Lit(Shot("its layer"), 0, 0, kWidth, kHeight), 80 * 80);
    mr->SetEnabled(false);
    EXPECT_EQ(Lit(Shot("renderer off"), 0, 0, kWidth, kHeight), 0);
}

TEST_F(MeshRenderingTest, TransparentMaterialsBlendFarToNearOpaqueOnesCover) {
    // Half alpha: blended over black when transparent, ignored when opaque.
    auto opaque = MeshQuad({-0.5f, 0, 0}, {0.5f, 0.5f}, MeshMaterial("_Color", {1, 1, 1, 0.5f}, Shader::kGeometryQueue));
    auto clear = MeshQuad({0.5f, 0, 0}, {0.5f, 0.5f}, MeshMaterial("_Color", {1, 1, 1, 0.5f}, Shader::kTransparentQueue));
    auto shot = Shot("opaque and transparent");
    EXPECT_TRUE(Near(shot.At(80, 80), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(shot.At(160, 80), {128, 128, 128, 255}));
    // The two materials sit in different queues and need different blending, so they cannot share
    // a batch.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);

    // The nearer blue is made first, yet the farther red is drawn first: blue over red.
    Object::DestroyImmediate(Ref<Object>(&opaque->GetGameObject()));
    Object::DestroyImmediate(Ref<Object>(&clear->GetGameObject()));
    auto material = [](Color c) { return MeshMaterial("_Color", c); };
    MeshQuad({0, 0, 1}, {1, 1}, material({0, 0, 1, 0.5f}));
    MeshQuad({0, 0, 2}, {1, 1}, material({1, 0, 0, 0.5f}));
    // Red at half alpha over black gives (128, 0, 0); blue at half alpha over that gives (64, 0,
    // 128). The opposite order would give (128, 0, 64), which is outside the tolerance.
    Rgba8 mixed = Shot("back to front").At(120, 80);
    EXPECT_TRUE(Near(mixed, {64, 0, 128, 255}, 10)) << int(mixed.r) << "," << int(mixed.g) << "," << int(mixed.b);
}

TEST_F(MeshRenderingTest, CameraCanvasSortsAtItsPlaneAmongTheRenderers) {
    // A blue canvas filling the view five units in front of the camera.
    auto ui = GameObject::Create("UI", true);
    auto canvas = ui->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The camera stands at z = -10, so the canvas plane lies at z = -5, between the two positions
    // the mesh takes below: z = 0 is behind it and z = -8 in front.
    canvas->SetPlaneDistance(5);
    auto panel = GameObject::Create("panel", true);
    panel->GetTransform().SetParent(&ui->GetTransform(), false);
    auto& rt = dynamic_cast<RectTransform&>(panel->GetTransform());
    // Anchors on opposite corners with no size delta stretch the panel over its whole parent.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->SetColor({0, 0, 1, 1});

    auto mr = MeshQuad({0, 0, 0}, {0.5f, 0.5f}, MeshMaterial("_Color", {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Shot("behind the canvas").At(120, 80), {0, 0, 255, 255})) << "ten units away: behind the plane";
    mr->GetTransform().SetPosition({0, 0, -8});
    EXPECT_TRUE(Near(Shot("in front of the canvas").At(120, 80), {255, 0, 0, 255})) << "two units away: in front";
    mr->GetTransform().SetPosition({0, 0, 0});
    mr->SetSortingOrder(1);
    EXPECT_TRUE(Near(Shot("higher order").At(120, 80), {255, 0, 0, 255})) << "a higher sorting order wins over distance";
    // The quad covers only [100, 140) × [60, 100), so this corner must still show the canvas: the
    // mesh went on top of it and did not replace it.
    EXPECT_TRUE(Near(Shot("higher order").At(20, 20), {0, 0, 255, 255}));
}

TEST_F(MeshRenderingTest, TrianglesOfOneMeshGoFarToNear) {
    // Two overlapping half-transparent triangles in one mesh, the nearer listed first.
    auto mr = MeshQuad({0, 0, 0}, {1, 1}, MeshMaterial("_Color", {1, 1, 1, 1}));
    auto mesh = mr->GetComponent<MeshFilter>()->GetSharedMesh();
    mesh->SetVertices({{-0.5f, -0.5f, 1}, {-0.5f, 0.5f, 1}, {0.5f, 0, 1}, {-0.5f, -0.5f, 2}, {-0.5f, 0.5f, 2}, {0.5f, 0, 2}});
    // The quad's four texture coordinates no longer fit six vertices, so they are cleared.
    mesh->SetUVs({});
    mesh->SetColors({{0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}});
    mesh->SetTriangles({0, 1, 2, 3, 4, 5});
    // This point is (-0.25, 0) in the world, inside both triangles. Sorting whole renderers cannot
    // help here, as both belong to one; the triangles themselves must be reordered to give the
    // same (64, 0, 128) as two separate quads.
    Rgba8 mixed = Shot("triangles").At(100, 80);
    EXPECT_TRUE(Near(mixed, {64, 0, 128, 255}, 10)) << int(mixed.r) << "," << int(mixed.g) << "," << int(mixed.b);
}

TEST_F(MeshRenderingTest, BatchesByMaterialAndTextureAndCountsTheDrawCalls) {
    auto a = MeshMaterial("_Color", {1, 1, 1, 1});
    auto b = MeshMaterial("_Color", {1, 1, 0, 1});
    MeshQuad({-1, 0, 0}, {0.4f, 0.4f}, a);
    MeshQuad({0, 0, 0}, {0.4f, 0.4f}, b);
    MeshQuad({1, 0, 0}, {0.4f, 0.4f}, a);
    // The picture itself is not looked at; the call is needed to produce the frame that LastFrame
    // reports on.
    Shot("two materials");
    // The two quads of material a share a batch although b's quad was made between them. The quads
    // do not overlap, so drawing them out of order changes no pixel.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
    EXPECT_EQ(renderer->LastFrame().items, 3);
    b->SetMainTexture(MakeTexture(1, 1, [](int, int) { return Rgba8{255, 255, 255, 255}; }));
    // Both materials now hold the same texture, and still they keep a batch each.
    a->SetMainTexture(b->GetMainTexture());
    MeshQuad({0, 0.6f, 0}, {0.4f, 0.4f}, a);
    Shot("shared texture");
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2) << "a batch per material, not per renderer";
}

TEST_F(MeshRenderingTest, SubMeshesDrawWithTheirOwnMaterials) {
    auto mr = MeshQuad({0, 0, 0}, {1, 1}, MeshMaterial("_Color", {1, 0, 0, 1}));
    auto mesh = mr->GetComponent<MeshFilter>()->GetSharedMesh();
    mesh->SetTriangles({0, 1, 2}, 0);  // upper-left half
    // The mesh had one sub-mesh; writing to index 1 adds a second.
    mesh->SetTriangles({2, 3, 0}, 1);  // lower-right half
    // The list pairs with the sub-meshes by position and replaces the single material given to
    // MeshQuad.
    mr->SetSharedMaterials({MeshMaterial("_Color", {1, 0, 0, 1}), MeshMaterial("_Color", {0, 1, 0, 1})});
    auto shot = Shot("sub-meshes");
    EXPECT_TRUE(Near(shot.At(90, 110), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(150, 50), {0, 255, 0, 255}));
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
}

TEST_F(MeshRenderingTest, FaultyMeshesDrawOnlyWhatIsSound) {
    auto mr = MeshQuad({0, 0, 0}, {1, 1}, MeshMaterial("_Color", {1, 1, 1, 1}));
    auto mesh = mr->GetComponent<MeshFilter>()->GetSharedMesh();
    mesh->SetTriangles({0, 1, 2, 2, 3, 99, 0, -1, 2});  // the last two reach outside the vertices
    mesh->SetUVs({{0, 0}});                              // too few: ignored
    auto shot = Shot("faulty");
    // Half of the 80 × 80 square is 3200 pixels; the margin of 80 is one pixel for each row the
    // diagonal crosses.
    EXPECT_NEAR(Lit(shot, 0, 0, kWidth, kHeight), 80 * 80 / 2, 80) << "only the sound triangle";
    // The only triangle with valid indices uses vertex 0, now not a number, so nothing is left to
    // draw.
    mesh->SetVertices({{NAN, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(Lit(Shot("not finite"), 0, 0, kWidth, kHeight), 0);
    mr->SetSharedMaterials({});
    // The vertices are made sound again so that the missing material is the one reason for an
    // empty picture.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    EXPECT_EQ(Lit(Shot("no material"), 0, 0, kWidth, kHeight), 0);
}

}  // namespace

TEST(Mesh, CheckNamesTheFirstFault) {
    auto quad = [] {
        auto m = Object::Create<Mesh>();
        m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        m->SetTriangles({0, 1, 2, 2, 3, 0});
        return m;
    };
    std::string why;
    // On success the reason stays empty; it is streamed only to explain an unexpected failure.
    EXPECT_TRUE(quad()->Check(&why)) << why;
    EXPECT_FLOAT_EQ(quad()->GetBounds().center.x, 0.5f);
    EXPECT_FLOAT_EQ(quad()->GetBounds().extents.y, 0.5f);
    struct Case {
        const char* what;
        std::function<void(Mesh&)> breakIt;
        const char* message;
    };
    // Positions are counted from zero: in {0, 1, 4} the faulty index 4 is number 2. The negative
    // index goes into sub-mesh 1 and leaves sub-mesh 0 sound, so the message has to name the right
    // sub-mesh. Messages are compared as substrings.
    const Case cases[] = {
        {"index outside", [](Mesh& m) { m.SetTriangles({0, 1, 4}); }, "index 4 (number 2 of sub-mesh 0) is outside the 4 vertices"},
        {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}, 1); }, "index -1 (number 1 of sub-mesh 1)"},
        {"broken triangle", [](Mesh& m) { m.SetTriangles({0, 1}); }, "sub-mesh 0 has 2 indices, not whole triangles of three"},
        {"uvs short", [](Mesh& m) { m.SetUVs({{0, 0}}); }, "1 texture coordinates for 4 vertices"},
        {"colours long", [](Mesh& m) { m.SetColors(std::vector<Color>(5)); }, "5 colours for 4 vertices"},
        {"normals short", [](Mesh& m) { m.SetNormals({{0, 0, 1}}); }, "1 normals for 4 vertices"},
        {"not finite", [](Mesh& m) { m.SetVertices({{0, 0, 0}, {0, INFINITY, 0}, {1, 1, 0}, {1, 0, 0}}); }, "vertex 1 is not a finite number"},
        {"too many sub-meshes", [](Mesh& m) { m.SetSubMeshCount(static_cast<int>(Mesh::kMaxSubMeshes) + 1); }, "sub-meshes are more than the 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh quad for each case keeps one fault from hiding the next, because Check reports
        // the first it finds.
        auto m = quad();
        c.breakIt(*m);
        EXPECT_FALSE(m->Check(&why));
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
}
