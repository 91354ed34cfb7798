/*
 * Checks how named resources in a package become objects: JSON documents turn into object
 * templates or settings assets, and a text file into a text asset. The fixture writes the same
 * small package before each test, and the tests then load from it by name and type. The type
 * string in a document picks the class, and the class's Fields method fills its members by field
 * name, including references to other assets or to objects in the same document. The enum table
 * used by the settings has to be registered before a test loads them.
 */
#include "engine/resources/BuiltinResources.h"

#include "engine/core/FieldVisitor.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

enum class Quality { Low = 0, Medium = 1, High = 2 };

}  // namespace

// The same string names the value table registered below; it is what links the C++ enum to its
// textual values.
QX_ENUM_NAME(Quality, "ResourceTestQuality")

namespace {

// The bool exists only so that its initialiser runs the registration at program start. A document
// that says "High" needs this table to become 2.
const bool g_QualityRegistered = [] {
    TypeRegistry::Get().RegisterEnum("ResourceTestQuality", {{"Low", 0}, {"Medium", 1}, {"High", 2}});
    return true;
}();

// Each default differs from the value in GameSettings.json (30 against 60, Medium against High),
// so a field that was not read would be noticed.
class TestSettings : public ScriptableObject {
    QX_OBJECT("ResourceTestSettings")
public:
    int frameRate = 30;
    std::string serverUrl = "default";
    Quality quality = Quality::Medium;
    std::vector<std::string> dlls;
    Ref<TextAsset> notes;
    void Fields(FieldVisitor& v) override {
        // The base visits its fields first. The strings that follow are the keys used in a
        // document's "fields" object, so renaming one breaks the documents that use it.
        ScriptableObject::Fields(v);
        v.Field("frameRate", frameRate);
        v.Field("serverUrl", serverUrl);
        v.Field("quality", quality);
        v.Field("dlls", dlls);
        v.Field("notes", notes);
    }
};
QX_REGISTER_TYPE(TestSettings, ScriptableObject)

int g_Awakes = 0;
class PanelScript : public ScriptComponent {
    QX_OBJECT("ResourceTestPanel")
public:
    // Written in the document as a reference to id 4, the Button object, which is defined only
    // after this component.
    Ref<GameObject> button;
    void Fields(FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("button", button);
    }
protected:
    void Awake() override { ++g_Awakes; }
};
QX_REGISTER_TYPE(PanelScript, ScriptComponent)

class BuiltinResourcesTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The counter is shared by the whole process, so it must return to 0 or Awakes from an
        // earlier test would be counted.
        g_Awakes = 0;
        package.Write("Resources/UI/Panel.json", R"({"name": "Panel", "id": 1,
            "components": [{"type": "RectTransform", "id": 2}, {"type": "ResourceTestPanel", "id": 3, "fields": {"button": {"ref": 4}}}],
            "children": [{"name": "Button", "id": 4, "components": [{"type": "RectTransform", "id": 5}]}]})");
        package.Write("Resources/GameSettings.json", R"({"type": "ResourceTestSettings",
            "fields": {"frameRate": 60, "serverUrl": "http://127.0.0.1/", "quality": "High", "dlls": ["a.dll", "b.dll"],
                       "notes": {"asset": "Notes", "type": "TextAsset"}}})");
        package.Write("Resources/Notes.txt", "release notes");
        package.Write("Resources/Bad.json", "{ not json");
    }
};

// Loading builds the tree without bringing it to life: no scene and no Awake. The count moves from
// 0 to 1 only when Instantiate makes a live copy.
TEST_F(BuiltinResourcesTest, ObjectTemplateLoadsAsAnInactiveTemplate) {
    auto panel = BuiltinResources::Load<GameObject>("UI/Panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsTemplate());
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(g_Awakes, 0);
    EXPECT_EQ(panel->GetScene(), nullptr);
    EXPECT_EQ(BuiltinResources::Load<GameObject>("UI/Panel"), panel);  // cached

    auto live = Instantiate(panel);
    EXPECT_EQ(g_Awakes, 1);
    EXPECT_TRUE(live->ActiveInHierarchy());
    EXPECT_NE(live->GetComponent<RectTransform>(), nullptr);
    auto script = live->GetComponent<PanelScript>();
    ASSERT_TRUE(script);
    // The script in the copy must refer to the copy's own Button, not to the one inside the
    // template.
    Transform* button = live->GetTransform().Find("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(script->button == Ref<GameObject>(&button->GetGameObject()));
}

TEST_F(BuiltinResourcesTest, SettingsAssetReadsItsFields) {
    auto settings = BuiltinResources::Load<TestSettings>("GameSettings");
    ASSERT_TRUE(settings);
    // The document holds no name, so the asset takes the one it was loaded under.
    EXPECT_EQ(settings->GetName(), "GameSettings");
    EXPECT_EQ(settings->frameRate, 60);
    EXPECT_EQ(settings->serverUrl, "http://127.0.0.1/");
    EXPECT_EQ(settings->quality, Quality::High);
    EXPECT_EQ(settings->dlls, (std::vector<std::string>{"a.dll", "b.dll"}));
    ASSERT_TRUE(settings->notes);
    EXPECT_EQ(settings->notes->GetText(), "release notes");
    // The same asset through its base type.
    EXPECT_EQ(RefCast<TestSettings>(BuiltinResources::Load<ScriptableObject>("GameSettings")), settings);
}

// "../Resources/GameSettings" would lead to a file that exists, so its null shows that the name
// itself is refused, not that nothing was found.
TEST_F(BuiltinResourcesTest, MissingWrongTypeOrEscapingNamesGiveNull) {
    struct Case { const char* name; const char* type; };
    const Case cases[] = {
        {"Nothing", "ResourceTestSettings"}, {"UI/Panel", "ResourceTestSettings"}, {"GameSettings", "GameObject"},
        {"GameSettings", "TextAsset"}, {"../Resources/GameSettings", "ResourceTestSettings"}, {"/etc/passwd", "TextAsset"},
        {"", "Object"}, {"Bad", "Object"},
    };
    for (const auto& c : cases) EXPECT_FALSE(BuiltinResources::LoadObject(c.name, c.type)) << c.name << " as " << c.type;
    EXPECT_TRUE(log->Contains("Built-in resource 'Bad' is not valid JSON"));
}

TEST_F(BuiltinResourcesTest, SettingsAssetsCreatedInMemoryHaveTheirDefaults) {
    auto typed = ScriptableObject::CreateInstance<TestSettings>();
    EXPECT_EQ(typed->frameRate, 30);
    EXPECT_EQ(typed->quality, Quality::Medium);
    auto byName = ScriptableObject::CreateInstance("ResourceTestSettings");
    ASSERT_TRUE(byName);
    EXPECT_EQ(RefCast<TestSettings>(byName)->serverUrl, "default");
    EXPECT_FALSE(ScriptableObject::CreateInstance("GameObject"));
    EXPECT_FALSE(ScriptableObject::CreateInstance("NoSuchType"));
}

// A document registered in code is found by Load without a file. It gives only frameRate, so 45 is
// read and serverUrl keeps the class default.
TEST_F(BuiltinResourcesTest, RegisteredDocumentsServeLikeFiles) {
    BuiltinResources::RegisterDocument("Builtin/Defaults", {{"type", "ResourceTestSettings"}, {"fields", {{"frameRate", 45}}}});
    auto s = BuiltinResources::Load<TestSettings>("Builtin/Defaults");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frameRate, 45);
    EXPECT_EQ(s->serverUrl, "default");
}

}  // namespace
