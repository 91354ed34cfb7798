/*
 * Finds the launcher among the live objects by its type name, reads one float from it through the
 * field visitor, and converts it to a canvas's units. ForObject finds the root canvas and passes
 * its height to ForCanvasHeight, which scales the result of Get. Get remembers the launcher
 * between calls through a weak reference.
 */
#include "framework/ui/LauncherScreenAdaptation.h"

#include "engine/core/FieldSkipper.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <cstring>
#include <memory>

namespace QXGame {

namespace {
// Picks one float field out of an object's serialised fields.
class FloatFieldReader final : public Engine::FieldSkipper {
public:
    // Keeps the pointer, not a copy, so the string must outlive the reader; ReadField passes a
    // literal.
    explicit FloatFieldReader(const char* wanted) : m_Wanted(wanted) {}
    bool found = false;
    float value = 0;

    void Value(const char* name, float& v) override {
        // The first field with the wanted name wins; later ones are ignored.
        if (!found && std::strcmp(name, m_Wanted) == 0) {
            found = true;
            value = v;
        }
    }
    void Value(const char* name, double& v) override {
        if (!found && std::strcmp(name, m_Wanted) == 0) {
            found = true;
            value = static_cast<float>(v);
        }
    }

private:
    const char* m_Wanted;
};
}  // namespace

namespace {
bool IsLauncher(const Engine::Object& object) {
    // Used both for new candidates and to check the remembered launcher again, since an object can
    // be destroyed while something still holds its memory.
    if (object.IsDestroyed() || object.TypeName() != "GameLauncher") return false;
    auto* component = dynamic_cast<const Engine::Component*>(&object);
    return component && component->HasGameObject() && !component->GetGameObject().IsTemplate();
}

float ReadField(Engine::Object& launcher) {
    FloatFieldReader reader("screenAdaptation");
    launcher.Fields(reader);
    // Stays 0 if the launcher visits no float or double field of that name.
    return reader.value;
}
}  // namespace

float LauncherScreenAdaptation::Get() {
    // The launcher is a process-wide singleton: remember it rather than scan every object each time.
    static std::weak_ptr<Engine::Object> cached;
    // The weak reference does not keep the launcher alive; once it is gone or destroyed, the scan
    // below looks for another.
    if (auto launcher = cached.lock(); launcher && IsLauncher(*launcher)) return ReadField(*launcher);
    for (auto& object : Engine::Object::AllLiveObjects()) {
        if (!IsLauncher(*object)) continue;
        cached = object;
        return ReadField(*object);
    }
    return 0;
}

float LauncherScreenAdaptation::ForCanvasHeight(float canvasHeight) {
    float band = Get();
    // A band of 80 on a canvas 2400 high becomes 96.
    return canvasHeight > 0 ? band * canvasHeight / kDesignHeight : band;
}

float LauncherScreenAdaptation::ForObject(const Engine::Transform& t) {
    auto canvas = t.GetGameObject().GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
    auto* rect = root ? dynamic_cast<Engine::RectTransform*>(&root->GetTransform()) : nullptr;
    // Without a canvas the height is 0, so the band comes back unscaled.
    return ForCanvasHeight(rect ? rect->GetRect().height : 0);
}

}  // namespace QXGame
