/*
 * Checks helpers for small hosted games: the unscaled time passed to shaders, the shader property
 * ids, the input field helpers and the keyboard input component. Most cases build an object, let
 * the player run or click it, and compare the component's fields with the engine's own state. Time
 * scale and shader globals are shared by the whole process, so a case that changes the scale has
 * to put it back.
 */
#include "engine/assets/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MeshInputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/MiniGameInput.h"
#include "framework/ui/MiniGameInputTMP.h"
#include "framework/ui/ShaderConstants.h"
#include "framework/ui/ShaderUnscaleTimeManager.h"
#include "framework/ui/UIRootFixture.h"
#include "framework/ui/WXMiniGameKeyboardInput.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::ShaderConstants;

namespace {

class MiniGameTest : public QXTest::UIRootFixture {};

// Samples the shader global during the per-frame updates.
class GlobalReader : public ScriptComponent {
    QX_OBJECT("MiniGameGlobalReader")
public:
    // Starts at a value the clock cannot have, so a reader that was never updated fails the
    // comparison.
    float seen = -1;
    void Update() override { seen = Shader::GetGlobalFloat("_UnscaledTime"); }
};

TEST_F(MiniGameTest, UnscaledTimeReachesEveryShaderAfterTheUpdates) {
    auto go = GameObject::Create("ShaderTime");
    auto reader = go->AddComponent<GlobalReader>();
    go->AddComponent<QXGame::ShaderUnscaleTimeManager>();
    // At a quarter of normal speed, four frames of 0.1 s add 0.4 s to the unscaled clock but only
    // 0.1 s to the scaled one, which keeps the two distinguishable.
    Time::SetTimeScale(0.25f);
    player->StepFrames(4, 0.1);
    double unscaled = Time::UnscaledTime();
    // Read by id here and by name on the next line, so both must lead to the same global.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ShaderConstants::EffectProps::UnscaledTime), static_cast<float>(unscaled));
    EXPECT_NE(Shader::GetGlobalFloat("_UnscaledTime"), static_cast<float>(Time::GetTime()));  // the scaled clock lags behind
    EXPECT_NEAR(reader->seen, unscaled - 0.1, 1e-4);  // the updates still see the last frame's value
    // The scale is global and would slow down the cases that run after this one.
    Time::SetTimeScale(1);
}

TEST_F(MiniGameTest, ShaderConstantsAreThePropertyIdentifiers) {
    const std::pair<int, const char*> ids[] = {
        {ShaderConstants::EffectProps::RevealPlayerParams, "_RevealPlayerParams"},
        {ShaderConstants::EffectProps::RevealOn, "_RevealON_"},
        {ShaderConstants::EffectProps::UnscaledTime, "_UnscaledTime"},
        {ShaderConstants::UIProps::DialWidth, "_Dial_Width"},
        {ShaderConstants::UIProps::MaskSpeedU, "_Mask_SpeedU"},
        {ShaderConstants::UIProps::AtlasSpriteRect, "_AtlasSpriteRect"},
    };
    for (auto [id, name] : ids) {
        EXPECT_EQ(id, Shader::PropertyToID(name)) << name;
        // Looks the name up from the id as well, so an id that merely happened to match some other
        // property would be noticed.
        EXPECT_EQ(Shader::IDToName(id), name);
    }
}

TEST_F(MiniGameTest, InputHelpersFindTheirFieldsAndLeaveEditingToThem) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "text mesh" : "plain");
        auto go = GameObject::Create("input", true);
        go->SetActive(false);
        go->GetTransform().SetParent(controller->UIRoot(), false);
        dynamic_cast<RectTransform&>(go->GetTransform()).SetSizeDelta({300, 80});
        go->AddComponent<Image>();
        // A MeshInputField is an InputField, so one reference serves both passes. Just one of the
        // two helpers below is non-null in each pass.
        Ref<InputField> field = mesh ? Ref<InputField>(go->AddComponent<MeshInputField>()) : go->AddComponent<InputField>();
        auto plainHelper = mesh ? nullptr : go->AddComponent<QXGame::MiniGameInput>();
        auto meshHelper = mesh ? go->AddComponent<QXGame::MiniGameInputTMP>() : nullptr;
        go->SetActive(true);  // created: the helper looks its field up
        if (mesh) EXPECT_EQ(meshHelper->input, field);
        else EXPECT_EQ(plainHelper->input, field);
        player->Step();
        Click(dynamic_cast<RectTransform&>(go->GetTransform()));
        EXPECT_TRUE(field->IsFocused());  // the host hooks take nothing from the field
        field->ProcessTyped("ok");
        EXPECT_EQ(field->GetText(), "ok");
        // Removed before the next pass, so the second field does not share its place under the
        // root with the first when it is clicked.
        Object::DestroyImmediate(go);
    }
}

TEST_F(MiniGameTest, KeyboardInputKeepsItsHandlerAndContentCarriesTheFields) {
    auto go = GameObject::Create("keys", true);
    auto keys = go->AddComponent<QXGame::WXMiniGameKeyboardInput>();
    float x = 0, y = 0;
    keys->SetInputChangeHandler([&](float ax, float ay) {
        x = ax;
        y = ay;
    });
    // Asserted, not expected: the next line calls the handler, which must not be empty.
    ASSERT_TRUE(keys->changeHandler);
    keys->changeHandler(0.5f, -1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -1);
    keys->inputX = 3;
    keys->inputY = 4;
    // The copy receives inputX and inputY through the component's fields, which shows that content
    // can store them.
    auto copy = Instantiate(go)->GetComponent<QXGame::WXMiniGameKeyboardInput>();
    EXPECT_FLOAT_EQ(copy->inputX, 3);
    EXPECT_FLOAT_EQ(copy->inputY, 4);
    // Every component of these helpers can be named by content.
    for (const char* type : {"MiniGameInput", "MiniGameInputTMP", "WXMiniGameKeyboardInput", "UIWXVideo", "ShaderUnscaleTimeManager",
                             "TMPManager", "TMPController", "ChangeTextToTextMeshPro", "OutlineEx", "MeshInputField"})
        EXPECT_TRUE(GameObject::Create(std::string("by name ") + type, true)->AddComponent(type)) << type;
}

}  // namespace
