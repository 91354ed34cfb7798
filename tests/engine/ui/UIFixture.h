#pragma once
// A screen-space canvas of 1000 x 2000 units on a 1000 x 2000 pixel screen, seen by
// an orthographic camera, with an event system: the usual stage of UI tests.
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "support/PlayerFixture.h"

namespace QXTest {

class UIFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = 1000;
        facts.screenHeight = 2000;
        auto camGo = Engine::GameObject::Create("UICamera");
        camera = camGo->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        auto canvasGo = Engine::GameObject::Create("Canvas", true);
        canvas = canvasGo->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvasGo->AddComponent<Engine::GraphicRaycaster>();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    // A child rectangle of `parent` (the canvas when null) with the given size and anchored position.
    Engine::Ref<Engine::GameObject> Child(const std::string& name, Engine::Vector2 size, Engine::Vector2 position = {},
                                          Engine::Transform* parent = nullptr) {
        auto go = Engine::GameObject::Create(name, true);
        go->GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), false);
        auto& rt = Rect(*go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return go;
    }
    static Engine::RectTransform& Rect(Engine::GameObject& go) { return dynamic_cast<Engine::RectTransform&>(go.GetTransform()); }
    // Screen pixel of a point given in canvas units from the canvas centre.
    static Engine::Vector2 Screen(Engine::Vector2 canvasPoint) { return {500 + canvasPoint.x, 1000 + canvasPoint.y}; }

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::EventSystem> events;
};

}  // namespace QXTest
