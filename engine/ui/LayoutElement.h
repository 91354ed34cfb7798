/*
 * Stores one number per layout property and hands it out unchanged through the layout interfaces.
 * Each setter stores its value and then asks for a rebuild, which SetDirty passes on only while
 * the component is active.
 */
#pragma once
// LayoutElement: sizes set by hand for a rectangle, overriding what its graphics
// report (priority 1 beats their 0). Negative values mean "no opinion".
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    QX_OBJECT("LayoutElement")
public:
    bool IgnoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool v) { m_IgnoreLayout = v; SetDirty(); }
    void SetMinWidth(float v) { m_MinWidth = v; SetDirty(); }
    void SetMinHeight(float v) { m_MinHeight = v; SetDirty(); }
    void SetPreferredWidth(float v) { m_PreferredWidth = v; SetDirty(); }
    void SetPreferredHeight(float v) { m_PreferredHeight = v; SetDirty(); }
    void SetFlexibleWidth(float v) { m_FlexibleWidth = v; SetDirty(); }
    void SetFlexibleHeight(float v) { m_FlexibleHeight = v; SetDirty(); }
    void SetLayoutPriority(int v) { m_LayoutPriority = v; SetDirty(); }

    // Nothing to measure: the getters below return stored values, so both passes are empty.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return m_MinWidth; }
    float PreferredWidth() const override { return m_PreferredWidth; }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    float MinHeight() const override { return m_MinHeight; }
    float PreferredHeight() const override { return m_PreferredHeight; }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    int LayoutPriority() const override { return m_LayoutPriority; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A new parent can mean a different layout group above, so the layout is requested again from
    // the new position.
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void SetDirty();
    bool m_IgnoreLayout = false;
    // Each property is skipped on its own while negative. Setting only the preferred width to 120
    // leaves the minimum and flexible widths to other elements on the object.
    float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1, m_FlexibleWidth = -1, m_FlexibleHeight = -1;
    int m_LayoutPriority = 1;
};

}  // namespace Engine
