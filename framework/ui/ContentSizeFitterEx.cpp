/*
 * Sizes a rectangle to its minimum or preferred layout size and passes the result on to a second
 * rectangle. The setters, enabling and size changes only mark the layout for rebuild; the sizing
 * itself happens in the two SetLayout methods, one axis each, through HandleSelfFittingAlongAxis.
 * Both axes share the tracker that records which properties this component drives.
 */
#include "framework/ui/ContentSizeFitterEx.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace QXGame {

QX_REGISTER_TYPE(ContentSizeFitterEx, Engine::UIBehaviour)

namespace {
// The global instance registers the names during static initialisation. The numbers must stay
// equal to the values of FitMode.
struct FitModeNames {
    FitModeNames() {
        Engine::TypeRegistry::Get().RegisterEnum("ContentSizeFitterEx.FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    }
} g_FitModeNames;
}  // namespace

Engine::RectTransform* ContentSizeFitterEx::OwnRect() {
    // Looked up on first use and remembered; the result can be null, which
    // HandleSelfFittingAlongAxis checks.
    if (!m_Rect) m_Rect = Engine::Ref<Engine::RectTransform>(GetRectTransform());
    return m_Rect.Get();
}

void ContentSizeFitterEx::exSize(Engine::Vector2 v) {
    // Unlike the two fit setters, exSize and sizeLimit ask for a rebuild even when the value is
    // unchanged.
    m_exSize = v;
    SetDirty();
}
void ContentSizeFitterEx::sizeLimit(Engine::Vector2 v) {
    m_SizeLimit = v;
    SetDirty();
}
void ContentSizeFitterEx::horizontalFit(FitMode m) {
    if (m_HorizontalFit == m) return;
    m_HorizontalFit = m;
    SetDirty();
}
void ContentSizeFitterEx::verticalFit(FitMode m) {
    if (m_VerticalFit == m) return;
    m_VerticalFit = m;
    SetDirty();
}

void ContentSizeFitterEx::HandleSelfFittingAlongAxis(int axis) {
    Engine::RectTransform* rect = OwnRect();
    if (!rect) return;
    FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // An unconstrained axis drives nothing and returns early, so the related rectangle keeps its
    // size on that axis too.
    if (fit == FitMode::Unconstrained) {
        m_Tracker.Add(this, rect, Engine::DrivenTransformProperties::None);
        return;
    }
    m_Tracker.Add(this, rect, axis == 0 ? Engine::DrivenTransformProperties::SizeDeltaX : Engine::DrivenTransformProperties::SizeDeltaY);
    float size = fit == FitMode::MinSize ? Engine::LayoutUtility::GetMinSize(rect, axis) : Engine::LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
    if (!hasRelativeRect || !relativeRect) return;
    // A fitted 120 with an extra of 30 gives 150, and an upper limit of 140 cuts it to 140. The
    // lower limit is applied last, so it wins if the two conflict.
    float s = size + (axis == 0 ? m_exSize.x : m_exSize.y);
    // The limits are of the related size whatever the axis: x the lower bound, y the upper.
    if (m_SizeLimit.y > 0) s = std::min(s, m_SizeLimit.y);
    if (m_SizeLimit.x > 0) s = std::max(s, m_SizeLimit.x);
    relativeRect->SetSizeWithCurrentAnchors(axis, s);
}

void ContentSizeFitterEx::SetLayoutHorizontal() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitterEx::SetLayoutVertical() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(1);
}

Engine::Routine ContentSizeFitterEx::DelayedHandleSelfFittingAlongAxis(int asix) {
    co_yield nullptr;
    HandleSelfFittingAlongAxis(asix);
}

void ContentSizeFitterEx::SetDirty() {
    // Changes made while inactive are not marked here; OnEnable marks the layout and so picks them
    // up.
    if (!IsActive()) return;
    Engine::LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

void ContentSizeFitterEx::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitterEx::OnDisable() {
    UIBehaviour::OnDisable();
    m_Tracker.Clear();
    // Marks the layout directly because the IsActive check in SetDirty could drop the request
    // while the component is being disabled.
    Engine::LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

void ContentSizeFitterEx::Fields(Engine::FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("hasRelativeRect", hasRelativeRect);
    v.Field("m_exSize", m_exSize);
    v.Field("m_SizeLimit", m_SizeLimit);
    v.Field("relativeRect", relativeRect);
    v.Field("m_HorizontalFit", m_HorizontalFit);
    v.Field("m_VerticalFit", m_VerticalFit);
}

}  // namespace QXGame
