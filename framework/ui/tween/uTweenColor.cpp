/*
 * Blends between two colours and writes the result to the collected renderers. Awake fills the
 * lists through GetTweenList; OnUpdate, SetColorValue and the two SetCurrentValue methods end in
 * ApplyColor, which collects again if the list is empty. Begin sets up a tween from code.
 */
#include "framework/ui/tween/uTweenColor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenColor, Engine::Tweener)

void uTweenColor::Fields(Engine::FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("colorType", colorType);
    v.Field("from", from);
    v.Field("to", to);
    v.Field("includeChilds", includeChilds);
}

Engine::Transform& uTweenColor::OwnTransform() {
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    return *mTransform;
}

void uTweenColor::GetTweenList() {
    // Mesh renderers have no list here: a colour tween of that kind colours nothing.
    TweenTargetLists{&spList, &gaList, &textMeshList, nullptr}.Collect(OwnTransform(), colorType, includeChilds);
}

void uTweenColor::Awake() {
    GetTweenList();
    Tweener::Awake();
}

void uTweenColor::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    // With alpha going from 1 to 0, a factor of 0.25 gives alpha 0.75.
    ApplyColor(Engine::Color::Lerp(from, to, factor));
}

void uTweenColor::ApplyColor(Engine::Color c) {
    // Returns before mColor is set, so GetColorValue keeps its old colour for this kind. For the
    // other kinds mColor is set even if no renderer was found.
    if (colorType == TweenTarget::MeshRenderer) return;
    if (TweenTargetLists{&spList, &gaList, &textMeshList, nullptr}.IsEmpty(colorType)) GetTweenList();
    switch (colorType) {
        case TweenTarget::SpriteRenderer:
            for (auto& r : spList)
                if (r) r->SetColor(c);
            break;
        case TweenTarget::Graphic:
            for (auto& g : gaList)
                if (g) g->SetColor(c);
            break;
        case TweenTarget::TextMesh:
            for (auto& t : textMeshList)
                if (t) t->SetColor(c);
            break;
        case TweenTarget::MeshRenderer:
            break;
    }
    mColor = c;
}

// Starts a tween on go. With a duration of zero or less there is nothing to play: the end colour
// is sampled at once and the tween is disabled. The colours are set before that sample because it
// uses them.
Engine::Ref<uTweenColor> uTweenColor::Begin(Engine::GameObject& go, float duration, float delay, Engine::Color from, Engine::Color to) {
    Engine::Ref<uTweenColor> tween = Tweener::Begin<uTweenColor>(go, duration);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace QXGame
