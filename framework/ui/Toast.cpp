/*
 * Puts a message on a single toast object and lets its animator fade it. Show creates the object
 * when there is none, Present fills in text and timer and restarts the show state, and Update
 * counts down and then asks for the close state, whose clip in the built-in template deactivates
 * the object.
 */
#include "framework/ui/Toast.h"

#include "engine/core/Color32.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/common/FrameworkUtils.h"

namespace QXGame {

QX_REGISTER_TYPE(Toast, Engine::ScriptComponent)

void Toast::Show(const std::string& msg, float showTime) {
    if (!Exist()) Common::FrameworkUtils::CreateUIByResName("Toast");
    if (Toast* toast = Instance(); Engine::IsAlive(toast)) toast->Present(msg, showTime);
}

void Toast::Show(const std::string& msg, Engine::Color color, float showTime) { Show(ColoredText(msg, color), showTime); }

std::string Toast::ColoredText(const std::string& msg, Engine::Color color) {
    std::string open = "<color=#" + Common::FrameworkUtils::ColorToHex(Engine::Color32::FromColor(color)) + ">";
    // Only the first line is wrapped: for a, line feed, b the closing tag lands before the line
    // feed, leaving b uncoloured.
    auto lf = msg.find('\n');
    if (lf == std::string::npos) return open + msg + "</color>";
    return open + msg.substr(0, lf) + "</color>" + msg.substr(lf);
}

void Toast::Present(const std::string& msg, float showTime) {
    if (textMsg) textMsg->SetText(msg);
    timer = showTime;
    GetGameObject().SetActive(true);
    if (ctrlAnim) {
        ctrlAnim->Rebind();
        ctrlAnim->Play("ToastShow", -1, 0);
    }
}

void Toast::Update() {
    timer -= Engine::Time::DeltaTime();
    if (timer <= 0 && ctrlAnim) ctrlAnim->Play("ToastClose");
}

void Toast::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("ctrlAnim", ctrlAnim);
    v.Field("textMsg", textMsg);
    v.Field("timer", timer);
}

}  // namespace QXGame
