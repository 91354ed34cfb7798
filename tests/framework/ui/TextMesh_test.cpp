/*
 * Checks how text-mesh labels get their outline and shadow materials, and how plain texts are
 * converted to text-mesh ones. A controller hands its look to the manager when its object becomes
 * active; the manager searches the list it keeps for that font and returns a close enough material
 * or adds a new one. Refresh leaves that sharing and gives the label a private material. The
 * conversion tests work without controllers: the converter picks from two prepared lists by the
 * ratio of outline to font size. Materials are mostly compared by identity, since sharing or not
 * sharing is the point.
 */
#include "engine/assets/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Outline.h"
#include "engine/ui/OutlineEx.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/ui/ChangeTextToTextMeshPro.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/TMPController.h"
#include "framework/ui/TMPManager.h"
#include "framework/ui/TextHref.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::ChangeTextToTextMeshPro;
using QXGame::TMPController;
using QXGame::TMPManager;

namespace {

// A scene with a TMPManager and a font whose material has the text-mesh shader.
class TextMeshTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        shader = Object::Create<Shader>();
        shader->SetShaderName("TextMesh/Distance Field");
        auto mat = Object::Create<Material>();
        mat->SetShader(shader);
        mat->SetFloat("_OutlineWidth", 0);
        font = Object::Create<MeshFontAsset>();
        font->SetMaterial(mat);
        // The manager must exist before a controller becomes active, because the controller looks
        // for it then and leaves the font's own material in place if there is none.
        manager = GameObject::Create("TMPManager")->AddComponent<TMPManager>();
    }
    Ref<MeshText> Label(const std::string& name) {
        auto go = GameObject::Create(name, true);
        auto text = go->AddComponent<MeshText>();
        text->SetFont(font);
        return text;
    }
    // A label whose controller is set up before the object is created.
    Ref<TMPController> Controlled(float outlineWidth, Color outlineColor = Color::black(), Vector2 shadow = {0, 0},
                                  Color shadowColor = Color::black()) {
        auto go = GameObject::Create("label", true);
        // Activation is when the controller picks its material, so its fields have to be filled in
        // while the object is inactive. Set later, they would need a Refresh.
        go->SetActive(false);
        go->AddComponent<MeshText>()->SetFont(font);
        auto c = go->AddComponent<TMPController>();
        c->outlineWidth = outlineWidth;
        c->outlineColor = outlineColor;
        c->shadowDistance = shadow;
        c->shadowColor = shadowColor;
        go->SetActive(true);
        return c;
    }
    static Ref<Material> MaterialOf(const Ref<TMPController>& c) { return c->GetGameObject().GetComponent<MeshText>()->GetFontSharedMaterial(); }

    Ref<Shader> shader;
    Ref<MeshFontAsset> font;
    Ref<TMPManager> manager;
};

// Looks match within a tolerance: widths 0.03 apart share a material and widths 0.06 apart do not.
// Colours count only where their effect is visible, so green and red outlines still share at
// widths 0.04 and 0, since 0.04 passes for no outline.
TEST_F(TextMeshTest, ControllersShareAMaterialWhenTheirLooksAreCloseEnough) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const Color nearGrey{0.54f, 0.5f, 0.5f, 1};
    struct Side {
        float width;
        Color outline;
        Vector2 shadow;
        Color shadowColor;
    };
    struct Case {
        const char* what;
        Side a, b;
        bool shared;
    };
    const Case cases[] = {
        {"widths 0.20 and 0.23", {0.20f, grey, {}, grey}, {0.23f, grey, {}, grey}, true},
        {"widths 0.20 and 0.26", {0.20f, grey, {}, grey}, {0.26f, grey, {}, grey}, false},
        {"no outline: its colour does not count", {0.04f, Color::green(), {}, grey}, {0, Color::red(), {}, grey}, true},
        {"outline colours within 0.05", {0.3f, grey, {}, grey}, {0.3f, nearGrey, {}, grey}, true},
        {"outline colours apart", {0.3f, grey, {}, grey}, {0.3f, Color::red(), {}, grey}, false},
        {"no shadow: its colour does not count", {0, grey, {}, Color::red()}, {0, grey, {}, Color::green()}, true},
        {"shadow colours apart", {0, grey, {1, -1}, Color::red()}, {0, grey, {1, -1}, Color::green()}, false},
        {"shadow distances 0.04 apart", {0, grey, {1, -1}, grey}, {0, grey, {1.04f, -1}, grey}, true},
        {"shadow distances 0.06 apart", {0, grey, {1, -1}, grey}, {0, grey, {1, -1.06f}, grey}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the lists keeps materials of earlier rows from matching, and lets the size
        // check below expect exactly one entry for a shared look and two for separate ones.
        manager->fontMats.clear();
        auto first = Controlled(c.a.width, c.a.outline, c.a.shadow, c.a.shadowColor);
        auto second = Controlled(c.b.width, c.b.outline, c.b.shadow, c.b.shadowColor);
        ASSERT_TRUE(MaterialOf(first));
        EXPECT_EQ(MaterialOf(first) == MaterialOf(second), c.shared);
        EXPECT_NE(MaterialOf(first), font->GetMaterial());  // the font's own material is never changed
        EXPECT_EQ(manager->fontMats[font->GetInstanceID()].size(), c.shared ? 1u : 2u);
    }
}

// The effect's values are written even when it is off; the keywords alone switch it. In the second
// row the outline colour is still red while OUTLINE_ON is disabled, and in the third a vertical
// offset of 0.5 is enough for UNDERLAY_ON.
TEST_F(TextMeshTest, NewMaterialCarriesTheOutlineAndUnderlayUnderTheShaderNames) {
    struct Case {
        float width;
        Vector2 shadow;
        bool outlineOn, underlayOn;
    };
    for (const Case& c : {Case{0.25f, {2, -3}, true, true}, Case{0, {0, 0}, false, false}, Case{0, {0, 0.5f}, false, true}}) {
        auto mat = manager->GetMaterial(font, Color::red(), c.width, Color::green(), c.shadow.x, c.shadow.y);
        ASSERT_TRUE(mat);
        EXPECT_EQ(mat->GetShader(), shader);
        EXPECT_EQ(mat->GetColor("_OutlineColor"), Color::red());
        EXPECT_FLOAT_EQ(mat->GetFloat("_OutlineWidth"), c.width);
        EXPECT_FLOAT_EQ(mat->GetFloat("_FaceDilate"), c.width);
        EXPECT_EQ(mat->GetColor("_UnderlayColor"), Color::green());
        EXPECT_FLOAT_EQ(mat->GetFloat("_UnderlayOffsetX"), c.shadow.x);
        EXPECT_FLOAT_EQ(mat->GetFloat("_UnderlayOffsetY"), c.shadow.y);
        EXPECT_EQ(mat->IsKeywordEnabled("OUTLINE_ON"), c.outlineOn);
        EXPECT_EQ(mat->IsKeywordEnabled("UNDERLAY_ON"), c.underlayOn);
    }
    EXPECT_EQ(TMPManager::PropID_OutlineColor, Shader::PropertyToID("_OutlineColor"));
    EXPECT_EQ(TMPManager::PropID_UnderlayOffsetY, Shader::PropertyToID("_UnderlayOffsetY"));
    // A material of another shader never matches, however alike its values.
    auto other = Object::Create<Material>();
    other->SetShader(Object::Create<Shader>());
    // This material becomes the font's whole list, so the manager has to pass over it and make a
    // new one rather than return the sole candidate.
    manager->fontMats[font->GetInstanceID()] = {other};
    EXPECT_NE(manager->GetMaterial(font, Color::black(), 0, Color::black(), 0, 0), other);
    // A font without a material gives nothing to copy the look from: the result is null and the
    // log says why.
    EXPECT_FALSE(manager->GetMaterial(Object::Create<MeshFontAsset>(), Color::black(), 0, Color::black(), 0, 0));
    EXPECT_TRUE(log->Contains("has no material"));
}

TEST_F(TextMeshTest, EqualsColorAllowsTheAccuracyOnEveryChannel) {
    struct Case {
        Color a, b;
        bool equal;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0.55f, 0.45f, 0.5f, 0.95f}, true},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.9f}, false},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.6f, 1}, false},
    };
    // The accuracy is a hair above 0.05 because differences such as 0.55 - 0.5 are not exact in
    // floats and could land just past the limit. The first row sits on that limit in red, green
    // and alpha; the others exceed it in alpha or blue alone.
    for (const auto& c : cases) EXPECT_EQ(TMPManager::EqualsColor(c.a, c.b, 0.0501f), c.equal);
}

// Both labels start on one shared material, so writing the new look into it would change the
// neighbour as well. The first Refresh therefore gives the tuned label its own material, kept in
// curMat, and later calls update that one as long as the text still uses it.
TEST_F(TextMeshTest, RefreshGivesTheTextItsOwnMaterialAndKeepsIt) {
    auto shared = Controlled(0.2f);
    auto tuned = Controlled(0.2f);
    ASSERT_EQ(MaterialOf(shared), MaterialOf(tuned));
    tuned->outlineWidth = 0.4f;
    tuned->outlineColor = Color::red();
    tuned->Refresh();
    auto own = MaterialOf(tuned);
    EXPECT_EQ(own, tuned->curMat);
    EXPECT_NE(own, MaterialOf(shared));
    EXPECT_FLOAT_EQ(own->GetFloat("_OutlineWidth"), 0.4f);
    EXPECT_EQ(own->GetColor("_OutlineColor"), Color::red());
    EXPECT_FLOAT_EQ(MaterialOf(shared)->GetFloat("_OutlineWidth"), 0.2f);  // the neighbour is untouched
    tuned->shadowDistance = {1, 1};
    tuned->Refresh();
    EXPECT_EQ(MaterialOf(tuned), own);  // the same private material, updated
    EXPECT_TRUE(own->IsKeywordEnabled("UNDERLAY_ON"));
    // Another material put on the text is replaced by a fresh private one.
    tuned->GetGameObject().GetComponent<MeshText>()->SetFontSharedMaterial(MaterialOf(shared));
    // The text now carries the neighbour's material, not curMat. Refresh must neither write into
    // that one nor go back to the old private one, so a third material is expected.
    tuned->Refresh();
    EXPECT_NE(MaterialOf(tuned), own);
    EXPECT_NE(MaterialOf(tuned), MaterialOf(shared));
}

// The path runs from the root down to the label, with an arrow before each name, the root's
// included. Adding the controller to an active object sets it up at once, so the message is in the
// log without a frame, and the label keeps the font's material.
TEST_F(TextMeshTest, ControllerWithoutAManagerSaysSoAndPathsNameTheChain) {
    Object::DestroyImmediate(Ref<Object>(&manager->GetGameObject()));
    auto root = GameObject::Create("Canvas", true);
    auto mid = GameObject::Create("Panel", true);
    mid->GetTransform().SetParent(&root->GetTransform(), false);
    auto label = Label("Title");
    label->GetTransform().SetParent(&mid->GetTransform(), false);
    EXPECT_EQ(TMPController::GetParentsName(&label->GetTransform()), "->Canvas->Panel->Title");
    EXPECT_EQ(TMPController::GetParentsName(&root->GetTransform()), "->Canvas");
    label->GetGameObject().AddComponent<TMPController>();
    EXPECT_TRUE(log->Contains("no TMPManager in the scene for ->Canvas->Panel->Title"));
    EXPECT_EQ(label->GetFontSharedMaterial(), font->GetMaterial());
}

// Plain texts under a holder, converted with four prepared material pairs.
class ConvertTest : public TextMeshTest {
protected:
    void SetUp() override {
        TextMeshTest::SetUp();
        holder = GameObject::Create("holder", true);
        converter = holder->AddComponent<ChangeTextToTextMeshPro>();
        converter->fontAsset = font;
        // The prepared materials carry no values, as the tests only ask which index of which list
        // was chosen. Both lists need the same length, or the converter refuses to run.
        for (int j = 0; j < 4; ++j) {
            converter->materials.push_back(Object::Create<Material>());
            converter->shadowMaterials.push_back(Object::Create<Material>());
        }
    }
    // The converter works on the texts below its own object, so a text without a given parent goes
    // under the holder. The size is set to be checked again after the conversion.
    Ref<Text> PlainText(const std::string& name, Transform* parent = nullptr) {
        auto go = GameObject::Create(name, true);
        go->GetTransform().SetParent(parent ? parent : &holder->GetTransform(), false);
        dynamic_cast<RectTransform&>(go->GetTransform()).SetSizeDelta({240, 60});
        return go->AddComponent<Text>();
    }
    Ref<GameObject> holder;
    Ref<ChangeTextToTextMeshPro> converter;
};

TEST_F(ConvertTest, TextBecomesATextMeshTextWithTheSameLook) {
    auto text = PlainText("title");
    text->SetText("<b>Hi</b>");
    text->SetFontSize(24);
    text->SetFontStyle(FontStyle::BoldAndItalic);
    text->SetLineSpacing(1.5f);
    text->SetSupportRichText(false);
    text->SetAlignment(TextAnchor::LowerRight);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(12);
    text->SetResizeTextMaxSize(30);
    text->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    text->SetRaycastTarget(false);
    auto outline = text->GetGameObject().AddComponent<Outline>();
    outline->SetEffectDistance({1.7f, 1});  // truncated to 1: 3 x 1 / 24 = 0.125
    // The object is what survives the conversion: its Text is removed, so later checks go through
    // this reference and not through the old component.
    GameObject& go = text->GetGameObject();
    converter->Change();
    EXPECT_FALSE(go.GetComponent<Text>());
    EXPECT_FALSE(go.GetComponent<Shadow>());
    auto mesh = go.GetComponent<MeshText>();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetFont(), font);
    EXPECT_EQ(mesh->GetText(), "<b>Hi</b>");
    EXPECT_FLOAT_EQ(mesh->GetFontSize(), 24);
    EXPECT_EQ(mesh->GetFontStyle(), 3);
    EXPECT_FLOAT_EQ(mesh->GetLineSpacing(), 1.5f);
    EXPECT_FALSE(mesh->GetRichText());
    EXPECT_EQ(mesh->GetAlignment(), 1028);
    EXPECT_FALSE(mesh->GetEnableWordWrapping());
    EXPECT_EQ(mesh->GetOverflowMode(), MeshText::OverflowMode::Truncate);
    EXPECT_TRUE(mesh->GetEnableAutoSizing());
    EXPECT_FLOAT_EQ(mesh->GetFontSizeMin(), 12);
    EXPECT_FLOAT_EQ(mesh->GetFontSizeMax(), 30);
    EXPECT_EQ(mesh->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(mesh->GetRaycastTarget());
    EXPECT_EQ(mesh->GetFontSharedMaterial(), converter->materials[2]);  // 2 x 0.05 <= 0.125 < 3 x 0.05
    // The replaced text must leave the size of its rectangle as it was.
    EXPECT_EQ(dynamic_cast<RectTransform&>(go.GetTransform()).GetRect().size(), Vector2(240, 60));
}

TEST_F(ConvertTest, AlignmentsOverflowAndMaterialsFollowTheTable) {
    const std::pair<TextAnchor, int> alignments[] = {{TextAnchor::UpperLeft, 257},    {TextAnchor::UpperCenter, 258},
                                                     {TextAnchor::UpperRight, 260},   {TextAnchor::MiddleLeft, 513},
                                                     {TextAnchor::MiddleCenter, 514}, {TextAnchor::MiddleRight, 516},
                                                     {TextAnchor::LowerLeft, 1025},   {TextAnchor::LowerCenter, 1026},
                                                     {TextAnchor::LowerRight, 1028}};
    // A code is a row part (256 upper, 512 middle, 1024 lower) plus a column part (1 left, 2
    // centre, 4 right), so MiddleRight is 512 + 4 = 516.
    for (auto [anchor, code] : alignments) EXPECT_EQ(converter->TextAnchor2Mesh.at(anchor), code);

    struct Case {
        int fontSize;
        int outlineExWidth;  // 0: a plain outline of distance 1 instead
        Vector2 shadow;
        VerticalWrapMode vertical;
        HorizontalWrapMode horizontal;
        size_t index;
        bool shadowList;
    };
    // The index is how many whole steps of 0.05 fit into 3 x width / font size, capped at the last
    // material. Row two gives 6 / 20 = 0.3, six steps, so 3; row three gives 6 / 30 = 0.2, four
    // steps, also 3, where the plain outline would give 2. Row four lands exactly on 0.05 and
    // counts as one step. A shadow in either direction selects the shadow list.
    const Case cases[] = {
        {24, 0, {0, 0}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 2, false},
        {20, 2, {0, 0}, VerticalWrapMode::Truncate, HorizontalWrapMode::Wrap, 3, false},   // 0.3: the last that fits
        {30, 2, {2, -2}, VerticalWrapMode::Overflow, HorizontalWrapMode::Overflow, 3, true},  // the extended outline wins over the plain one (2)
        {60, 1, {0, 0.5f}, VerticalWrapMode::Overflow, HorizontalWrapMode::Wrap, 1, true},
    };
    std::vector<Ref<Text>> texts;
    for (const Case& c : cases) {
        auto t = PlainText("t" + std::to_string(texts.size()));
        t->SetFontSize(c.fontSize);
        t->SetVerticalOverflow(c.vertical);
        t->SetHorizontalOverflow(c.horizontal);
        GameObject& go = t->GetGameObject();
        // The plain outline is added even beside an extended one, so the rows with both show which
        // of the two sets the index.
        auto plain = go.AddComponent<Outline>();
        plain->SetEffectDistance({1, 1});
        if (c.outlineExWidth > 0) go.AddComponent<OutlineEx>()->SetOutlineWidth(c.outlineExWidth);
        if (c.shadow.x != 0 || c.shadow.y != 0) go.AddComponent<Shadow>()->SetEffectDistance(c.shadow);
        texts.push_back(t);
    }
    std::vector<GameObject*> objects;
    // Collected before the conversion, which takes the Text components away but keeps their
    // objects.
    for (auto& t : texts) objects.push_back(&t->GetGameObject());
    objects.back()->SetActive(false);  // inactive texts are converted too
    converter->Change();
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        auto mesh = objects[i]->GetComponent<MeshText>();
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(objects[i]->GetComponent<OutlineEx>());
        EXPECT_FALSE(objects[i]->GetComponent<Shadow>());
        EXPECT_EQ(mesh->GetOverflowMode(),
                  c.vertical == VerticalWrapMode::Truncate ? MeshText::OverflowMode::Truncate : MeshText::OverflowMode::Overflow);
        EXPECT_EQ(mesh->GetEnableWordWrapping(), c.horizontal == HorizontalWrapMode::Wrap);
        EXPECT_EQ(mesh->GetFontSharedMaterial(), (c.shadowList ? converter->shadowMaterials : converter->materials)[c.index]);
    }
}

// Converting the label alone would leave the bar pointing at a removed component. The converter
// has to clear the old field, fill the new one with the text on the same object, and
// SetProgressText must then write there.
TEST_F(ConvertTest, ProgressBarValueTextMovesToTheTextMeshField) {
    auto barGo = GameObject::Create("bar", true);
    barGo->GetTransform().SetParent(&holder->GetTransform(), false);
    auto bar = barGo->AddComponent<QXGame::ProgressBar>();
    auto value = PlainText("value", &barGo->GetTransform());
    GameObject* valueGo = &value->GetGameObject();
    // A second text under the same bar that no field refers to, so taking just any child text
    // would not be enough to pass.
    PlainText("caption", &barGo->GetTransform());
    bar->progressText = value;
    converter->Change();
    EXPECT_FALSE(bar->progressText);
    ASSERT_TRUE(bar->progressTextTMP);
    EXPECT_EQ(&bar->progressTextTMP->GetGameObject(), valueGo);
    bar->SetProgressText("7/10");
    EXPECT_EQ(bar->progressTextTMP->GetText(), "7/10");
}

// With lists of 4 and 3 the converter logs the lengths and changes nothing, so the plain text is
// still there. Once the lists match again, the same converter does its work, but passes over the
// link text.
TEST_F(ConvertTest, UnequalMaterialListsAndLinkTextsAreLeftAlone) {
    GameObject* plainGo = &PlainText("plain")->GetGameObject();
    auto linkGo = GameObject::Create("links", true);
    linkGo->GetTransform().SetParent(&holder->GetTransform(), false);
    linkGo->AddComponent<QXGame::TextHref>();
    converter->shadowMaterials.pop_back();
    converter->Change();
    EXPECT_TRUE(log->Contains("materials and shadowMaterials must be non-empty lists of the same length (4 and 3)"));
    EXPECT_TRUE(plainGo->GetComponent<Text>());
    converter->shadowMaterials.push_back(Object::Create<Material>());
    converter->Change();
    EXPECT_TRUE(plainGo->GetComponent<MeshText>());
    EXPECT_TRUE(linkGo->GetComponent<QXGame::TextHref>());  // links need the plain text's glyph layout
    EXPECT_FALSE(linkGo->GetComponent<MeshText>());
}

}  // namespace
