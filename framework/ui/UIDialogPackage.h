#pragma once
// The framework's one message box: title, message, OK and optional Cancel, and a
// callback that learns which button was pressed (true for OK).
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace QXGame {

class UIDialogPackage : public Engine::ScriptComponent {
    QX_OBJECT("UIDialogPackage")
public:
    Engine::Ref<Engine::Text> content_Text;
    Engine::Ref<Engine::Transform> trBtnOK;
    Engine::Ref<Engine::Text> btnOK_Text;
    Engine::Ref<Engine::Transform> trBtnCancel;
    Engine::Ref<Engine::Text> btnCancel_Text;
    Engine::Ref<Engine::Text> title_Text;
    static inline Engine::Ref<UIDialogPackage> instance;
    bool isShow = false;
    std::function<void(bool)> csFunc;

    // The registered dialog, created from the built-in template "UIDialogPackage" first if there is none.
    static UIDialogPackage* Instance();
    static UIDialogPackage* GetInstance();
    static bool GetDialogIsShow();

    void Show(const std::string& message, std::function<void(bool)> csCallback = nullptr, bool needShowOk = true,
              const std::string& okText = "", bool isNeedShowCancel = false, const std::string& cancelText = "",
              const std::string& titleStr = "");
    // Closes without calling back; isShow stays set.
    void Hide();
    void OnClickOKBtn() { Close(true); }
    void OnClickCancelBtn() { Close(false); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetDialog(const std::string& message, bool needShowOk, const std::string& okText, bool isNeedShowCancel, const std::string& cancelText,
                   const std::string& titleStr = "");
    void Close(bool ok);
};

}  // namespace QXGame
