/*
 * Turns the controller's tween groups into one log line per LateUpdate, and stops for good after
 * the first frame in which no tween is enabled. GameMain adds the component to an opened screen
 * and sets its controller; until that is set, no frames are counted.
 */
#include "TweenDemoReport.h"

#include "engine/animation/ValueTweener.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace SampleGame {

QX_REGISTER_TYPE(TweenDemoReport, Engine::ScriptComponent)

void TweenDemoReport::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("controller", controller);
}

void TweenDemoReport::LateUpdate() {
    if (!controller || m_Ended) return;
    ++m_Frames;
    m_Seconds += Engine::Time::UnscaledDeltaTime();
    std::string line = fmt::format("[tween] frame {} at {:.3f} s:", m_Frames, m_Seconds);
    bool running = false;
    for (auto& [group, tweens] : controller->tweenerDic.Entries())
        for (auto& ref : tweens) {
            Engine::Tweener* tween = ref.Get();
            if (!tween) continue;
            // Disabled tweens are still printed, so the last line shows their final values, but
            // they do not keep the report going.
            running = running || tween->IsEnabled();
            // Group "open", object "Timer" and a value of 12.5 give
            // "open/Timer.uTweenTimer=12.500", followed by the object's text in quotes if it has
            // one.
            line += fmt::format(" {}/{}.{}", group, tween->GetGameObject().GetName(), tween->TypeName());
            if (auto* value = dynamic_cast<Engine::ValueTweener*>(tween)) line += fmt::format("={:.3f}", value->GetCurrentValue());
            else line += fmt::format(" factor {:.3f}", tween->GetFactor());
            if (auto text = tween->GetComponent<Engine::Text>()) line += " \"" + text->GetText() + "\"";
        }
    Engine::Debug::Log(line);
    if (!running) {
        m_Ended = true;
        Engine::Debug::Log(fmt::format("[tween] {} finished after {} frames", GetGameObject().GetName(), m_Frames));
    }
}

}  // namespace SampleGame
