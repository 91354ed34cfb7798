/*
 * Writes a small scene package, loads and unloads its scenes by name and index, and checks which
 * objects live or die and in what order. A probe component in the fixture's readable scenes
 * records its Awake and OnDestroy in one global list that the tests compare. Direct loads take
 * effect within the call, asynchronous ones at the next player step, and a failed load leaves the
 * current scene in place. The last test lets the process exit while a static still holds a player.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_Events;

class SceneProbe : public ScriptComponent {
    QX_OBJECT("SceneProbe")
public:
    std::string label;
    // The label comes from the scene file; the expected "boot:Awake" relies on the fields being
    // filled in before Awake runs.
    void Fields(FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("label", label);
    }
protected:
    void Awake() override { g_Events.push_back(label + ":Awake"); }
    void OnDestroy() override { g_Events.push_back(label + ":OnDestroy"); }
};
QX_REGISTER_TYPE(SceneProbe, ScriptComponent)

std::string SceneWith(const std::string& root, const std::string& label) {
    // The arguments are pasted in without escaping, so they must not hold quotes or backslashes.
    return R"({"objects": [{"name": ")" + root + R"(", "components": [{"type": "Transform"},
        {"type": "SceneProbe", "fields": {"label": ")" + label + R"("}}],
        "children": [{"name": "child"}]}]})";
}

std::vector<std::string> RootNames(Scene* scene) {
    std::vector<std::string> out;
    for (GameObject* go : scene->GetRootGameObjects()) out.push_back(go->GetName());
    return out;
}

class SceneManagerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        package.Write("Scenes/Boot.json", SceneWith("Launcher", "boot"));
        package.Write("Scenes/Level.json", SceneWith("Map", "level"));
        package.Write("Scenes/Extra.json", SceneWith("Bonus", "extra"));
        package.Write("Scenes/Broken.json", "{\"objects\": [");
        package.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot", "Level", "Extra", "Broken", "Missing"]})");
        // Restarted after the files are written, so that the new player starts with the scene list
        // in place.
        RestartPlayer();
        g_Events.clear();
    }
};

TEST_F(SceneManagerTest, BuildListComesFromThePackage) {
    // The list counts as written: Broken cannot be parsed and Missing has no file, yet both take
    // an index.
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 5);
    ASSERT_TRUE(player->LoadBootScene());
    Scene* boot = SceneManager::GetActiveScene();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->GetName(), "Boot");
    EXPECT_EQ(boot->GetBuildIndex(), 0);
    EXPECT_EQ(RootNames(boot), std::vector<std::string>{"Launcher"});
    EXPECT_EQ(g_Events, std::vector<std::string>{"boot:Awake"});
    EXPECT_TRUE(GameObject::Find("Launcher/child"));
}

TEST(SceneBuildListTest, WithoutAListTheSceneFilesAreSortedByName) {
    // Declared before the player, so it is destroyed after it and the package outlives its user.
    QXTest::TempDir package;
    package.Write("Scenes/b_Second.json", R"({"objects": []})");
    package.Write("Scenes/a_First.json", R"({"objects": [{"name": "first"}]})");
    PlayerOptions opts;
    opts.packagePath = package.Str();
    Player player(opts);
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 2);
    ASSERT_TRUE(player.LoadBootScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "a_First");
    EXPECT_TRUE(GameObject::Find("first"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheScenesButKeepsObjectsMarkedToStay) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    auto launcher = GameObject::Find("Launcher");
    Object::DontDestroyOnLoad(launcher);
    // loose is an ordinary root of the Boot scene and has to go with it; keptChild is not marked
    // itself and must survive through its parent.
    auto loose = GameObject::Create("loose");
    auto kept = GameObject::Create("keptChild");
    kept->GetTransform().SetParent(&launcher->GetTransform());
    g_Events.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    // No boot:OnDestroy appears, because the Boot probe sits on the launcher that was kept.
    EXPECT_EQ(g_Events, std::vector<std::string>{"level:Awake"});
    EXPECT_FALSE(loose);
    EXPECT_TRUE(launcher);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(launcher->IsDontDestroyOnLoad());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Level");
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), std::vector<std::string>{"Map"});
    EXPECT_EQ(RootNames(SceneManager::DontDestroyOnLoadScene()), std::vector<std::string>{"Launcher"});

    g_Events.clear();
    ASSERT_TRUE(SceneManager::LoadScene(2));
    EXPECT_EQ(g_Events, (std::vector<std::string>{"level:OnDestroy", "extra:Awake"}));
    EXPECT_TRUE(launcher);
    // A new object goes to the active scene, not to the kept ones.
    EXPECT_EQ(GameObject::Create("fresh")->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadByName) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // The operation completes in the next step, not in the call, and an additive load leaves Boot
    // the active scene.
    EXPECT_FALSE(op->IsDone());
    player->Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Boot");
    auto bonus = GameObject::Find("Bonus");
    ASSERT_TRUE(bonus);

    g_Events.clear();
    auto unload = SceneManager::UnloadSceneAsync("Extra");
    ASSERT_TRUE(unload);
    // Unloading is deferred as well: the objects stay alive until the next step.
    EXPECT_TRUE(bonus);
    player->Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(bonus);
    EXPECT_EQ(g_Events, std::vector<std::string>{"extra:OnDestroy"});
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
    // A scene that is no longer loaded gives a null operation rather than a finished one.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Extra"), nullptr);
}

TEST_F(SceneManagerTest, UnknownOrUnreadableScenesFailWithALogLine) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    auto launcher = GameObject::Find("Launcher");
    struct Case { const char* what; std::function<bool()> load; const char* line; };
    // Index 4 is in the list but has no file, while 9 lies past its five entries, so the two fail
    // with different messages.
    const std::vector<Case> cases = {
        {"unknown name", [] { return SceneManager::LoadScene("Nowhere"); },
         "Unknown scene 'Nowhere': not in the package's scene list and not in any loaded bundle"},
        {"index past the list", [] { return SceneManager::LoadScene(9); },
         "No scene at index 9 of the package's scene list"},
        {"broken file", [] { return SceneManager::LoadScene("Broken"); }, "Scene 'Broken' couldn't be loaded: "},
        {"missing file", [] { return SceneManager::LoadScene(4); }, "Scene 'Missing' couldn't be loaded: its file is missing"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a line left by an earlier one cannot satisfy the check.
        log->Clear();
        EXPECT_FALSE(c.load()) << c.what;
        EXPECT_TRUE(log->Contains(c.line)) << c.what;
        // A failed load leaves the current scene alone.
        EXPECT_TRUE(launcher) << c.what;
        EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Boot") << c.what;
    }
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace

namespace {

// A host may keep its Player in a static; it is then torn down among the other
// statics at exit, after the scene list the Player's teardown still walks.
TEST(PlayerAtExit, APlayerHeldInAStaticShutsDownCleanlyAtExit) {
    // The statement runs in a child process, so exiting does not end the test run, and a crash
    // during static teardown shows as a wrong exit status. held is set up before the Player is
    // built; since exit destroys statics in reverse order, those first created during that
    // construction are gone before it.
    EXPECT_EXIT(
        {
            static std::unique_ptr<Engine::Player> held;
            held = std::make_unique<Engine::Player>(Engine::PlayerOptions{});
            Engine::GameObject::Create("kept until exit");
            held->Step();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
