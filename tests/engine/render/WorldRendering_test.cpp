/*
 * Draws sprites and a text mesh through a world camera and checks single pixels or counts of lit
 * ones. SetUp replaces the fixture's canvas with the camera, so what appears comes from world
 * objects alone. Positions convert to pixels as 120 + 80x and 80 + 80y.
 */
#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// An orthographic camera two units high on the 240 × 160 screen: 80 pixels a unit,
// the world's origin in the middle of the screen.
class WorldRenderingTest : public QXTest::RenderFixture {
protected:
    void SetUp() override {
        QXTest::RenderFixture::SetUp();
        // After a skip in the base class the canvas is still null, and the next line would
        // dereference it.
        if (IsSkipped()) return;
        Object::DestroyImmediate(Ref<Object>(&canvas->GetGameObject()));
        auto go = GameObject::Create("Main Camera");
        // Ten units back along z, so that objects at z = 0 lie in front of the camera.
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
    }
    Ref<SpriteRenderer> Square(Rgba8 colour, Vector3 at, int order = 0) {
        auto go = GameObject::Create("sprite");
        go->GetTransform().SetPosition(at);
        auto sr = go->AddComponent<SpriteRenderer>();
        // 10 × 10 pixels at 10 pixels a unit: one unit square, centred on its object.
        sr->SetSprite(Sprite::Create(MakeTexture(10, 10, [=](int, int) { return colour; }), {0, 0, 10, 10}, {0.5f, 0.5f}, 10));
        sr->SetSortingOrder(order);
        return sr;
    }
    Ref<Camera> camera;
};

bool Is(Rgba8 c, Rgba8 want) { return std::abs(c.r - want.r) < 10 && std::abs(c.g - want.g) < 10 && std::abs(c.b - want.b) < 10; }

TEST_F(WorldRenderingTest, SpriteRenderersDrawWhereTheCameraSeesThemInSortingOrder) {
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Blue is made first yet has the higher order, so drawing in order of creation would put red
    // on top and fail. Blue covers x from 120 to 200 and red from 80 to 160: x = 130 lies in both,
    // x = 90 in red alone.
    Square(blue, {0.5f, 0, 0}, 1);
    Square(red, {0, 0, 0}, 0);
    auto shot = Shot("sprites");
    EXPECT_TRUE(Is(shot.At(90, 80), red)) << "the left part of the lower-ordered square";
    EXPECT_TRUE(Is(shot.At(130, 80), blue)) << "the higher order is drawn over it";
    EXPECT_TRUE(Is(shot.At(160, 80), blue));
    EXPECT_TRUE(Is(shot.At(75, 80), {0, 0, 0, 255})) << "a unit square is 80 pixels wide";
    EXPECT_TRUE(Is(shot.At(90, 125), {0, 0, 0, 255}));
}

TEST_F(WorldRenderingTest, CameraDrawsOnlyTheLayersOfItsCullingMask) {
    auto sr = Square({255, 255, 255, 255}, {0, 0, 0});
    sr->GetGameObject().SetLayer(5);
    camera->SetCullingMask(1 << 0);
    EXPECT_EQ(Shot("other layer").Count(0, 0, kWidth, kHeight, [](Rgba8 c) { return QXTest::Picture::Lit(c); }), 0);
    camera->SetCullingMask(1 << 5);
    // The full square has 6400 pixels; asking for more than 4900 leaves room for edges softened by
    // filtering.
    EXPECT_GT(Shot("its layer").Count(0, 0, kWidth, kHeight, [](Rgba8 c) { return QXTest::Picture::Lit(c); }), 70 * 70);
}

TEST_F(WorldRenderingTest, TextMeshDrawsItsTextAroundItsAnchor) {
    auto go = GameObject::Create("label");
    auto tm = go->AddComponent<TextMesh>();
    tm->SetText("字");
    tm->SetFontSize(40);
    tm->SetCharacterSize(0.1f);  // 40 font units: 0.4 world units, 32 pixels
    tm->SetAnchor(TextAnchor::MiddleCenter);
    auto shot = Shot("text mesh");
    // The text is about 32 pixels high round (120, 80), so this 40-pixel window leaves some four
    // pixels on each side. Equal counts here and over the whole screen mean that the anchor
    // centred it.
    int inside = shot.Count(100, 60, 140, 100, [](Rgba8 c) { return QXTest::Picture::Lit(c); });
    EXPECT_GT(inside, 60);
    EXPECT_EQ(shot.Count(0, 0, kWidth, kHeight, [](Rgba8 c) { return QXTest::Picture::Lit(c); }), inside) << "all of it round the centre";
}

}  // namespace
