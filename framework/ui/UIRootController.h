#pragma once
// The process-wide UI root: sets the canvas scaling rules for the 1000 x 2000 design
// screen and creates the safe-area rectangle under which all UI is placed.
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/MonoSingleton.h"

namespace QXGame {

class UIRootController : public Common::MonoSingleton<UIRootController> {
    QX_OBJECT("UIRootController")
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    Engine::Ref<Engine::Camera> uiCamera;

    // The launcher's safe-area band in this canvas's units.
    float AdaptHeight() const { return m_AdaptHeight; }
    // The safe-area rectangle; null until the controller was created.
    Engine::RectTransform* UIRoot() const { return m_UIRoot.Get(); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void SetupScaler();
    float CanvasHeight() const;
    void CreateSafeArea();

    float m_AdaptHeight = 0;
    Engine::Ref<Engine::RectTransform> m_UIRoot;
};

}  // namespace QXGame
