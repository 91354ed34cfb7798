// A code module as the downloaded game code would ship one: a component type and a
// package method, registered as the module opens and in its entry point.
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ScriptComponent.h"

namespace SpinnerModule {

class Spinner : public Engine::ScriptComponent {
    QX_OBJECT("SpinnerModule.Spinner")
public:
    int turns = 3;
    void Fields(Engine::FieldVisitor& v) override {
        ScriptComponent::Fields(v);
        v.Field("turns", turns);
    }

protected:
    void Awake() override { Engine::Debug::Log("Spinner awake with " + std::to_string(turns) + " turns"); }
};
QX_REGISTER_TYPE(Spinner, Engine::ScriptComponent)

}  // namespace SpinnerModule

extern "C" void QxCodeModuleMain() {
    Engine::TypeRegistry::Get().RegisterMethod("SpinnerModule.Api", "Version", [](const Engine::MethodArgs&) { return nlohmann::json(7); }, 0);
    Engine::Debug::Log("SpinnerModule entry point ran");
}
