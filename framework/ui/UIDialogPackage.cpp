/*
 * Runs the one shared message dialog with up to two buttons. Instance creates it on demand and
 * Awake registers it; Show stores the callback and fills in the texts; button clicks arrive by
 * method name, and Close hides the dialog and passes the answer to the callback.
 */
#include "framework/ui/UIDialogPackage.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEventMethods.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/LocalizationUtil.h"

namespace QXGame {

QX_REGISTER_TYPE(UIDialogPackage, Engine::ScriptComponent)

namespace {
// The template's buttons call these by name.
const bool g_Methods = [] {
    Engine::UIEventMethods::Register<UIDialogPackage>("OnClickOKBtn", [](UIDialogPackage& d, const std::string&) { d.OnClickOKBtn(); });
    Engine::UIEventMethods::Register<UIDialogPackage>("OnClickCancelBtn", [](UIDialogPackage& d, const std::string&) { d.OnClickCancelBtn(); });
    return true;
}();

void ShowButton(Engine::Transform* button, Engine::Text* label, bool show, const std::string& text, const char* key) {
    if (!button) return;
    button->GetGameObject().SetActive(show);
    // A given text is used as it stands; an empty one falls back to the localized key.
    if (show && label) label->SetText(text.empty() ? LocalizationUtil::GetLocalText(key) : text);
}
}  // namespace

void UIDialogPackage::Awake() {
    // A second dialog only logs: it stays unregistered and the first remains in use.
    if (instance && instance.Get() != this) {
        Engine::Debug::LogError("错误！UIDialogPackage有两个实例！");
        return;
    }
    instance = Engine::Ref<UIDialogPackage>(this);
}

void UIDialogPackage::OnDestroy() {
    // A duplicate going away must not unregister the dialog in use.
    if (instance.Get() == this || !instance) {
        instance.Reset();
        isShow = false;
    }
}

UIDialogPackage* UIDialogPackage::GetInstance() { return instance.Get(); }

UIDialogPackage* UIDialogPackage::Instance() {
    // Awake of the created object is what sets instance, so the result stays null if creation
    // fails.
    if (!instance) Common::FrameworkUtils::CreateUIByResName("UIDialogPackage");
    return instance.Get();
}

bool UIDialogPackage::GetDialogIsShow() {
    UIDialogPackage* d = instance.Get();
    // Hide deactivates the object without clearing isShow, so both are checked.
    return d && d->isShow && d->GetGameObject().ActiveSelf();
}

void UIDialogPackage::Show(const std::string& message, std::function<void(bool)> csCallback, bool needShowOk, const std::string& okText,
                           bool isNeedShowCancel, const std::string& cancelText, const std::string& titleStr) {
    // A callback still waiting from an earlier Show is replaced without being called.
    csFunc = std::move(csCallback);
    SetDialog(message, needShowOk, okText, isNeedShowCancel, cancelText, titleStr);
    isShow = true;
}

void UIDialogPackage::SetDialog(const std::string& message, bool needShowOk, const std::string& okText, bool isNeedShowCancel,
                                const std::string& cancelText, const std::string& titleStr) {
    if (content_Text) content_Text->SetText(message);
    ShowButton(trBtnOK.Get(), btnOK_Text.Get(), needShowOk, okText, "确定");
    ShowButton(trBtnCancel.Get(), btnCancel_Text.Get(), isNeedShowCancel, cancelText, "取消");
    if (title_Text) title_Text->SetText(titleStr.empty() ? LocalizationUtil::GetLocalText("提示") : titleStr);
    GetGameObject().SetActive(true);
}

void UIDialogPackage::Hide() { GetGameObject().SetActive(false); }

void UIDialogPackage::Close(bool ok) {
    GetGameObject().SetActive(false);
    // Cleared before the call, so a callback that opens the dialog again keeps its own callback.
    auto callback = std::move(csFunc);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    csFunc = nullptr;
    // Also set before the call: a callback that shows the dialog again must find its own true
    // value left in place.
    isShow = false;
    if (callback) callback(ok);
}

void UIDialogPackage::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("content_Text", content_Text);
    v.Field("trBtnOK", trBtnOK);
    v.Field("btnOK_Text", btnOK_Text);
    v.Field("trBtnCancel", trBtnCancel);
    v.Field("btnCancel_Text", btnCancel_Text);
    v.Field("title_Text", title_Text);
}

}  // namespace QXGame
