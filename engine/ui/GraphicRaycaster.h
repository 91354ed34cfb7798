#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a screen point, topmost
// (drawn last) first. Graphics of nested canvases count as its own.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine {

class Canvas;

class GraphicRaycaster : public UIBehaviour {
    QX_OBJECT("GraphicRaycaster")
public:
    bool GetIgnoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool v) { m_IgnoreReversedGraphics = v; }
    Camera* EventCamera() const;
    Canvas* OwnCanvas() const;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    static const std::vector<GraphicRaycaster*>& ActiveRaycasters();
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_IgnoreReversedGraphics = true;
};

}  // namespace Engine
