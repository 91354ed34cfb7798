/*
 * Registers the value tween by hand with a null third entry, and visits the two end values after
 * the base tween's own fields.
 */
#include "engine/animation/ValueTweener.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
struct ValueTweenerRegistration {
    ValueTweenerRegistration() { TypeRegistry::Get().Register({ValueTweener::StaticTypeName, Tweener::StaticTypeName, nullptr}); }
} g_ValueTweenerRegistration;
}  // namespace

void ValueTweener::Fields(FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("from", from);
    v.Field("to", to);
}

}  // namespace Engine
