/*
 * Fills the placeholders of the authored text with the addresses of the current configuration and
 * runs a stored callback once the player accepts. Awake has to run before Show, because it
 * captures the text that Show formats. Accepting records the agreement before the callback runs,
 * and declining asks the launcher to quit.
 */
#include "framework/launcher/UIUserAgreement.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/GameLauncher.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace QXGame {

QX_REGISTER_TYPE(UIUserAgreement, Engine::ScriptComponent)

void UIUserAgreement::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("btnOK", btnOK);
    v.Field("btnNO", btnNO);
    v.Field("contentText", contentText);
}

void UIUserAgreement::Awake() {
    if (btnOK) btnOK->OnClick().AddListener(Engine::Action<>::Bind(this, &UIUserAgreement::ClickOK));
    if (btnNO) btnNO->OnClick().AddListener(Engine::Action<>::Bind(this, &UIUserAgreement::ClickNO));
    // The template is kept apart from the label, so a second Show fills the placeholders again
    // instead of formatting text already filled in.
    if (contentText) oriText = contentText->GetText();
}

void UIUserAgreement::Show(std::function<void()> callback) {
    std::string user, privacy, sdkPrivacy;
    const Config::GlobalConfig* env = GameLauncher::Env();
    if (const Config::PrivacyUrlConfig* urls = env ? env->GetPrivacyUrlCfg() : nullptr) {
        user = urls->UserAgreementUrl;
        privacy = urls->PrivacyUrl;
        sdkPrivacy = urls->SDKPrivacyUrl;
    } else {
        Engine::Debug::LogError("No privacy address record for this channel; the agreement shows no addresses");
    }
    std::string text;
    try {
        // The text is only known at run time, so a stray brace in it throws here and the raw
        // template is shown instead.
        text = fmt::format(fmt::runtime(oriText), user, privacy, sdkPrivacy);
    } catch (const fmt::format_error& e) {
        Engine::Debug::LogError(std::string("The agreement text is not a valid format: ") + e.what());
        text = oriText;
    }
    if (contentText) contentText->SetText(text);
    okCallback = std::move(callback);
}

void UIUserAgreement::ClickOK() {
    Common::FrameworkUtils::AgreeUserAgreement();
    if (okCallback) okCallback();
}

void UIUserAgreement::ClickNO() {
    if (GameLauncher* launcher = GameLauncher::Instance()) launcher->QuitGame();
}

}  // namespace QXGame
