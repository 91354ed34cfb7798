#pragma once
// The user agreement screen of the first run: the agreement text with its links to the
// user agreement and the privacy terms of the package's channel, accept and decline.
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/Button.h"
#include "framework/ui/TextHref.h"

#include <functional>
#include <string>

namespace QXGame {

class UIUserAgreement : public Engine::ScriptComponent {
    QX_OBJECT("UIUserAgreement")
public:
    void Show(std::function<void()> callback);
    void ClickOK();
    void ClickNO();

    void Fields(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Button> btnOK;
    Engine::Ref<Engine::Button> btnNO;
    Engine::Ref<TextHref> contentText;
    // The authored text: {0} user agreement, {1} privacy policy, {2} SDK privacy policy address.
    std::string oriText;
    std::function<void()> okCallback;

protected:
    void Awake() override;
};

}  // namespace QXGame
