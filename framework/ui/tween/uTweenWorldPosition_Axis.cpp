/*
 * Turns the single float of a ValueTweener into a world position change. OnValueUpdate reads the
 * whole position, replaces one component and writes it back through the Transform that Own caches.
 */
#include "framework/ui/tween/uTweenWorldPosition_Axis.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenWorldPosition_Axis, Engine::ValueTweener)

void uTweenWorldPosition_Axis::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("axis", axis);
}

Engine::Transform& uTweenWorldPosition_Axis::Own() {
    // Looked up on first use, then reused.
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    return *mTransform;
}

Engine::Vector3 uTweenWorldPosition_Axis::GetValue() { return Own().GetPosition(); }
void uTweenWorldPosition_Axis::SetValue(Engine::Vector3 position) { Own().SetPosition(position); }

void uTweenWorldPosition_Axis::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    // Read afresh on each update so the other axes keep what else moved them: at (1, 2, 3) with
    // axis x, value 9 gives (9, 2, 3).
    Engine::Vector3 p = GetValue();
    AxisOf(p, axis) = value;
    SetValue(p);
}

}  // namespace QXGame
