#include "framework/ui/UIBuiltinTemplates.h"

#include "engine/resources/BuiltinResources.h"

namespace QXGame {

using nlohmann::json;

namespace {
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
                      {"fields", {{"orthographic", true}, {"orthographicSize", 10}, {"nearClipPlane", 0}, {"farClipPlane", 1000}, {"depth", 10}}}}}}};
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components",
                    {Rect({0, 0}, {0, 0}, {1000, 2000}),
                     {{"type", "Canvas"}, {"id", 20}, {"fields", {{"m_RenderMode", "ScreenSpaceCamera"}, {"m_Camera", {{"ref", 10}}}, {"m_PlaneDistance", 100}}}},
                     {{"type", "CanvasScaler"}, {"id", 21}}}}};
    json eventSystem = {{"name", "EventSystem"}, {"components", {{{"type", "Transform"}}, {{"type", "EventSystem"}, {"id", 30}}}}};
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

void UIBuiltinTemplates::Register() {
    Engine::BuiltinResources::RegisterDocument("UIRootController", UIRootControllerTemplate());
    Engine::BuiltinResources::RegisterDocument("SafeArea", SafeAreaTemplate());
}

namespace {
// Registered when the framework library loads, before any scene can ask for them.
const bool g_Registered = (UIBuiltinTemplates::Register(), true);
}  // namespace

}  // namespace QXGame
