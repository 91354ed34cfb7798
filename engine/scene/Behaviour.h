#pragma once
// Behaviour: a component with an enabled flag.
#include "engine/scene/Component.h"

namespace Engine {

class Behaviour : public Component {
    QX_OBJECT("Behaviour")
public:
    bool IsEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsActiveAndEnabled() const;
    void Fields(FieldVisitor& v) override;

protected:
    bool m_Enabled = true;
};

}  // namespace Engine
