#pragma once
// A player with the framework's UI root on a 1000 x 2000 screen (scale factor 1),
// no notch, and the launcher's stand-in: what the framework screens are created under.
#include "engine/render/Camera.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/LauncherStandIn.h"
#include "framework/ui/UIRootController.h"
#include "support/PlayerFixture.h"

namespace QXTest {

class UIRootFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        SetScreen(1000, 2000);
        MakeLauncher(0);
        root = Engine::Instantiate(Engine::BuiltinResources::Load<Engine::GameObject>("UIRootController"));
        controller = QXGame::UIRootController::Instance();
        player->Step();
    }
    // The screen pixel at the centre of a rectangle.
    Engine::Vector2 ScreenCentre(Engine::RectTransform& rt) {
        Engine::Rect r = rt.GetRect();
        Engine::Vector3 world = rt.TransformPoint({r.center().x, r.center().y, 0});
        return Engine::RectTransformUtility::WorldToScreenPoint(controller->uiCamera.Get(), world);
    }
    void Click(Engine::RectTransform& rt) { controller->eventSystem->Click(ScreenCentre(rt)); }

    Engine::Ref<Engine::GameObject> root;
    QXGame::UIRootController* controller = nullptr;
};

}  // namespace QXTest
