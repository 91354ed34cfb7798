/*
 * Builds two screens as JSON trees of nodes, each with a name, a layer, components and sometimes
 * children, and registers them under their names. Small helpers make the rectangles, labels and
 * buttons, and the two template functions assemble them. Components point at each other by number:
 * one carries an "id", another a {"ref": id} field, so an id must be unique within its template,
 * while both templates may use the same one. Register runs during static initialisation, through
 * the constant at the end.
 */
#include "framework/launcher/LauncherTemplates.h"

#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEventMethods.h"

namespace QXGame {

using nlohmann::json;

namespace {
constexpr int kUILayer = 5;

// Anchors are fractions of the parent. On an axis where both anchors are equal, sizeDelta is the
// size itself; where they differ, it is added to the span between them, so a negative value leaves
// a margin.
json Rect(json anchorMin, json anchorMax, json sizeDelta, json position = {0, 0}, json pivot = {0.5, 0.5}) {
    return {{"type", "RectTransform"},
            {"fields", {{"m_AnchorMin", anchorMin}, {"m_AnchorMax", anchorMax}, {"m_SizeDelta", sizeDelta}, {"m_Pivot", pivot},
                        {"m_AnchoredPosition", position}}}};
}

json Label(const std::string& name, int id, json rect, const std::string& text, int fontSize, const std::string& alignment) {
    return {{"name", name},
            {"layer", kUILayer},
            {"components",
             {rect,
              {{"type", "Text"},
               {"id", id},
               {"fields", {{"m_Text", text}, {"m_FontSize", fontSize}, {"m_Alignment", alignment}, {"m_Color", {1, 1, 1, 1}}}}}}}};
}

// The button draws through its own Image, which it finds by imageId. The caption takes the id
// buttonId + 100 (button 40 gives label 140), so that number must stay free in the template.
// Without persistentCalls the template itself attaches no action to the click.
json ButtonNode(const std::string& name, int buttonId, int imageId, json rect, const std::string& caption, const json& color,
               json persistentCalls = json::array()) {
    return {{"name", name},
            {"layer", kUILayer},
            {"components",
             {rect,
              {{"type", "Image"}, {"id", imageId}, {"fields", {{"m_Color", color}}}},
              {{"type", "Button"},
               {"id", buttonId},
               {"fields", {{"m_TargetGraphic", {{"ref", imageId}}}, {"m_OnClick", {{"m_PersistentCalls", persistentCalls}}}}}}}},
            {"children", {Label("Label", buttonId + 100, Rect({0, 0}, {1, 1}, {0, 0}), caption, 36, "MiddleCenter")}}};
}

// Fills the parent: the anchors sit on its opposite corners and nothing is added to the span.
json Stretch() { return Rect({0, 0}, {1, 1}, {0, 0}); }
}  // namespace

json LauncherTemplates::UIStartTemplate() {
    json background = {{"name", "Background"},
                       {"layer", kUILayer},
                       {"components", {Stretch(), {{"type", "Image"}, {"fields", {{"m_Color", {0.07, 0.09, 0.15, 1}}}}}}}};
    // Width -40 on a full-width span leaves 20 units on either side. The centre lies 40 below the
    // top edge and the height is 60, so the line covers 10 to 70 below it. The text stays empty
    // until UIStart writes the version.
    json version = Label("VersionInfo", 10, Rect({0, 1}, {1, 1}, {-40, 60}, {0, -40}), "", 24, "UpperLeft");
    // Covers 220 to 300 above the bottom edge, clear of the progress bar, which covers 162 to 198.
    json message = Label("Msg", 20, Rect({0, 0}, {1, 0}, {-80, 80}, {0, 260}), "", 32, "MiddleCenter");
    // The bar grows from the middle of the left edge; the progress bar pins its anchors
    // there and sizes its width, so its height is its own (the bar's 36 units).
    json fill = {{"name", "Fill"},
                 {"layer", kUILayer},
                 {"components",
                  {[] {
                       json rect = Rect({0, 0.5}, {0, 0.5}, {0, 36}, {0, 0}, {0, 0.5});
                       // Rect takes no id, so it is added afterwards. The progress bar refers to
                       // this rectangle (31), not to the fill's image (32), because it changes the
                       // width.
                       rect["id"] = 31;
                       return rect;
                   }(),
                   {{"type", "Image"}, {"id", 32}, {"fields", {{"m_Color", {0.35, 0.75, 0.45, 1}}}}}}}};
    // The dark track spans 10% to 90% of the parent's width. The maxProgress of 100 is a starting
    // value; UIStart::ShowBar replaces it with the total of each phase.
    json progress = {{"name", "MainProgress"},
                     {"layer", kUILayer},
                     {"components",
                      {Rect({0.1, 0}, {0.9, 0}, {0, 36}, {0, 180}),
                       {{"type", "Image"}, {"fields", {{"m_Color", {0.2, 0.22, 0.3, 1}}}}},
                       {{"type", "ProgressBar"}, {"id", 30}, {"fields", {{"bar", {{"ref", 31}}}, {"maxProgress", 100}}}}}},
                     {"children", {fill}}};
    // Carries no persistent call: UIStart::Awake adds the click listener in code.
    json repair = ButtonNode("BtnRepair", 40, 41, Rect({1, 1}, {1, 1}, {160, 64}, {-110, -130}), "修复", {0.3, 0.3, 0.38, 1});
    // The field names must match those in UIStart::Fields, and each ref must name the id of a
    // component of the fitting type, such as 30 for the ProgressBar.
    return {{"name", "UIStart"},
            {"layer", kUILayer},
            {"components",
             {Stretch(),
              {{"type", "UIStart"},
               {"fields",
                {{"mainProgress", {{"ref", 30}}}, {"msgText", {{"ref", 20}}}, {"versionInfoText", {{"ref", 10}}},
                 {"btnRepairResource", {{"ref", 40}}}}}}}},
            {"children", {background, version, message, progress, repair}}};
}

json LauncherTemplates::UIUserAgreementTemplate() {
    json panel = {{"name", "Panel"},
                  {"layer", kUILayer},
                  {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {860, 1100}), {{"type", "Image"}, {"fields", {{"m_Color", {0.12, 0.13, 0.2, 1}}}}}}}};
    // Title, content and buttons are placed from the screen's centre, like the panel, and must fit
    // its half height of 550. The title reaches from 440 to 520, the content from -310 to 390, the
    // buttons from -465 to -375.
    json title = Label("Title", 10, Rect({0.5, 0.5}, {0.5, 0.5}, {800, 80}, {0, 480}), "用户协议与隐私政策", 40, "MiddleCenter");
    // The authored text: {0} user agreement, {1} privacy policy, {2} SDK privacy policy.
    const std::string text =
        "欢迎来到游戏！在开始之前，请阅读并同意<a href={0}>《用户协议》</a>、<a href={1}>《隐私政策》</a>"
        "和<a href={2}>《第三方SDK隐私政策》</a>。";
    json content = {{"name", "Content"},
                    {"layer", kUILayer},
                    {"components",
                     {Rect({0.5, 0.5}, {0.5, 0.5}, {760, 700}, {0, 40}),
                      {{"type", "TextHref"},
                       {"id", 20},
                       {"fields", {{"m_Text", text}, {"m_FontSize", 30}, {"m_Alignment", "UpperLeft"}, {"m_Color", {1, 1, 1, 1}}}}}}}};
    // Accepting hides the screen: the template's job, not the component's.
    json hide = json::array({{{"m_Target", {{"ref", 1}}}, {"m_MethodName", "SetActive"}, {"m_Argument", "false"}}});
    // Only this button gets the hide call. BtnNO has no authored action, so by the template alone
    // a click on it leaves the screen up.
    json ok = ButtonNode("BtnOK", 30, 31, Rect({0.5, 0.5}, {0.5, 0.5}, {300, 90}, {180, -420}), "同意", {0.3, 0.6, 0.4, 1}, hide);
    json no = ButtonNode("BtnNO", 40, 41, Rect({0.5, 0.5}, {0.5, 0.5}, {300, 90}, {-180, -420}), "不同意", {0.4, 0.4, 0.45, 1});
    // The root carries id 1 so that the hide call can target the whole screen, including the
    // dimming image behind the panel.
    return {{"name", "UIUserAgreement"},
            {"id", 1},
            {"layer", kUILayer},
            {"components",
             {Stretch(),
              {{"type", "Image"}, {"fields", {{"m_Color", {0, 0, 0, 0.6}}}}},
              {{"type", "UIUserAgreement"}, {"fields", {{"btnOK", {{"ref", 30}}}, {"btnNO", {{"ref", 40}}}, {"contentText", {{"ref", 20}}}}}}}},
            {"children", {panel, title, content, ok, no}}};
}

void LauncherTemplates::Register() {
    // The argument arrives as text: "true" and "1" show the object, anything else hides it. The
    // name must equal the m_MethodName in the agreement template.
    Engine::UIEventMethods::Register<Engine::GameObject>(
        "SetActive", [](Engine::GameObject& go, const std::string& argument) { go.SetActive(argument == "true" || argument == "1"); });
    Engine::BuiltinResources::RegisterDocument("UIStart", UIStartTemplate());
    Engine::BuiltinResources::RegisterDocument("UIUserAgreement", UIUserAgreementTemplate());
}

namespace {
// The comma expression calls Register for its effect and yields true. It runs before main or while
// the library loads, so the two registries must be usable that early.
const bool g_Registered = (LauncherTemplates::Register(), true);
}  // namespace

}  // namespace QXGame
