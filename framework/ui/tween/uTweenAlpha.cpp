/*
 * Writes the tweened alpha into the collected renderers. Awake fills the target lists through
 * GetTweenList, and OnValueUpdate, SetAlpha and the two SetCurrentValue methods all end in
 * ApplyAlpha. That method refills an empty list before it writes, so it also works ahead of Awake.
 */
#include "framework/ui/tween/uTweenAlpha.h"

#include "engine/assets/Shader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenAlpha, Engine::ValueTweener)

void uTweenAlpha::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("alphaType", alphaType);
    v.Field("includeChilds", includeChilds);
}

Engine::Transform& uTweenAlpha::OwnTransform() {
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    return *mTransform;
}

void uTweenAlpha::GetTweenList() {
    TweenTargetLists{&spList, &gaList, &textMeshList, &meshRendererList}.Collect(OwnTransform(), alphaType, includeChilds);
}

void uTweenAlpha::Awake() {
    GetTweenList();
    ValueTweener::Awake();
}

void uTweenAlpha::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    ApplyAlpha(value);
}

void uTweenAlpha::ApplyAlpha(float a) {
    // Only an empty list is refilled. A changed alphaType is picked up here, since collecting
    // cleared the other lists, but a changed includeChilds or newly added children need a call to
    // GetTweenList. If nothing matches, the walk is repeated on each call.
    if (TweenTargetLists{&spList, &gaList, &textMeshList, &meshRendererList}.IsEmpty(alphaType)) GetTweenList();
    switch (alphaType) {
        case TweenTarget::SpriteRenderer:
            for (auto& r : spList)
                if (r) {
                    Engine::Color c = r->GetColor();
                    c.a = a;
                    r->SetColor(c);
                }
            break;
        case TweenTarget::Graphic:
            for (auto& g : gaList)
                if (g) {
                    Engine::Color c = g->GetColor();
                    c.a = a;
                    g->SetColor(c);
                }
            break;
        case TweenTarget::TextMesh:
            for (auto& t : textMeshList)
                if (t) {
                    Engine::Color c = t->GetColor();
                    c.a = a;
                    t->SetColor(c);
                }
            break;
        case TweenTarget::MeshRenderer: {
            // The property id is looked up once and shared by all instances.
            static const int tintColor = Engine::Shader::PropertyToID("_TintColor");
            for (auto& r : meshRendererList)
                if (r) {
                    Engine::Ref<Engine::Material> m = r->GetMaterial();
                    Engine::Color c = m->GetColor(tintColor);
                    c.a = a;
                    m->SetColor(tintColor, c);
                }
            break;
        }
    }
    // Recorded even when no renderer was found, so GetAlpha returns the last alpha applied, not
    // one read from a renderer.
    mAlpha = a;
}

}  // namespace QXGame
