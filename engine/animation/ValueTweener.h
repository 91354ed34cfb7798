#pragma once
// The value variant of the tween base: value = from + (to - from) × eased factor,
// stored as the current value before OnValueUpdate sees it.
#include "engine/animation/Tweener.h"

namespace Engine {

class ValueTweener : public Tweener {
    QX_OBJECT("ValueTweener")
public:
    float from = 0;
    float to = 1;

    float GetCurrentValue() const { return m_Value; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnUpdate(float factor, bool isFinished) override {
        m_Value = from + (to - from) * factor;
        OnValueUpdate(m_Value, isFinished);
    }
    virtual void OnValueUpdate(float value, bool isFinished) = 0;

    float m_Value = 0;
};

}  // namespace Engine
