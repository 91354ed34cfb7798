#pragma once
// Blends the colour (alpha included) of the renderers of one kind on its object, or
// on its whole subtree with includeChilds, from `from` to `to`. Mesh renderers are
// not coloured.
#include "engine/animation/Tweener.h"
#include "framework/ui/tween/TweenTarget.h"

#include <vector>

namespace QXGame {

class uTweenColor : public Engine::Tweener {
    QX_OBJECT("uTweenColor")
public:
    Engine::Ref<Engine::Transform> mTransform;
    TweenTarget colorType = TweenTarget::Graphic;
    Engine::Color from = Engine::Color::white();
    Engine::Color to = Engine::Color::white();
    bool includeChilds = false;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spList;
    std::vector<Engine::Ref<Engine::Graphic>> gaList;
    std::vector<Engine::Ref<Engine::TextMesh>> textMeshList;
    Engine::Color mColor = Engine::Color::white();

    Engine::Color GetColorValue() const { return mColor; }
    void SetColorValue(Engine::Color c) { ApplyColor(c); }
    void GetTweenList();

    static Engine::Ref<uTweenColor> Begin(Engine::GameObject& go, float duration, float delay, Engine::Color from, Engine::Color to);

    void SetCurrentValueToStart() override { ApplyColor(from); }
    void SetCurrentValueToEnd() override { ApplyColor(to); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnUpdate(float factor, bool isFinished) override;

private:
    void ApplyColor(Engine::Color c);
    Engine::Transform& OwnTransform();
};

}  // namespace QXGame
