#pragma once
// A content size fitter that also sizes a related rectangle: the fitted size plus
// exSize, kept within sizeLimit (x the lower, y the upper bound; 0 means none).
#include "engine/core/FieldVisitor.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/UIBehaviour.h"

namespace QXGame {

class ContentSizeFitterEx : public Engine::UIBehaviour, public Engine::ILayoutSelfController {
    QX_OBJECT("ContentSizeFitterEx")
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    bool hasRelativeRect = false;
    Engine::Ref<Engine::RectTransform> relativeRect;

    Engine::Vector2 exSize() const { return m_exSize; }
    void exSize(Engine::Vector2 v);
    Engine::Vector2 sizeLimit() const { return m_SizeLimit; }
    void sizeLimit(Engine::Vector2 v);
    FitMode horizontalFit() const { return m_HorizontalFit; }
    void horizontalFit(FitMode m);
    FitMode verticalFit() const { return m_VerticalFit; }
    void verticalFit(FitMode m);
    const Engine::DrivenRectTransformTracker& Tracker() const { return m_Tracker; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // Waits one frame, then fits along the axis (0 horizontal, 1 vertical).
    Engine::Routine DelayedHandleSelfFittingAlongAxis(int asix);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();
    Engine::RectTransform* OwnRect();

    Engine::Vector2 m_exSize;
    Engine::Vector2 m_SizeLimit;
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    Engine::Ref<Engine::RectTransform> m_Rect;
    Engine::DrivenRectTransformTracker m_Tracker;
};

}  // namespace QXGame

QX_ENUM_NAME(QXGame::ContentSizeFitterEx::FitMode, "ContentSizeFitterEx.FitMode")
