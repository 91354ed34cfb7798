#pragma once
// The component of the smoke scene: reports its lifecycle, runs routines with each
// kind of wait, instantiates a template and asks to quit when it is done.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

#include <string>

namespace QXSmoke {

class SmokeProbe : public Engine::ScriptComponent {
    QX_OBJECT("SmokeProbe")
public:
    std::string label = "probe";
    float blinkSeconds = 0.25f;
    int blinks = 3;
    Engine::Ref<Engine::GameObject> bulletTemplate;
    void Fields(Engine::FieldVisitor& v) override;

    int Updates() const { return m_Updates; }
    int FixedUpdates() const { return m_FixedUpdates; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override { ++m_FixedUpdates; }
    void Update() override { ++m_Updates; }
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine Blink();
    Engine::Routine Phases();
    Engine::Routine Fire();
    void Report(const std::string& what) const;
    int m_Updates = 0;
    int m_FixedUpdates = 0;
};

}  // namespace QXSmoke
