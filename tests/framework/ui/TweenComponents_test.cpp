// The sixteen tween components: what each hook applies at factors 0, 0.5 and 1 (a
// table per family), and the behaviours of the special ones.
#include "engine/assets/Shader.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/tween/uTweenAlpha.h"
#include "framework/ui/tween/uTweenAudioVolume.h"
#include "framework/ui/tween/uTweenCameraView.h"
#include "framework/ui/tween/uTweenCanvasGroupAlpha.h"
#include "framework/ui/tween/uTweenColor.h"
#include "framework/ui/tween/uTweenCountDown.h"
#include "framework/ui/tween/uTweenMaterialParam.h"
#include "framework/ui/tween/uTweenPathTrans.h"
#include "framework/ui/tween/uTweenPositionTarget.h"
#include "framework/ui/tween/uTweenPosition_Axis.h"
#include "framework/ui/tween/uTweenSize.h"
#include "framework/ui/tween/uTweenSprite.h"
#include "framework/ui/tween/uTweenTextMeshAlpha.h"
#include "framework/ui/tween/uTweenTimer.h"
#include "framework/ui/tween/uTweenWorldPosition.h"
#include "framework/ui/tween/uTweenWorldPosition_Axis.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;
using namespace QXGame;

namespace {

constexpr float kFactors[] = {0.0f, 0.5f, 1.0f};

class TweenComponentsTest : public QXTest::PlayerFixture {
protected:
    // A live object with a rectangle under a parent placed at (100, 50, 0).
    Ref<GameObject> Object(const std::string& name = "target") {
        if (!parent) {
            parent = GameObject::Create("parent", true);
            parent->GetTransform().SetPosition({100, 50, 0});
        }
        auto go = GameObject::Create(name, true);
        go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
    template <class T>
    static Ref<T> AddTween(GameObject& go) {
        auto t = go.AddComponent<T>();
        t->SetEnabled(false);
        return t;
    }
    static RectTransform& Rect(GameObject& go) { return dynamic_cast<RectTransform&>(go.GetTransform()); }
    Ref<GameObject> parent;
};

// Value tweens that drive one float: from 0.2 to 1 gives 0.2, 0.6 and 1.
struct ValueRow {
    const char* name;
    std::function<Ref<ValueTweener>(GameObject&)> make;
    std::function<float(GameObject&)> read;
};

TEST_F(TweenComponentsTest, ValueFamilyAppliesFromPlusSpanTimesFactor) {
    static const int tint = Shader::PropertyToID("_TintColor");
    static const int dissolve = Shader::PropertyToID("_Dissolve");
    auto shared = Object::Create<Material>();
    shared->SetColor("_TintColor", {0.5f, 0.4f, 0.3f, 1});
    shared->SetFloat("_Dissolve", 9);
    const ValueRow rows[] = {
        {"alpha of a UI graphic",
         [](GameObject& go) {
             go.AddComponent<Image>()->SetColor({1, 0.5f, 0.25f, 1});
             return Ref<ValueTweener>(AddTween<uTweenAlpha>(go));
         },
         [](GameObject& go) { return go.GetComponent<Image>()->GetColor().a; }},
        {"alpha of a sprite renderer",
         [](GameObject& go) {
             go.AddComponent<SpriteRenderer>();
             auto t = AddTween<uTweenAlpha>(go);
             t->alphaType = TweenTarget::SpriteRenderer;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetComponent<SpriteRenderer>()->GetColor().a; }},
        {"alpha of a 3D text mesh",
         [](GameObject& go) {
             go.AddComponent<TextMesh>();
             auto t = AddTween<uTweenAlpha>(go);
             t->alphaType = TweenTarget::TextMesh;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetComponent<TextMesh>()->GetColor().a; }},
        {"alpha of a mesh renderer's own material",
         [&](GameObject& go) {
             go.AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
             auto t = AddTween<uTweenAlpha>(go);
             t->alphaType = TweenTarget::MeshRenderer;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetComponent<MeshRenderer>()->GetMaterial()->GetColor(tint).a; }},
        {"canvas group alpha",
         [](GameObject& go) {
             go.AddComponent<CanvasGroup>();
             return Ref<ValueTweener>(AddTween<uTweenCanvasGroupAlpha>(go));
         },
         [](GameObject& go) { return go.GetComponent<CanvasGroup>()->GetAlpha(); }},
        {"text mesh alpha",
         [](GameObject& go) {
             go.AddComponent<TextMesh>();
             return Ref<ValueTweener>(AddTween<uTweenTextMeshAlpha>(go));
         },
         [](GameObject& go) { return go.GetComponent<TextMesh>()->GetColor().a; }},
        {"audio volume",
         [](GameObject& go) {
             go.AddComponent<AudioSource>();
             return Ref<ValueTweener>(AddTween<uTweenAudioVolume>(go));
         },
         [](GameObject& go) { return go.GetComponent<AudioSource>()->GetVolume(); }},
        {"camera zoom",
         [](GameObject& go) {
             go.AddComponent<Camera>()->SetOrthographic(true);
             return Ref<ValueTweener>(AddTween<uTweenCameraView>(go));
         },
         [](GameObject& go) { return go.GetComponent<Camera>()->GetOrthographicSize(); }},
        {"shader parameter through a property block",
         [&](GameObject& go) {
             auto r = go.AddComponent<MeshRenderer>();
             r->SetSharedMaterial(shared);
             go.SetActive(false);  // created with its fields set, as content does
             auto t = go.AddComponent<uTweenMaterialParam>();
             t->SetEnabled(false);
             t->paramName = "_Dissolve";
             t->renders.emplace_back(r);
             go.SetActive(true);
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetComponent<MeshRenderer>()->DrawnFloat(dissolve); }},
        {"axis of the world position",
         [](GameObject& go) {
             auto t = AddTween<uTweenWorldPosition_Axis>(go);
             t->axis = TweenAxis::y;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetTransform().GetPosition().y; }},
        {"axis of the anchored position",
         [](GameObject& go) {
             auto t = AddTween<uTweenPosition_Axis>(go);
             t->axis = TweenAxis::x;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return Rect(go).GetAnchoredPosition().x; }},
        {"axis of the local position",
         [](GameObject& go) {
             auto t = AddTween<uTweenPosition_Axis>(go);
             t->axis = TweenAxis::z;
             t->isRect = false;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetTransform().GetLocalPosition().z; }},
        {"axis of the world position through the axis tween",
         [](GameObject& go) {
             auto t = AddTween<uTweenPosition_Axis>(go);
             t->axis = TweenAxis::x;
             t->isWorldPos = true;
             return Ref<ValueTweener>(t);
         },
         [](GameObject& go) { return go.GetTransform().GetPosition().x; }},
    };
    for (const ValueRow& row : rows) {
        auto go = Object(row.name);
        auto tween = row.make(*go);
        tween->from = 0.2f;
        tween->to = 1.0f;
        for (float f : kFactors) {
            tween->Sample(f, false);
            EXPECT_NEAR(row.read(*go), 0.2f + 0.8f * f, 1e-5f) << row.name << " at factor " << f;
            EXPECT_NEAR(tween->GetCurrentValue(), 0.2f + 0.8f * f, 1e-5f) << row.name;
        }
    }
    // Instances and blocks leave the shared material as it was.
    EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 9.0f);
}

TEST_F(TweenComponentsTest, AlphaKeepsColoursAndTheAlphaPropertyRemembers) {
    auto go = Object();
    auto image = go->AddComponent<Image>();
    image->SetColor({1, 0.5f, 0.25f, 1});
    auto t = AddTween<uTweenAlpha>(*go);
    t->from = 1;
    t->to = 0;
    t->Sample(0.75f, false);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(t->GetAlpha(), 0.25f);
    t->SetAlpha(0.6f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.6f);
    t->SetCurrentValueToStart();
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    t->SetCurrentValueToEnd();
    EXPECT_FLOAT_EQ(t->GetAlpha(), 0.0f);
    // The mesh renderer's tint keeps its colour too.
    auto meshGo = Object("mesh");
    auto shared = Object::Create<Material>();
    shared->SetColor("_TintColor", {0.5f, 0.4f, 0.3f, 1});
    auto renderer = meshGo->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto meshAlpha = AddTween<uTweenAlpha>(*meshGo);
    meshAlpha->alphaType = TweenTarget::MeshRenderer;
    meshAlpha->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetColor("_TintColor").r, 0.5f);
    EXPECT_NE(renderer->GetMaterial().Get(), shared.Get());
}

TEST_F(TweenComponentsTest, AlphaWithIncludeChildsFadesAThreeLevelTreeBreadthFirst) {
    for (bool includeChilds : {true, false}) {
        auto root = Object("root");
        root->SetActive(false);  // the lists are collected at creation
        auto child = GameObject::Create("child", true);
        child->GetTransform().SetParent(&root->GetTransform(), false);
        auto grandchild = GameObject::Create("grandchild", true);
        grandchild->GetTransform().SetParent(&child->GetTransform(), false);
        auto sibling = GameObject::Create("sibling", true);
        sibling->GetTransform().SetParent(&root->GetTransform(), false);
        Ref<Graphic> graphics[] = {root->AddComponent<Image>(), child->AddComponent<Image>(), grandchild->AddComponent<Image>(),
                                   sibling->AddComponent<Image>()};
        for (int i = 0; i < 4; ++i) graphics[i]->SetColor({0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 1});
        auto t = root->AddComponent<uTweenAlpha>();
        t->SetEnabled(false);
        t->includeChilds = includeChilds;
        root->SetActive(true);
        ASSERT_EQ(t->gaList.size(), includeChilds ? 4u : 1u);
        if (includeChilds) {
            EXPECT_EQ(t->gaList[1].Get(), graphics[1].Get());  // the children before the grandchild
            EXPECT_EQ(t->gaList[2].Get(), graphics[3].Get());
            EXPECT_EQ(t->gaList[3].Get(), graphics[2].Get());
        }
        t->SetAlpha(0.3f);
        for (int i = 0; i < 4; ++i) {
            const bool changed = includeChilds || i == 0;
            EXPECT_FLOAT_EQ(graphics[i]->GetColor().a, changed ? 0.3f : 1.0f) << i << " includeChilds " << includeChilds;
            EXPECT_FLOAT_EQ(graphics[i]->GetColor().r, 0.1f * static_cast<float>(i + 1));
        }
    }
}

TEST_F(TweenComponentsTest, ColourBlendsWholeColoursOnEveryKindButMeshRenderers) {
    const Color from{1, 0, 0, 1}, to{0, 0, 1, 0};
    struct Kind {
        TweenTarget kind;
        std::function<void(GameObject&)> add;
        std::function<Color(GameObject&)> read;
    };
    const Kind kinds[] = {
        {TweenTarget::Graphic, [](GameObject& go) { go.AddComponent<Image>(); }, [](GameObject& go) { return go.GetComponent<Image>()->GetColor(); }},
        {TweenTarget::SpriteRenderer, [](GameObject& go) { go.AddComponent<SpriteRenderer>(); },
         [](GameObject& go) { return go.GetComponent<SpriteRenderer>()->GetColor(); }},
        {TweenTarget::TextMesh, [](GameObject& go) { go.AddComponent<TextMesh>(); }, [](GameObject& go) { return go.GetComponent<TextMesh>()->GetColor(); }},
    };
    for (const Kind& k : kinds) {
        auto go = Object();
        k.add(*go);
        auto t = AddTween<uTweenColor>(*go);
        t->colorType = k.kind;
        t->from = from;
        t->to = to;
        for (float f : kFactors) {
            t->Sample(f, false);
            const Color c = k.read(*go);
            EXPECT_NEAR(c.r, 1 - f, 1e-6f) << static_cast<int>(k.kind) << " at " << f;
            EXPECT_NEAR(c.b, f, 1e-6f);
            EXPECT_NEAR(c.a, 1 - f, 1e-6f);
            EXPECT_NEAR(t->GetColorValue().b, f, 1e-6f);
        }
    }
    auto meshGo = Object("mesh");
    auto shared = Object::Create<Material>();
    shared->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
    auto renderer = meshGo->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto t = AddTween<uTweenColor>(*meshGo);
    t->colorType = TweenTarget::MeshRenderer;
    t->to = to;
    t->Sample(1, false);
    EXPECT_FALSE(renderer->HasMaterialInstance());
    EXPECT_EQ(t->GetColorValue(), Color::white());
}

TEST_F(TweenComponentsTest, VectorFamilyMovesAndResizesPerCoordinate) {
    auto sizeGo = Object("size");
    auto size = AddTween<uTweenSize>(*sizeGo);
    size->from = {100, 40};
    size->to = {300, 80};
    auto worldGo = Object("world");
    auto world = AddTween<uTweenWorldPosition>(*worldGo);
    world->from = {0, 10, -2};
    world->to = {20, 30, 2};
    for (float f : kFactors) {
        size->Sample(f, false);
        world->Sample(f, false);
        EXPECT_NEAR(Rect(*sizeGo).GetSizeDelta().x, 100 + 200 * f, 1e-4f) << f;
        EXPECT_NEAR(size->GetValue().y, 40 + 40 * f, 1e-4f) << f;
        const Vector3 p = worldGo->GetTransform().GetPosition();
        EXPECT_NEAR(p.x, 20 * f, 1e-4f) << f;
        EXPECT_NEAR(p.y, 10 + 20 * f, 1e-4f) << f;
        EXPECT_NEAR(p.z, -2 + 4 * f, 1e-4f) << f;
    }
    world->SetStartToCurrentValue();
    EXPECT_FLOAT_EQ(world->from.x, 20.0f);
    world->from = {1, 2, 3};
    world->SetCurrentValueToStart();
    EXPECT_FLOAT_EQ(world->GetValue().z, 3.0f);
}

TEST_F(TweenComponentsTest, AxisTweensKeepTheOtherCoordinates) {
    auto go = Object();
    Rect(*go).SetAnchoredPosition({7, 8});
    auto t = AddTween<uTweenPosition_Axis>(*go);
    t->axis = TweenAxis::y;
    t->from = 0;
    t->to = 10;
    t->Sample(0.5f, false);
    EXPECT_EQ(Rect(*go).GetAnchoredPosition(), (Vector2{7, 5}));
    EXPECT_FLOAT_EQ(t->GetValue().z, 0.0f);
}

TEST_F(TweenComponentsTest, PositionTargetReadsItsEndsOnlyAtTheStartOfAPass) {
    auto a = Object("a");
    auto b = Object("b");
    a->GetTransform().SetPosition({0, 0, 0});
    b->GetTransform().SetPosition({10, 0, 0});
    auto go = Object("follower");
    auto t = AddTween<uTweenPositionTarget>(*go);
    t->from = a;
    t->to = b;
    for (float f : kFactors) {
        t->Sample(f, false);
        EXPECT_NEAR(go->GetTransform().GetPosition().x, 10 * f, 1e-4f) << f;
    }
    b->GetTransform().SetPosition({20, 0, 0});
    t->Sample(0.5f, false);
    EXPECT_NEAR(go->GetTransform().GetPosition().x, 5.0f, 1e-4f);  // ends kept until factor 0
    t->Sample(0, false);
    t->Sample(0.5f, false);
    EXPECT_NEAR(go->GetTransform().GetPosition().x, 10.0f, 1e-4f);
    t->to = nullptr;
    t->Sample(0, false);
    EXPECT_TRUE(log->Contains("tweenPositionTarget error: From or To is null"));
    EXPECT_FLOAT_EQ(t->to_pos.x, 20.0f);
}

TEST_F(TweenComponentsTest, BeginStartsOrReusesAndFinishesAtOnceWithoutDuration) {
    auto go = Object();
    go->AddComponent<Image>();
    auto colour = uTweenColor::Begin(*go, 1.0f, 0.5f, Color::red(), Color{0, 0, 1, 1});
    EXPECT_TRUE(colour->IsEnabled());
    EXPECT_FLOAT_EQ(colour->delay, 0.5f);
    EXPECT_EQ(colour->to, (Color{0, 0, 1, 1}));
    auto instant = uTweenColor::Begin(*go, 0.0f, 0, Color::red(), Color::green());
    EXPECT_EQ(instant.Get(), colour.Get());
    EXPECT_FALSE(instant->IsEnabled());
    EXPECT_EQ(go->GetComponent<Image>()->GetColor(), Color::green());

    auto world = uTweenWorldPosition::Begin(*go, {0, 0, 0}, {4, 0, 0}, 0, 0);
    EXPECT_FLOAT_EQ(go->GetTransform().GetPosition().x, 4.0f);
    EXPECT_FALSE(world->IsEnabled());
    auto a = Object("a");
    a->GetTransform().SetPosition({3, 3, 3});
    auto follow = uTweenPositionTarget::Begin(*go, a, a, 2.0f, 0.25f);
    EXPECT_TRUE(follow->IsEnabled());
    EXPECT_FLOAT_EQ(follow->duration, 2.0f);
    EXPECT_EQ(follow->from.Get(), a.Get());
}

TEST_F(TweenComponentsTest, SpriteIndexIsHeldToTheList) {
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Create(nullptr, Engine::Rect{0, 0, 10.0f * static_cast<float>(i + 1), 20}));
    auto go = Object();
    auto renderer = go->AddComponent<SpriteRenderer>();
    auto t = AddTween<uTweenSprite>(*go);
    t->sprites = sprites;
    t->from = 0;
    t->to = 7.3f;
    t->Sample(1, false);
    EXPECT_EQ(renderer->GetSprite().Get(), sprites[3].Get());
    EXPECT_EQ(t->currentIndex, 3);
    t->from = -1;
    t->Sample(0, false);
    EXPECT_EQ(renderer->GetSprite().Get(), sprites[0].Get());
    t->from = 0;
    t->to = 4;
    t->Sample(0.5f, false);
    EXPECT_EQ(renderer->GetSprite().Get(), sprites[2].Get());

    auto imageGo = Object("image");
    auto image = imageGo->AddComponent<Image>();
    auto onImage = imageGo->AddComponent<uTweenSprite>();
    onImage->SetEnabled(false);
    onImage->spriteType = uTweenSprite::SpriteType::Image;
    onImage->sprites = sprites;
    onImage->to = 3;
    onImage->Sample(0.5f, false);
    EXPECT_EQ(image->GetSprite().Get(), sprites[1].Get());
    EXPECT_EQ(Rect(*imageGo).GetSizeDelta(), (Vector2{20, 20}));  // its native size
}

TEST_F(TweenComponentsTest, CountDownShowsEachIntegerOnceAndFiresOnEveryChange) {
    auto go = Object();
    auto text = go->AddComponent<Text>();
    auto t = go->AddComponent<uTweenCountDown>();
    t->SetEnabled(false);
    t->start = 10;
    t->end = 0;
    t->from = 10.9f;
    t->to = -0.5f;
    int fired = 0;
    std::vector<std::string> shown;
    t->onValueChange.Add([&] {
        ++fired;
        shown.push_back(text->GetText());
    });
    for (int i = 0; i <= 100; ++i) t->Sample(static_cast<float>(i) / 100, false);
    EXPECT_EQ(fired, 11);
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(text->GetText(), "0");
}

TEST_F(TweenComponentsTest, TimerShowsTheFractionInTheSmallerSize) {
    auto go = Object();
    auto text = go->AddComponent<Text>();
    auto t = AddTween<uTweenTimer>(*go);
    t->format = "0.00";
    t->digitSize = 20;
    t->SetValue(5.25f);
    EXPECT_EQ(text->GetText(), "05:<size=20>25</size>");
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 5.25f);
    t->SetValue(12.5f);
    EXPECT_EQ(text->GetText(), "12:<size=20>50</size>");
    t->from = 0;
    t->to = 30;
    t->Sample(0.5f, false);
    EXPECT_EQ(text->GetText(), "15:<size=20>00</size>");
}

TEST_F(TweenComponentsTest, PathTransStartsAMovePerNewIndexAndEndsAtTheLastPoint) {
    auto go = Object();
    auto t = AddTween<uTweenPathTrans>(*go);
    t->duration = 4;
    t->paths = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}};
    t->Sample(0, false);
    EXPECT_EQ(t->mPathsCount, 4);
    EXPECT_FLOAT_EQ(t->to, 4.0f);
    EXPECT_EQ(t->GetPathIndex(), 0);
    auto move = go->GetComponent<TweenPosition>();
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->duration, 0.8f);
    EXPECT_TRUE(move->IsEnabled());
    move->SetFactor(0.5f);
    t->Sample(0.2f, false);  // value 0.8: the same index, the move goes on
    EXPECT_FLOAT_EQ(move->GetFactor(), 0.5f);
    t->Sample(0.3f, false);  // value 1.2: the next point
    EXPECT_EQ(t->GetPathIndex(), 1);
    EXPECT_FLOAT_EQ(move->GetFactor(), 0.0f);
    EXPECT_EQ(move->to, (Vector3{10, 0, 0}));
    t->Sample(1, false);
    EXPECT_EQ(t->GetPathIndex(), 4);
    EXPECT_EQ(go->GetComponents<TweenPosition>().size(), 1u);  // reused
    player->StepFrames(10, 0.1);
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), (Vector3{5, 5, 5}));
    t->ResetIndex();
    EXPECT_EQ(t->GetPathIndex(), -1);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 0.0f);
}

}  // namespace
