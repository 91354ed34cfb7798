/*
 * Prepares the canvas once, in Awake, in a fixed order. SetupScaler sets the scaling rule,
 * CanvasHeight applies that rule to the pixel size, and the result yields m_AdaptHeight.
 * CreateSafeArea then places the safe-area template and lowers its top edge by that amount.
 */
#include "framework/ui/UIRootController.h"

#include "engine/core/Debug.h"
#include "engine/platform/Device.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "framework/ui/LauncherScreenAdaptation.h"

namespace QXGame {

QX_REGISTER_TYPE(UIRootController, Engine::ScriptComponent)

namespace {
constexpr float kDesignWidth = 1000;
constexpr float kDesignHeight = 2000;
constexpr float kDesignAspect = kDesignWidth / kDesignHeight;
}  // namespace

void UIRootController::Awake() {
    MonoSingleton::Awake();
    if (Instance() != this) return;  // a second root stays inert
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(&GetGameObject()));
    SetupScaler();
    // Needs SetupScaler first, because CanvasHeight asks the scaler for its factor.
    m_AdaptHeight = LauncherScreenAdaptation::ForCanvasHeight(CanvasHeight());
    CreateSafeArea();
}

void UIRootController::SetupScaler() {
    if (!canvasScaler) {
        Engine::Debug::LogError("UIRootController: canvasScaler is not set");
        return;
    }
    // Without a UI camera the screen itself is what the camera would show.
    float aspect = uiCamera ? uiCamera->GetAspect()
                            : static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(1, Engine::Screen::Height()));
    canvasScaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    canvasScaler->SetReferenceResolution({kDesignWidth, kDesignHeight});
    canvasScaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Screens wider than the design match its height, others its width, so the whole design area
    // stays visible. 1200 x 2000 has aspect 0.6 and matches height; 1080 x 2400 has 0.45 and
    // matches width.
    canvasScaler->SetMatchWidthOrHeight(aspect > kDesignAspect ? 1.0f : 0.0f);
}

// Height in canvas units, or 0 without a canvas, a scaler or a positive factor. A 2400 pixel
// height at factor 1.08 gives about 2222.
float UIRootController::CanvasHeight() const {
    // From the scaler's rule rather than the canvas rectangle, which follows the scaler only once it is enabled.
    if (!canvas || !canvasScaler) return 0;
    Engine::Rect px = canvas->PixelRect();
    float factor = canvasScaler->ComputeScaleFactor({px.width, px.height}, Engine::Screen::Dpi());
    return factor > 0 ? px.height / factor : 0;
}

void UIRootController::CreateSafeArea() {
    auto safeArea = Engine::BuiltinResources::Load<Engine::GameObject>("SafeArea");
    if (!safeArea) {
        Engine::Debug::LogError("UIRootController: the built-in template \"SafeArea\" is missing");
        return;
    }
    // Without a canvas the safe area hangs under the controller itself.
    Engine::Transform* parent = canvas ? &canvas->GetTransform() : &GetTransform();
    auto instance = Engine::Instantiate(safeArea, parent, false);
    if (!instance) return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&instance->GetTransform());
    if (!rect) {
        Engine::Debug::LogError("UIRootController: the template \"SafeArea\" is not a rectangle");
        return;
    }
    // Set only once the instance proves to be a rectangle; after an earlier return UIRoot() stays
    // null.
    m_UIRoot = Engine::Ref<Engine::RectTransform>(rect);
    Engine::Vector2 offsetMax = rect->GetOffsetMax();
    // Negative y moves the top edge down: a band of 80 gives -80. The template's right edge is
    // kept.
    rect->SetOffsetMax({offsetMax.x, -m_AdaptHeight});
}

void UIRootController::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("canvas", canvas);
    v.Field("eventSystem", eventSystem);
    v.Field("canvasScaler", canvasScaler);
    v.Field("uiCamera", uiCamera);
}

}  // namespace QXGame
