// What the colour and alpha tweens do to the pixels of the renderers they drive: mesh
// renderers through "_TintColor" on their own material, sprite renderers through their colour.
#include "engine/assets/Sprite.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/tween/uTweenAlpha.h"
#include "framework/ui/tween/uTweenColor.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace QXGame;

namespace {

// Draws small scenes and compares pixels. The left object covers (80, 80) and the right one (160,
// 80), so each picture shows the driven renderer and its neighbour.
class MeshTweenPicturesTest : public QXTest::RenderFixture {
protected:
    void SetUp() override {
        QXTest::RenderFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be tested here
        // before the camera is set up.
        if (IsSkipped()) return;
        WorldCamera();
    }
    // A once-style linear tween over one second, run to its middle on the manual clock.
    template <class T>
    static Ref<T> PlayHalfWay(GameObject& go, const std::function<void(T&)>& setUp) {
        auto t = go.AddComponent<T>();
        // Disabled while its fields are filled, so it cannot run on defaults. ResetToBeginning
        // comes after setUp because it starts from the values given there. No frame is stepped
        // here; callers do that themselves.
        t->SetEnabled(false);
        t->duration = 1;
        setUp(*t);
        t->ResetToBeginning();
        t->PlayForward();
        return t;
    }
};

// Compares colour channels only and leaves alpha out.
bool Near(Rgba8 c, Rgba8 want, int tolerance = 6) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

TEST_F(MeshTweenPicturesTest, AlphaTweenFadesTheMeshRendererItDrivesAndNoOther) {
    // Two quads share an orange material; the tween on the left one gives it its own copy.
    auto shared = MeshMaterial("_TintColor", {1, 0.5f, 0, 1});
    auto left = MeshQuad({-0.5f, 0, 0}, {0.5f, 0.5f}, shared);
    MeshQuad({0.5f, 0, 0}, {0.5f, 0.5f}, shared);
    const Rgba8 orange{255, 128, 0, 255};
    EXPECT_TRUE(Near(Shot("before").At(80, 80), orange));

    auto tween = PlayHalfWay<uTweenAlpha>(left->GetGameObject(), [](uTweenAlpha& t) {
        t.alphaType = TweenTarget::MeshRenderer;
        t.from = 1;
        t.to = 0;
    });
    // 30 frames of 1/60 s are half of the one second duration, so alpha falls from 1 to 0.5 and
    // the orange (255, 128, 0) to about (128, 64, 0).
    player->StepFrames(30, 1.0 / 60);
    ASSERT_NEAR(tween->GetAlpha(), 0.5f, 0.02f);
    auto half = Shot("half way");
    EXPECT_TRUE(Near(half.At(80, 80), {128, 64, 0, 255}, 8)) << "half the orange over black";
    EXPECT_TRUE(Near(half.At(160, 80), orange)) << "the other renderer keeps the shared material";

    // 70 frames in all, about 1.17 s, put the tween safely past its end.
    player->StepFrames(40, 1.0 / 60);
    auto end = Shot("faded");
    EXPECT_EQ(end.Count(40, 40, 120, 120, [](Rgba8 c) { return QXTest::Picture::Lit(c, 8); }), 0) << "gone at alpha 0";
    EXPECT_TRUE(Near(end.At(160, 80), orange));
}

TEST_F(MeshTweenPicturesTest, ColourTweenBlendsSpriteRenderersButLeavesMeshRenderers) {
    auto mesh = MeshQuad({-0.5f, 0, 0}, {0.5f, 0.5f}, MeshMaterial("_TintColor", {1, 1, 1, 1}));
    auto spriteGo = GameObject::Create("sprite");
    spriteGo->GetTransform().SetPosition({0.5f, 0, 0});
    auto sprite = spriteGo->AddComponent<SpriteRenderer>();
    // Five texture pixels at 10 per unit give a sprite 0.5 units wide, the same size as the quad.
    sprite->SetSprite(Sprite::Create(MakeTexture(5, 5, [](int, int) { return Rgba8{255, 255, 255, 255}; }), {0, 0, 5, 5}, {0.5f, 0.5f}, 10));
    // Shared by both tweens, so the two renderers differ only in their target type.
    auto red = [](uTweenColor& t) {
        t.from = {1, 0, 0, 1};
        t.to = {0, 0, 1, 1};
    };
    PlayHalfWay<uTweenColor>(mesh->GetGameObject(), [&](uTweenColor& t) {
        t.colorType = TweenTarget::MeshRenderer;
        red(t);
    });
    PlayHalfWay<uTweenColor>(*spriteGo, [&](uTweenColor& t) {
        t.colorType = TweenTarget::SpriteRenderer;
        red(t);
    });
    player->StepFrames(30, 1.0 / 60);
    auto shot = Shot("half way");
    EXPECT_TRUE(Near(shot.At(80, 80), {255, 255, 255, 255})) << "a colour tween of mesh renderers colours nothing";
    // Red falls from 1 to 0.5 while blue rises from 0 to 0.5, about 128 each.
    EXPECT_TRUE(Near(shot.At(160, 80), {128, 0, 128, 255}, 8)) << "half way from red to blue";
}

}  // namespace
