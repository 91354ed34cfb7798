/*
 * Describes the debug launch screen as a JSON tree of nodes, components and children, and
 * registers it at static initialisation. Small helpers build the rectangles, texts, images and
 * controls, and Template assembles them. Components point at each other through numeric ids and
 * "ref" entries, so an id must be unique within the document: the lists take 10 to 18 and 40 to
 * 48, the input 30 to 33, the button 60 to 62, the toggles 70 to 72 and 80 to 82, and the screen
 * component 2.
 */
#include "framework/debug/UIDebugSettingTemplate.h"

#include "engine/resources/BuiltinResources.h"

#include <string>

namespace QXGame {

using nlohmann::json;

namespace {
constexpr int kUILayer = 5;

json Rect(json anchorMin, json anchorMax, json sizeDelta, json position = {0, 0}) {
    // In nlohmann's braces, a list made up of pairs that start with a string becomes an object,
    // and other lists become arrays. So {0.5, 0.5} is an array of two numbers, while {{"ref", 31}}
    // is an object with one key.
    return {{"type", "RectTransform"},
            {"fields", {{"m_AnchorMin", anchorMin}, {"m_AnchorMax", anchorMax}, {"m_SizeDelta", sizeDelta}, {"m_Pivot", {0.5, 0.5}},
                        {"m_AnchoredPosition", position}}}};
}

// Both anchors sit at the parent's middle, so size is the real size and position is the offset
// from the centre.
json Centered(json size, json position) { return Rect({0.5, 0.5}, {0.5, 0.5}, size, position); }
// The anchors span the parent's corners and the size adds nothing, so the rectangle fills its
// parent.
json Stretch() { return Rect({0, 0}, {1, 1}, {0, 0}); }

json Node(const std::string& name, json components, json children = json::array(), bool active = true) {
    json node = {{"name", name}, {"layer", kUILayer}, {"components", components}, {"children", children}};
    // The key is written just for inactive nodes; active ones leave it out.
    if (!active) node["active"] = false;
    return node;
}

// Id 0: a component nothing refers to.
json WithId(json component, int id) {
    if (id != 0) component["id"] = id;
    return component;
}

json TextComponent(int id, const std::string& text, int size, const std::string& alignment = "MiddleLeft") {
    return WithId({{"type", "Text"}, {"fields", {{"m_Text", text}, {"m_FontSize", size}, {"m_Alignment", alignment}, {"m_Color", {1, 1, 1, 1}}}}},
                  id);
}

json Image(int id, json color) { return WithId({{"type", "Image"}, {"fields", {{"m_Color", color}}}}, id); }

json Caption(const std::string& text, json position) {
    return Node("Caption " + text, {Centered({260, 70}, position), TextComponent(0, text, 30)});
}

// A drop-down list with its item template; ids from base to base + 9.
json DropdownNode(const std::string& name, int base, json position) {
    // Offsets from base: 0 the list, 1 its box, 2 the caption text, 3 and 4 the template's
    // rectangle and image, 5 the item text, 6 the check mark, 7 the item's box, 8 the item's
    // toggle. With base 40, m_ItemText refers to 45.
    json itemLabel = Node("Item Label", {Stretch(), TextComponent(base + 5, "", 28)});
    json itemCheck = Node("Item Checkmark", {Rect({0, 0.5}, {0, 0.5}, {24, 24}, {20, 0}), Image(base + 6, {0.4, 0.8, 0.5, 1})});
    json item = Node("Item",
                     {Rect({0, 1}, {1, 1}, {0, 64}, {0, -32}), Image(base + 7, {0.2, 0.22, 0.3, 1}),
                      {{"type", "Toggle"}, {"id", base + 8}, {"fields", {{"m_TargetGraphic", {{"ref", base + 7}}}, {"graphic", {{"ref", base + 6}}}}}}},
                     {itemCheck, itemLabel});
    // The template starts inactive, as it is a pattern for the opened list rather than part of the
    // closed one. It is 520 high and its centre lies 260 below the box's bottom edge, so its top
    // touches that edge.
    json listTemplate =
        Node("Template", {WithId(Rect({0, 0}, {1, 0}, {0, 520}, {0, -260}), base + 3), Image(base + 4, {0.12, 0.13, 0.2, 1})}, {item}, false);
    json caption = Node("Label", {Stretch(), TextComponent(base + 2, "", 30)});
    return Node(name,
                {Centered({520, 70}, position), Image(base + 1, {0.25, 0.27, 0.36, 1}),
                 {{"type", "Dropdown"},
                  {"id", base},
                  {"fields",
                   {{"m_TargetGraphic", {{"ref", base + 1}}},
                    {"m_Template", {{"ref", base + 3}}},
                    {"m_CaptionText", {{"ref", base + 2}}},
                    {"m_ItemText", {{"ref", base + 5}}}}}}},
                {caption, listTemplate});
}

// Uses three ids: base for the toggle, base + 1 for its box and base + 2 for the check mark it
// shows or hides.
json ToggleNode(const std::string& name, int base, json position) {
    json check = Node("Checkmark", {Centered({40, 40}, {0, 0}), Image(base + 2, {0.4, 0.8, 0.5, 1})});
    return Node(name,
                {Centered({70, 70}, position), Image(base + 1, {0.25, 0.27, 0.36, 1}),
                 {{"type", "Toggle"},
                  {"id", base},
                  {"fields", {{"m_IsOn", false}, {"m_TargetGraphic", {{"ref", base + 1}}}, {"graphic", {{"ref", base + 2}}}}}}},
                {check});
}
}  // namespace

json UIDebugSettingTemplate::Template() {
    // The input component refers to its box 31, the typed text 32 and the placeholder 33, which
    // are built in this same node.
    json input = Node("NameInput",
                      {Centered({520, 70}, {120, 100}), Image(31, {0.25, 0.27, 0.36, 1}),
                       {{"type", "InputField"},
                        {"id", 30},
                        {"fields", {{"m_TargetGraphic", {{"ref", 31}}}, {"m_TextComponent", {{"ref", 32}}}, {"m_Placeholder", {{"ref", 33}}}}}}},
                      {Node("Text", {Stretch(), TextComponent(32, "", 30)}), Node("Placeholder", {Stretch(), TextComponent(33, "账号", 30)})});
    // The click is bound by data: target 2 is the UIDebugSetting component on the root, and the
    // method name must match the one that class registers.
    json launch = Node("BtnLaunch",
                       {Centered({400, 100}, {0, -380}), Image(61, {0.3, 0.6, 0.4, 1}),
                        {{"type", "Button"},
                         {"id", 60},
                         {"fields",
                          {{"m_TargetGraphic", {{"ref", 61}}},
                           {"m_OnClick", {{"m_PersistentCalls", {{{"m_Target", {{"ref", 2}}}, {"m_MethodName", "ClickLaunch"}, {"m_Argument", ""}}}}}}}}}},
                       {Node("Label", {Stretch(), TextComponent(62, "启动", 36, "MiddleCenter")})});
    // Captions are centred at x -280 and controls at x 120. A caption 260 wide ends at -150 and a
    // list 520 wide begins at -140, which leaves a gap of 10; widening either one makes them
    // overlap.
    json children = json::array({
        Node("Background", {Stretch(), Image(0, {0.07, 0.09, 0.15, 1})}),
        Node("Title", {Centered({800, 90}, {0, 520}), TextComponent(0, "调试启动设置", 44, "MiddleCenter")}),
        Caption("资源库", {-280, 400}), DropdownNode("ResDBSelect", 10, {120, 400}),
        Caption("服务器", {-280, 250}), DropdownNode("ServerSelect", 40, {120, 250}),
        Caption("账号", {-280, 100}), input,
        Caption("直接登录", {-280, -50}), ToggleNode("DirectLoginToggle", 70, {120, -50}),
        Caption("AB服务器B", {-280, -180}), ToggleNode("ABServerToggle", 80, {120, -180}),
        launch,
    });
    // The field names must match those UIDebugSetting::Fields visits, and the refs must match the
    // base ids given to the controls above.
    return Node("UIDebugSetting",
                {Stretch(),
                 {{"type", "UIDebugSetting"},
                  {"id", 2},
                  {"fields",
                   {{"resDBSelect", {{"ref", 10}}},
                    {"serverSelect", {{"ref", 40}}},
                    {"nameInput", {{"ref", 30}}},
                    {"directLoginToggle", {{"ref", 70}}},
                    {"abServerToggle", {{"ref", 80}}}}}}},
                children);
}

void UIDebugSettingTemplate::Register() { Engine::BuiltinResources::RegisterDocument("UIDebugSetting", Template()); }

namespace {
// The comma operator drops Register's void result and yields true, so that the call can initialise
// a constant.
const bool g_Registered = (UIDebugSettingTemplate::Register(), true);
}  // namespace

}  // namespace QXGame
