#pragma once
// A layout element with an opinion on its preferred size only: no minimum, no flexible
// share, the default priority. Graphics that size themselves to their content use it.
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class PreferredSizeElement : public ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }
};

}  // namespace Engine
