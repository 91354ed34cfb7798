#include "engine/ui/Image.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

class ImageFillTest : public QXTest::UIFixture {
protected:
    float Area(const Image& img) {
        const auto& v = img.MeshVertices();
        const auto& idx = img.MeshIndices();
        float area = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vector3 a = v[static_cast<size_t>(idx[i])].position, b = v[static_cast<size_t>(idx[i + 1])].position,
                    c = v[static_cast<size_t>(idx[i + 2])].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
    bool Covers(const Image& img, Vector2 p) {
        const auto& v = img.MeshVertices();
        const auto& idx = img.MeshIndices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vector2 a = v[static_cast<size_t>(idx[i])].position.xy(), b = v[static_cast<size_t>(idx[i + 1])].position.xy(),
                    c = v[static_cast<size_t>(idx[i + 2])].position.xy();
            auto cross = [](Vector2 o, Vector2 p1, Vector2 p2) { return (p1.x - o.x) * (p2.y - o.y) - (p2.x - o.x) * (p1.y - o.y); };
            float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
            bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    }
};

// A 100 x 100 image centred on its pivot: the rectangle spans -50..50 on both axes.
TEST_F(ImageFillTest, FillsTheShareFromTheOriginInTheGivenDirection) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;
    };
    const Case cases[] = {
        {"horizontal from left", Image::FillMethod::Horizontal, 0, true, 0.3f, {-40, 0}, {0, 0}},
        {"horizontal from right", Image::FillMethod::Horizontal, 1, true, 0.3f, {40, 0}, {0, 0}},
        {"vertical from top", Image::FillMethod::Vertical, 1, true, 0.25f, {0, 40}, {0, 0}},
        {"radial 360 bottom clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {-20, -40}, {20, -40}},
        {"radial 360 bottom counter-clockwise", Image::FillMethod::Radial360, 0, false, 0.25f, {20, -40}, {-20, -40}},
        {"radial 360 top clockwise half", Image::FillMethod::Radial360, 2, true, 0.5f, {30, 0}, {-30, 0}},
        {"radial 180 bottom clockwise", Image::FillMethod::Radial180, 0, true, 0.5f, {-30, 10}, {30, 10}},
        {"radial 90 bottom-left counter-clockwise", Image::FillMethod::Radial90, 0, false, 0.5f, {40, -30}, {-30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = Child("img", {100, 100});
        auto img = go->AddComponent<Image>();
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        player->Step();
        EXPECT_NEAR(Area(*img), 10000 * c.amount, 1);
        EXPECT_TRUE(Covers(*img, c.inside));
        EXPECT_FALSE(Covers(*img, c.outside));
        Object::DestroyImmediate(go);
    }
}

TEST_F(ImageFillTest, AmountIsClampedAndEmptyDrawsNothing) {
    auto img = Child("img", {100, 100})->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->GetFillAmount(), 1);
    player->Step();
    EXPECT_NEAR(Area(*img), 10000, 1);
    img->SetFillAmount(-1);
    player->Step();
    EXPECT_TRUE(img->MeshVertices().empty());
}

}  // namespace
