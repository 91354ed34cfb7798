/*
 * Exercises a script component's life cycle and coroutines, printing a line with frame and time at
 * each step. Start launches three coroutines that run side by side: Blink times the run and ends
 * it, Phases resumes at different points of the frame, and Fire creates and destroys an object.
 */
#include "SmokeProbe.h"

#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"

#include <fmt/format.h>

#include <cstdio>

namespace QXSmoke {

using namespace Engine;

QX_REGISTER_TYPE(SmokeProbe, ScriptComponent)

void SmokeProbe::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("label", label);
    v.Field("blinkSeconds", blinkSeconds);
    v.Field("blinks", blinks);
    v.Field("bulletTemplate", bulletTemplate);
}

void SmokeProbe::Report(const std::string& what) const {
    std::printf("  frame %3d  t=%.3fs  %s: %s\n", Time::FrameCount(), Time::GetTime(), label.c_str(), what.c_str());
}

void SmokeProbe::Awake() { Report("Awake"); }
void SmokeProbe::OnEnable() { Report("OnEnable"); }
void SmokeProbe::OnDisable() { Report("OnDisable"); }
void SmokeProbe::OnDestroy() { Report("OnDestroy after " + std::to_string(m_Updates) + " updates, " + std::to_string(m_FixedUpdates) + " fixed steps"); }

void SmokeProbe::Start() {
    Report("Start");
    StartCoroutine(Blink());
    StartCoroutine(Phases());
    StartCoroutine(Fire());
}

Routine SmokeProbe::Blink() {
    // With 3 blinks of 0.25 s the quit comes after about 0.75 s, which leaves time for the 0.3 s
    // destruction in Fire. With 0 blinks it is requested at once.
    for (int i = 1; i <= blinks; ++i) {
        co_yield WaitForSeconds(blinkSeconds);
        Report("blink " + std::to_string(i) + " after WaitForSeconds(" + fmt::format("{}", blinkSeconds) + ")");
    }
    Report("blinking done; asking to quit");
    Application::Quit(0);
}

// Each yield names the point at which the coroutine resumes, and the report after it shows where
// that was.
Routine SmokeProbe::Phases() {
    co_yield nullptr;
    Report("resumed one frame later");
    co_yield WaitForFixedUpdate{};
    Report(std::string("resumed after a fixed step (in fixed step: ") + (Time::InFixedTimeStep() ? "yes" : "no") + ")");
    co_yield WaitForEndOfFrame{};
    Report("resumed at the end of the frame");
}

Routine SmokeProbe::Fire() {
    if (!bulletTemplate) {
        Report("no bullet template assigned");
        co_return;
    }
    auto bullet = Instantiate(bulletTemplate, &GetTransform(), false);
    Report("instantiated '" + bullet->GetName() + "' with " + std::to_string(bullet->GetTransform().GetChildCount()) + " child(ren)");
    // The delayed destroy returns at once; the loop below then waits a frame at a time until the
    // handle compares equal to null.
    Object::Destroy(bullet, 0.3f);
    while (bullet) co_yield nullptr;
    Report("the bullet was destroyed after its 0.3 s delay; its handle now equals null");
}

}  // namespace QXSmoke
