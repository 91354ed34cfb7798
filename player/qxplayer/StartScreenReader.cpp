/*
 * Finds the live start-up UI objects, copies what they show into a StartScreenSnapshot, and
 * presses their buttons to answer a question. Read looks for the start screen by type name and for
 * its parts by field name, then fills in at most one question. Answer looks the objects up afresh
 * instead of keeping pointers from Read, because the screen may have changed in between. Both must
 * agree on the account used when the debug screen has none, which is why it is held in
 * m_DebugAccount.
 */
#include "player/qxplayer/StartScreenReader.h"

#include "engine/core/FieldSkipper.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/launcher/UIUserAgreement.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/TextPattern.h"
#include "framework/ui/UIDialogPackage.h"

#include <functional>
#include <string>
#include <string_view>

namespace QXPlayer {

namespace {
// A reference that is not set reads as empty text, so callers need no check of their own.
std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : std::string(); }

// Tests the whole chain of parents, so a component under a hidden panel counts as hidden. Null
// counts as hidden too.
bool Visible(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

// The label of a button: the first text below it.
std::string LabelOf(const Engine::Ref<Engine::Button>& button) {
    if (!button) return "";
    auto label = button->GetComponentInChildren<Engine::Text>();
    return label ? label->GetText() : std::string();
}

template <class T>
T* FirstVisible() {
    for (auto& c : Engine::Object::FindObjectsOfType<T>())
        if (Visible(c.Get())) return c.Get();
    return nullptr;
}

// A click as a person makes it: only on a button that is on screen and enabled.
bool Click(const Engine::Ref<Engine::Button>& button) {
    // Reports false without invoking anything when the button is missing, hidden or disabled, so
    // the caller can tell that the answer did not go through.
    if (!button || !Visible(button.Get()) || !button->IsInteractable()) return false;
    button->OnClick().Invoke();
    return true;
}

// The start screen is read by its fields, as content sees it, so the player needs no
// more of it than its type name and the names of its members.
class RefFieldReader final : public Engine::FieldSkipper {
public:
    explicit RefFieldReader(const char* wanted) : m_Wanted(wanted) {}
    Engine::Ref<Engine::Object> found;

    void ObjectRef(const char* name, Engine::ObjectSlot& slot) override {
        // The first non-empty reference under the wanted name is kept; later fields of the same
        // name do not replace it.
        if (!found && std::string_view(name) == m_Wanted) found = slot.get();
    }

private:
    std::string_view m_Wanted;
};

// Lets the object list its own fields to a RefFieldReader, which picks out the one with this name.
// The name must match the one passed in the object's Fields method, or the result is null.
template <class T>
Engine::Ref<T> RefField(Engine::Object& object, const char* name) {
    RefFieldReader reader(name);
    object.Fields(reader);
    return Engine::RefCast<T>(reader.found);
}

Engine::Component* VisibleStartScreen() {
    // Every component is searched because the start screen's class is not included here; its type
    // name is compared instead.
    for (auto& c : Engine::Object::FindObjectsOfType<Engine::Component>())
        if (c->TypeName() == "UIStart" && Visible(c.Get())) return c.Get();
    return nullptr;
}

// The dialog holds the transforms of its buttons, so the Button component is fetched from the same
// game object. Null in gives null out, which Click turns into false.
Engine::Ref<Engine::Button> ButtonUnder(const Engine::Ref<Engine::Transform>& t) {
    return t ? t->GetGameObject().GetComponent<Engine::Button>() : nullptr;
}

// The debug launch screen's launch button: the one its template names so.
Engine::Ref<Engine::Button> LaunchButton(QXGame::UIDebugSetting& screen) {
    for (auto& b : screen.GetGameObject().GetComponentsInChildren<Engine::Button>())
        if (b->GetGameObject().GetName() == "BtnLaunch") return b;
    return nullptr;
}

std::string Selected(const Engine::Ref<Engine::Dropdown>& list) {
    if (!list) return "";
    const auto& options = list->GetOptions();
    const int i = list->GetValue();
    // An index outside the options, such as -1 or any index into an empty list, gives an empty
    // string instead of a read out of bounds.
    return i >= 0 && static_cast<size_t>(i) < options.size() ? options[static_cast<size_t>(i)].text : std::string();
}

std::string OnOff(const Engine::Ref<Engine::Toggle>& toggle) { return toggle && toggle->GetIsOn() ? "on" : "off"; }
}  // namespace

// The start screen and the question are read independently, so a question is reported even when no
// start screen is visible. Fields for anything not found keep their defaults.
StartScreenSnapshot StartScreenReader::Read() const {
    StartScreenSnapshot s;
    if (Engine::Component* start = VisibleStartScreen()) {
        s.startScreen = true;
        auto version = RefField<Engine::Text>(*start, "versionInfoText");
        auto status = RefField<Engine::Text>(*start, "msgText");
        auto bar = RefField<QXGame::ProgressBar>(*start, "mainProgress");
        auto repair = RefField<Engine::Button>(*start, "btnRepairResource");
        s.versionLine = TextOf(version);
        s.statusLine = TextOf(status);
        // Progress values are copied only for a visible bar; otherwise both stay 0 and
        // progressVisible stays false.
        if (bar && Visible(bar.Get())) {
            s.progressVisible = true;
            s.progress = bar->progress;
            s.progressMax = bar->maxProgress;
        }
        s.repairButton = repair && Visible(repair.Get());
    }
    // The order settles which question is reported when several are up: the dialog first, then the
    // agreement, then the debug launch screen. Answer acts on the kind chosen here.
    if (QXGame::UIDialogPackage::GetDialogIsShow()) {
        QXGame::UIDialogPackage* dialog = QXGame::UIDialogPackage::Instance();
        s.prompt.kind = ScreenPrompt::Kind::Dialog;
        s.prompt.title = TextOf(dialog->title_Text);
        s.prompt.message = TextOf(dialog->content_Text);
        // This is the button's own active flag, without its parents. Click asks for the whole
        // chain, so a shown button can still refuse a press.
        s.prompt.showOk = dialog->trBtnOK && dialog->trBtnOK->GetGameObject().ActiveSelf();
        s.prompt.okText = TextOf(dialog->btnOK_Text);
        s.prompt.showCancel = dialog->trBtnCancel && dialog->trBtnCancel->GetGameObject().ActiveSelf();
        s.prompt.cancelText = TextOf(dialog->btnCancel_Text);
    } else if (QXGame::UIUserAgreement* agreement = FirstVisible<QXGame::UIUserAgreement>()) {
        s.prompt.kind = ScreenPrompt::Kind::Agreement;
        s.prompt.message = agreement->contentText ? ReadableText(agreement->contentText->GetText()) : std::string();
        s.prompt.showOk = agreement->btnOK && Visible(agreement->btnOK.Get());
        s.prompt.okText = LabelOf(agreement->btnOK);
        s.prompt.showCancel = agreement->btnNO && Visible(agreement->btnNO.Get());
        s.prompt.cancelText = LabelOf(agreement->btnNO);
    } else if (QXGame::UIDebugSetting* debug = FirstVisible<QXGame::UIDebugSetting>()) {
        s.prompt.kind = ScreenPrompt::Kind::DebugLaunch;
        s.prompt.title = "debug launch";
        const std::string account = debug->nameInput ? debug->nameInput->GetText() : std::string();
        // An empty account is shown as the one Answer will type in, marked "(filled in)", so what
        // is displayed is what the launch will use.
        s.prompt.message = "resource database: " + Selected(debug->resDBSelect) + "\nserver: " + Selected(debug->serverSelect) +
                           "\naccount: " + (account.empty() ? m_DebugAccount + " (filled in)" : account) +
                           "\ndirect login: " + OnOff(debug->directLoginToggle) + "\nsecond bundle server: " + OnOff(debug->abServerToggle);
        auto launch = LaunchButton(*debug);
        s.prompt.showOk = launch && Visible(launch.Get());
        s.prompt.okText = LabelOf(launch);
    }
    return s;
}

// Rewrites links first and strips tags second, so styling inside a link's text goes as well:
// "<b>See</b> <a href=terms><i>Terms</i></a>" becomes "See Terms [terms]".
std::string StartScreenReader::ReadableText(const std::string& richText) {
    // The link markup the agreement's text component understands.
    static const QXGame::TextPattern links("<a href=([^>\\n\\s]+)>(.*?)(</a>)", true);
    // Only color, b and i tags match; other markup stays in the text as it is.
    static const QXGame::TextPattern tags("</?(color(=[^>]*)?|b|i)>");
    std::string out;
    // The position just after the last link copied. The text between links is taken from here, and
    // with no links at all the final append copies the whole input.
    size_t p = 0;
    for (const auto& m : links.Matches(richText)) {
        out.append(richText, p, m.start - p);
        out += m.groups[2] + " [" + m.groups[1] + "]";
        p = m.end;
    }
    out.append(richText, p, std::string::npos);
    return tags.ReplaceAll(out, "");
}

// Only the kind of the prompt is used; its texts may be out of date. The matching screen is looked
// up again and the result is that of the click, so a prompt of kind None gives false.
bool StartScreenReader::Answer(const ScreenPrompt& prompt, bool ok) const {
    if (prompt.kind == ScreenPrompt::Kind::Dialog) {
        if (!QXGame::UIDialogPackage::GetDialogIsShow()) return false;
        QXGame::UIDialogPackage* dialog = QXGame::UIDialogPackage::Instance();
        return Click(ButtonUnder(ok ? dialog->trBtnOK : dialog->trBtnCancel));
    }
    if (prompt.kind == ScreenPrompt::Kind::Agreement) {
        QXGame::UIUserAgreement* agreement = FirstVisible<QXGame::UIUserAgreement>();
        return agreement && Click(ok ? agreement->btnOK : agreement->btnNO);
    }
    if (prompt.kind == ScreenPrompt::Kind::DebugLaunch) {
        QXGame::UIDebugSetting* debug = FirstVisible<QXGame::UIDebugSetting>();
        if (!ok || !debug) return false;  // the screen has no way back
        // The account must be in the field before the click, since the click is what launches. An
        // account already there is kept.
        if (debug->nameInput && debug->nameInput->GetText().empty()) debug->nameInput->SetText(m_DebugAccount);
        return Click(LaunchButton(*debug));
    }
    return false;
}

}  // namespace QXPlayer
