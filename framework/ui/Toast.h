#pragma once
// A short message that fades in, stays for a while and fades out. One at a time: a
// new message replaces the one shown and restarts its time.
#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "framework/common/MonoSingleton.h"

#include <string>

namespace QXGame {

class Toast : public Common::MonoSingleton<Toast> {
    QX_OBJECT("Toast")
public:
    Engine::Ref<Engine::Animator> ctrlAnim;
    Engine::Ref<Engine::Text> textMsg;
    float timer = 0;

    static void Show(const std::string& msg, float showTime = 2);
    // Colours the first line of msg (the whole of a one-line msg).
    static void Show(const std::string& msg, Engine::Color color, float showTime = 2);
    // The text Show(msg, color) puts up.
    static std::string ColoredText(const std::string& msg, Engine::Color color);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Present(const std::string& msg, float showTime);
};

}  // namespace QXGame
