#pragma once
// An object's serialised fields recorded in visiting order, to be played back into
// another object of the same type: a copy without a document in between. References
// are mapped on the way back, so a copied tree points at its own objects.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class FieldTape {
public:
    using MapReference = std::function<Ref<Object>(const Ref<Object>&)>;

    // Records `from`'s fields, leaving out the top-level fields named in `skip`.
    void Record(Object& from, const std::vector<std::string>& skip = {});
    // Writes the recorded values into `to`, references through `map`. False when `to`
    // visits its fields differently from the recorded object.
    bool Play(Object& to, const MapReference& map) const;

    using Entry = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3, Vector4, Color,
                               Rect, Ref<Object>, size_t>;

private:
    class Recorder;
    class Player;
    std::vector<Entry> m_Entries;
};

}  // namespace Engine
