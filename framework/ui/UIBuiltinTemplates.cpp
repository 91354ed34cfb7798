/*
 * Builds the JSON documents from which the framework's own UI objects are created. Each template
 * is a tree of named objects with components and children; a component that others point at
 * carries a numeric id, and fields refer to it with ref. Rect, Label and DialogButton produce the
 * repeated pieces, and Register hands the finished documents over by name. Type, field, state and
 * method names are plain strings here, so renaming one in its class means changing it here too.
 */
#include "framework/ui/UIBuiltinTemplates.h"

#include "engine/resources/BuiltinResources.h"

namespace QXGame {

using nlohmann::json;

namespace {
// Braces decide the JSON type: nlohmann::json makes an object of a list whose items are all
// two-element lists led by a string, and an array of other lists, so {0.5, 0.5} stays an array.
// With equal anchors sizeDelta is the size itself; with anchors 0 to 1 and a size of 0 the
// rectangle fills its parent.
json Rect(json anchorMin, json anchorMax, json sizeDelta, json pivot = {0.5, 0.5}, json position = {0, 0}) {
    return {{"type", "RectTransform"},
            {"fields", {{"m_AnchorMin", anchorMin}, {"m_AnchorMax", anchorMax}, {"m_SizeDelta", sizeDelta}, {"m_Pivot", pivot},
                        {"m_AnchoredPosition", position}}}};
}
}  // namespace

json UIBuiltinTemplates::UIRootControllerTemplate() {
    // The camera is a sibling of the canvas: the canvas is placed in front of it.
    json camera = {{"name", "UICamera"},
                   {"layer", 5},
                   {"components",
                    {{{"type", "Transform"}},
                     {{"type", "Camera"},
                      {"id", 10},
                      {"fields", {{"orthographic", true}, {"orthographicSize", 10}, {"nearClipPlane", 0}, {"farClipPlane", 1000}, {"depth", 10},
                                 {"cullingMask", 1 << 5}}}}}}};  // the UI layer only
    // The plane distance of 100 lies inside the camera's clip range of 0 to 1000, and layer 5
    // matches its culling mask; outside either, the canvas would not be drawn.
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components",
                    {Rect({0, 0}, {0, 0}, {1000, 2000}),
                     {{"type", "Canvas"}, {"id", 20}, {"fields", {{"m_RenderMode", "ScreenSpaceCamera"}, {"m_Camera", {{"ref", 10}}}, {"m_PlaneDistance", 100}}}},
                     {{"type", "CanvasScaler"}, {"id", 21}},
                     {{"type", "GraphicRaycaster"}}}}};
    json eventSystem = {{"name", "EventSystem"}, {"components", {{{"type", "Transform"}}, {{"type", "EventSystem"}, {"id", 30}}}}};
    // The refs 10, 20, 21 and 30 must keep matching the ids given above.
    return {{"name", "UIRootController"},
            {"components",
             {{{"type", "Transform"}},
              {{"type", "UIRootController"},
               {"fields", {{"canvas", {{"ref", 20}}}, {"eventSystem", {{"ref", 30}}}, {"canvasScaler", {{"ref", 21}}}, {"uiCamera", {{"ref", 10}}}}}}}},
            {"children", {camera, canvas, eventSystem}}};
}

json UIBuiltinTemplates::SafeAreaTemplate() {
    return {{"name", "SafeArea"}, {"layer", 5}, {"components", {Rect({0, 0}, {1, 1}, {0, 0})}}};
}

namespace {
// Not a raycast target, so a click on the words goes to the graphic behind them. The id belongs to
// the Text component, which lets a controller set the string.
json Label(const std::string& name, int id, json size, json position, int fontSize, json color = {0.2, 0.2, 0.2, 1}) {
    json rect = Rect({0.5, 0.5}, {0.5, 0.5}, size, {0.5, 0.5}, position);
    return {{"name", name},
            {"layer", 5},
            {"components",
             {rect,
              {{"type", "Text"},
               {"id", id},
               {"fields", {{"m_FontSize", fontSize}, {"m_Alignment", "MiddleCenter"}, {"m_Color", color}, {"m_RaycastTarget", false}}}}}}};
}

json DialogButton(const std::string& name, int rectId, int labelId, json position, const char* method, int dialogId) {
    json rect = Rect({0.5, 0.5}, {0.5, 0.5}, {280, 90}, {0.5, 0.5}, position);
    // The id sits on the RectTransform because the dialog holds its buttons as transforms and
    // toggles their objects.
    rect["id"] = rectId;
    // json::array keeps this a list of one call. The method name must be one registered for the
    // target's type.
    json calls = json::array({{{"m_Target", {{"ref", dialogId}}}, {"m_MethodName", method}, {"m_Argument", ""}}});
    return {{"name", name},
            {"layer", 5},
            {"components",
             {rect,
              {{"type", "Image"}, {"fields", {{"m_Color", {0.25, 0.55, 0.95, 1}}}}},
              {{"type", "Button"}, {"fields", {{"m_OnClick", {{"m_PersistentCalls", calls}}}}}}}},
            {"children", {Label("Text", labelId, {280, 90}, {0, 0}, 32, {1, 1, 1, 1})}}};
}
}  // namespace

json UIBuiltinTemplates::UIDialogPackageTemplate() {
    const int dialog = 100;
    // Positions are centres, measured from the middle of the 800 by 520 panel. The title spans y
    // 160 to 240, the content -90 to 150 and the buttons -225 to -135, so none overlap; the
    // buttons leave a gap of 80, from x -40 to 40.
    json panel = {{"name", "Panel"},
                  {"layer", 5},
                  {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {800, 520}), {{"type", "Image"}, {"fields", {{"m_Color", {0.95, 0.95, 0.95, 1}}}}}}},
                  {"children",
                   {Label("Title", 101, {760, 80}, {0, 200}, 40), Label("Content", 102, {740, 240}, {0, 30}, 34),
                    DialogButton("BtnOK", 103, 104, {180, -180}, "OnClickOKBtn", dialog),
                    DialogButton("BtnCancel", 105, 106, {-180, -180}, "OnClickCancelBtn", dialog)}}};
    // The dimmed full-screen backdrop takes the clicks meant for what lies under the dialog.
    return {{"name", "UIDialogPackage"},
            {"layer", 5},
            {"components",
             {Rect({0, 0}, {1, 1}, {0, 0}),
              {{"type", "Image"}, {"fields", {{"m_Color", {0, 0, 0, 0.6}}}}},
              {{"type", "UIDialogPackage"},
               {"id", dialog},
               {"fields",
                {{"title_Text", {{"ref", 101}}},
                 {"content_Text", {{"ref", 102}}},
                 {"trBtnOK", {{"ref", 103}}},
                 {"btnOK_Text", {{"ref", 104}}},
                 {"trBtnCancel", {{"ref", 105}}},
                 {"btnCancel_Text", {{"ref", 106}}}}}}}},
            {"children", {panel}}};
}

json UIBuiltinTemplates::ToastTemplate() {
    auto key = [](double t, double v) { return json{{"time", t}, {"value", v}}; };
    json alphaIn = {{"path", ""}, {"type", "CanvasGroup"}, {"property", "m_Alpha"}, {"keys", {key(0, 0), key(0.3, 1)}}};
    json alphaOut = {{"path", ""}, {"type", "CanvasGroup"}, {"property", "m_Alpha"}, {"keys", {key(0, 1), key(0.3, 0)}}};
    // The close state hides the toast when it ends; the code never does.
    json hide = {{"path", ""}, {"type", "GameObject"}, {"property", "m_IsActive"}, {"keys", {key(0, 1), key(0.29, 1), key(0.3, 0)}}};
    // Toast plays these states by name. In hide, the key at 0.29 holds the object active until the
    // 0.3 second fade is nearly over.
    json states = json::array({{{"name", "ToastShow"}, {"length", 0.3}, {"loop", false}, {"speed", 1}, {"curves", {alphaIn}}},
                               {{"name", "ToastClose"}, {"length", 0.3}, {"loop", false}, {"speed", 1}, {"curves", {alphaOut, hide}}}});
    // Group, background and label all refuse pointer hits, so the toast does not block what is
    // under it.
    return {{"name", "Toast"},
            {"layer", 5},
            {"components",
             {Rect({0.5, 0.5}, {0.5, 0.5}, {720, 120}, {0.5, 0.5}, {0, -300}),
              {{"type", "CanvasGroup"}, {"fields", {{"m_BlocksRaycasts", false}}}},
              {{"type", "Image"}, {"fields", {{"m_Color", {0, 0, 0, 0.75}}, {"m_RaycastTarget", false}}}},
              {{"type", "Animator"}, {"id", 200}, {"fields", {{"m_States", states}}}},
              {{"type", "Toast"}, {"fields", {{"ctrlAnim", {{"ref", 200}}}, {"textMsg", {{"ref", 201}}}}}}}},
            {"children", {Label("Msg", 201, {680, 110}, {0, 0}, 32, {1, 1, 1, 1})}}};
}

// The names must equal those passed to CreateUIByResName, such as Toast.
void UIBuiltinTemplates::Register() {
    Engine::BuiltinResources::RegisterDocument("UIRootController", UIRootControllerTemplate());
    Engine::BuiltinResources::RegisterDocument("SafeArea", SafeAreaTemplate());
    Engine::BuiltinResources::RegisterDocument("UIDialogPackage", UIDialogPackageTemplate());
    Engine::BuiltinResources::RegisterDocument("Toast", ToastTemplate());
}

namespace {
// Registered when the framework library loads, before any scene can ask for them.
const bool g_Registered = (UIBuiltinTemplates::Register(), true);
}  // namespace

}  // namespace QXGame
