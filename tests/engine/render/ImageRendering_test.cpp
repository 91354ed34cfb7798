/*
 * Renders UI images and judges them by the pixels of a captured picture. Each test places images
 * by corner and size, calls Shot, then samples single pixels or counts those of a colour inside a
 * rectangle; positions are pixels, with y growing upwards. Images stay in the scene until
 * destroyed, so loops that reuse a spot remove theirs before the next round. The batching and
 * upload tests also read the renderer's LastFrame counters, which have to be read after the Shot
 * they refer to.
 */
#include "engine/assets/Sprite.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Compares red, green and blue separately and ignores alpha. The default tolerance leaves room for
// blending and filtering at edges.
bool Near(Rgba8 c, Rgba8 want, int tolerance = 40) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

class ImageRenderingTest : public QXTest::RenderFixture {
protected:
    Ref<Image> WhiteImage(Vector2 corner, Vector2 size, Transform* parent = nullptr) {
        auto img = Box("img", corner, size, parent)->AddComponent<Image>();
        img->SetColor(Color::white());
        return img;
    }
};

TEST_F(ImageRenderingTest, FilledImageAtHalfColoursHalfItsRectangle) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        int litX, litY, darkX, darkY;  // a pixel inside the filled share and one outside, from the rectangle's corner
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 10, 30, 90, 30},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 90, 30, 10, 30},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, 50, 10, 50, 50},
        {"radial 360 from the bottom, clockwise", Image::FillMethod::Radial360, 0, 20, 30, 80, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = WhiteImage({60, 50}, {100, 60});
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(0.5f);
        auto shot = Shot(c.name);
        int lit = shot.Count(60, 50, 160, 110, [](Rgba8 p) { return QXTest::Picture::Lit(p, 127); });
        // Half of 100 × 60 is 3000 pixels. The slack of 120 equals two columns of 60, enough for
        // pixels along the cut.
        EXPECT_NEAR(lit, 3000, 120);
        EXPECT_TRUE(QXTest::Picture::Lit(shot.At(60 + c.litX, 50 + c.litY)));
        EXPECT_FALSE(QXTest::Picture::Lit(shot.At(60 + c.darkX, 50 + c.darkY)));
        // Lit pixels of the whole picture minus those in the rectangle. The low threshold of 10
        // makes even a faint spill count.
        EXPECT_EQ(shot.Count(0, 0, kWidth, kHeight, [](Rgba8 p) { return QXTest::Picture::Lit(p, 10); }) -
                      shot.Count(60, 50, 160, 110, [](Rgba8 p) { return QXTest::Picture::Lit(p, 10); }),
                  0)
            << "nothing is drawn outside the rectangle";
        // Every case draws in the same rectangle, so an image left over would light the next
        // case's dark half.
        Object::DestroyImmediate(Ref<Object>(&img->GetGameObject()));
    }
}

// A 30 × 30 sprite: 6-pixel red corners, green edges, a blue middle; border 6 on every side.
Ref<Sprite> FramedSprite(Ref<Texture2D> t) { return Sprite::Create(t, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {6, 6, 6, 6}); }
// The border bands are 0 to 5 and 24 to 29 on each axis. A pixel in both is a corner, in one an
// edge: (3, 27) is red, (3, 10) green, (15, 15) blue.
Rgba8 Frame(int x, int y) {
    bool edgeX = x < 6 || x >= 24, edgeY = y < 6 || y >= 24;
    return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
}

TEST_F(ImageRenderingTest, SlicedImageKeepsItsCornersUnscaledAtTwoSizes) {
    auto sprite = FramedSprite(MakeTexture(30, 30, Frame));
    for (Vector2 size : {Vector2{40, 40}, Vector2{200, 120}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        auto img = WhiteImage({10, 10}, size);
        img->SetSprite(sprite);
        img->SetType(Image::Type::Sliced);
        auto shot = Shot("sliced");
        const int x1 = 10 + static_cast<int>(size.x), y1 = 10 + static_cast<int>(size.y);
        // Each corner is 6 × 6 red pixels, whatever the size; next to it the edge is green.
        for (auto [cx, cy, dx, dy] : {std::tuple{10, 10, 1, 1}, std::tuple{x1 - 1, 10, -1, 1}, std::tuple{10, y1 - 1, 1, -1}, std::tuple{x1 - 1, y1 - 1, -1, -1}}) {
            // dx and dy point inwards from the corner pixel, so the same offsets serve all four.
            // Steps of 1 and 4 stay inside the 6-pixel corner; 12 along one axis and 2 along the
            // other lands on the edge strip beside it.
            EXPECT_TRUE(Near(shot.At(cx + dx, cy + dy), kRed));
            EXPECT_TRUE(Near(shot.At(cx + 4 * dx, cy + 4 * dy), kRed));
            EXPECT_TRUE(Near(shot.At(cx + 12 * dx, cy + 2 * dy), kGreen));
            EXPECT_TRUE(Near(shot.At(cx + 2 * dx, cy + 12 * dy), kGreen));
        }
        EXPECT_TRUE(Near(shot.At((10 + x1) / 2, (10 + y1) / 2), kBlue));
        int red = shot.Count(0, 0, kWidth, kHeight, [](Rgba8 p) { return Near(p, kRed, 60); });
        // Four corners of 6 × 6 make 144 red pixels. Corners stretched with the image would give 4
        // × 8 × 8 = 256 at 40 × 40 and 3840 at 200 × 120, both far outside the tolerance.
        EXPECT_NEAR(red, 4 * 36, 24);
        Object::DestroyImmediate(Ref<Object>(&img->GetGameObject()));
    }
}

TEST_F(ImageRenderingTest, TiledImageRepeatsTheSpriteAtItsNativeSize) {
    // A 20 × 20 sprite, left half red, right half blue, no border: tiles of 20 units.
    auto sprite = Sprite::Create(MakeTexture(20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; }), {0, 0, 20, 20});
    // 70 units hold three whole tiles and the first 10 units of a fourth, which is just its red
    // half.
    auto img = WhiteImage({0, 0}, {70, 20});
    img->SetSprite(sprite);
    img->SetType(Image::Type::Tiled);
    auto shot = Shot("tiled");
    for (int tile = 0; tile < 3; ++tile) {
        EXPECT_TRUE(Near(shot.At(tile * 20 + 4, 10), kRed)) << "tile " << tile;
        EXPECT_TRUE(Near(shot.At(tile * 20 + 15, 10), kBlue)) << "tile " << tile;
    }
    EXPECT_TRUE(Near(shot.At(64, 10), kRed)) << "the last tile is cut, not squeezed";
    // The image ends at x = 70, so 75 must stay dark: the cut tile may not run on to its full
    // width.
    EXPECT_FALSE(QXTest::Picture::Lit(shot.At(75, 10)));
}

TEST_F(ImageRenderingTest, SpriteOfAnAtlasShowsOnlyItsRegion) {
    // An atlas page: left 16 columns green, right 16 red; the sprite is the right half.
    auto page = MakeTexture(32, 16, [](int x, int) { return x < 16 ? kGreen : kRed; });
    auto img = WhiteImage({20, 20}, {64, 32});
    img->SetSprite(Sprite::Create(page, {16, 0, 16, 16}));
    auto shot = Shot("atlas sprite");
    // The counted area leaves out a one-pixel rim, where filtering may mix in the neighbouring
    // green column. The wide tolerance of 100 also catches pixels that are only mostly green.
    EXPECT_EQ(shot.Count(21, 21, 83, 51, [](Rgba8 p) { return Near(p, kGreen, 100); }), 0);
    // The area is 62 × 30 = 1860 pixels, and more than 1680 of them must be red, so an image that
    // is blank or half drawn fails as well.
    EXPECT_GT(shot.Count(21, 21, 83, 51, [](Rgba8 p) { return Near(p, kRed); }), 60 * 28);
}

TEST_F(ImageRenderingTest, VertexColoursTintAndCanvasGroupAlphaMultiply) {
    auto red = WhiteImage({0, 0}, {40, 40});
    red->SetColor({1, 0, 0, 1});
    auto faded = WhiteImage({60, 0}, {40, 40});
    auto group = faded->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    auto tinted = WhiteImage({120, 0}, {40, 40});
    // The tint goes on top of the white that WhiteImage sets, so the result is the tint's own
    // blue.
    tinted->SetTint({0, 0, 1, 1});
    auto shot = Shot("colours");
    EXPECT_TRUE(Near(shot.At(20, 20), kRed, 8));
    EXPECT_TRUE(Near(shot.At(80, 20), {128, 128, 128, 255}, 8)) << "half of white over black";
    EXPECT_TRUE(Near(shot.At(140, 20), kBlue, 8));
}

TEST_F(ImageRenderingTest, RectMaskClipsWhatLiesOutsideIt) {
    auto maskGo = Box("mask", {40, 40}, {60, 60});
    maskGo->AddComponent<RectMask2D>();
    // The child reaches past the mask on all four sides, so each edge of the mask has something to
    // clip.
    WhiteImage({-20, -20}, {200, 200}, &maskGo->GetTransform());
    auto shot = Shot("masked");
    EXPECT_EQ(shot.Count(40, 40, 100, 100, [](Rgba8 p) { return !QXTest::Picture::Lit(p, 200); }), 0) << "inside: all drawn";
    // Exactly 3600 lit pixels in the whole picture, and the check above already finds that many
    // inside the mask, so none are left for the outside.
    EXPECT_EQ(shot.Count(0, 0, kWidth, kHeight, [](Rgba8 p) { return QXTest::Picture::Lit(p, 10); }), 60 * 60) << "outside: nothing";
}

TEST_F(ImageRenderingTest, BatchesShareTextureAndSplitWhereOrderMatters) {
    auto tex = MakeTexture(4, 4, [](int, int) { return kWhite; });
    auto other = MakeTexture(4, 4, [](int, int) { return kGreen; });
    auto sprite = Sprite::Create(tex, {0, 0, 4, 4}), otherSprite = Sprite::Create(other, {0, 0, 4, 4});
    // Ten apart from each other, alternating textures: two batches.
    std::vector<Ref<Image>> apart;
    for (int i = 0; i < 10; ++i) {
        // Images 20 wide at steps of 22 leave gaps of 2. Nothing overlaps, so drawing order is
        // free and the five images of each texture can share one draw call.
        apart.push_back(WhiteImage({static_cast<float>(i * 22), 0}, {20, 20}));
        apart.back()->SetSprite(i % 2 ? otherSprite : sprite);
    }
    Shot("apart");
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
    // Without this the ten images would add to the draw calls counted for the stack.
    for (auto& img : apart) Object::DestroyImmediate(Ref<Object>(&img->GetGameObject()));
    // Four stacked on one spot, alternating: each must be drawn in turn, the last on top.
    for (int i = 0; i < 4; ++i) WhiteImage({100, 100}, {30, 30})->SetSprite(i % 2 ? otherSprite : sprite);
    auto shot = Shot("stacked");
    // Neighbours in the stack differ in texture and overlap, so merging any two of the same
    // texture would change what covers what.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 4);
    // The last image, i = 3, is odd and so carries the green sprite.
    EXPECT_TRUE(Near(shot.At(115, 115), kGreen, 8));
}

TEST_F(ImageRenderingTest, TextureIsUploadedOncePerTexture) {
    auto tex = MakeTexture(8, 8, [](int, int) { return kRed; });
    auto sprite = Sprite::Create(tex, {0, 0, 8, 8});
    for (int i = 0; i < 3; ++i) WhiteImage({static_cast<float>(i * 30), 0}, {20, 20})->SetSprite(sprite);
    Shot("before");
    const int before = renderer->LastFrame().textureUploads;
    // A new sprite with a different region, 4 × 4 of the same 8 × 8 texture: uploads must go by
    // texture, not by sprite.
    WhiteImage({0, 100}, {20, 20})->SetSprite(Sprite::Create(tex, {0, 0, 4, 4}));
    Shot("first");
    const int uploads = renderer->LastFrame().textureUploads;
    EXPECT_EQ(uploads, before) << "a second sprite of the same texture needs no upload";
    auto again = Shot("second");
    // One more frame between the shots gives a needless repeat upload another chance to show in
    // the counter.
    player->Step();
    Shot("third");
    EXPECT_EQ(renderer->LastFrame().textureUploads, uploads);
    // x = 70 lies in the third image, which spans 60 to 80: it is still drawn in red without a new
    // upload.
    EXPECT_TRUE(Near(again.At(70, 10), kRed, 8));
}

}  // namespace
