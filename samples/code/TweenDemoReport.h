#pragma once
// Writes the animated values of a tween controller's tweens to the log once per
// frame while any of them runs, so a headless run (qxplayer --log) shows the
// animation frame by frame.
#include "engine/scene/ScriptComponent.h"
#include "framework/ui/tween/uTweenController.h"

namespace SampleGame {

class TweenDemoReport : public Engine::ScriptComponent {
    QX_OBJECT("TweenDemoReport")
public:
    Engine::Ref<QXGame::uTweenController> controller;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    int m_Frames = 0;
    double m_Seconds = 0;
    bool m_Ended = false;
};

}  // namespace SampleGame
