#pragma once
// Fades the renderers of one kind on its object, or on its whole subtree with
// includeChilds: each keeps its red, green and blue and takes the tweened alpha.
#include "engine/animation/ValueTweener.h"
#include "framework/ui/tween/TweenTarget.h"

#include <vector>

namespace QXGame {

class uTweenAlpha : public Engine::ValueTweener {
    QX_OBJECT("uTweenAlpha")
public:
    Engine::Ref<Engine::Transform> mTransform;
    TweenTarget alphaType = TweenTarget::Graphic;
    bool includeChilds = false;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spList;
    std::vector<Engine::Ref<Engine::Graphic>> gaList;
    std::vector<Engine::Ref<Engine::TextMesh>> textMeshList;
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRendererList;
    float mAlpha = 0;

    float GetAlpha() const { return mAlpha; }
    void SetAlpha(float a) { ApplyAlpha(a); }
    // Refills the target lists from the own object (and its subtree with includeChilds).
    void GetTweenList();

    void SetCurrentValueToStart() override { ApplyAlpha(from); }
    void SetCurrentValueToEnd() override { ApplyAlpha(to); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnValueUpdate(float value, bool isFinished) override;

private:
    void ApplyAlpha(float a);
    Engine::Transform& OwnTransform();
};

}  // namespace QXGame
