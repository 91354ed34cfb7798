/*
 * Keeps one process-wide table of layer names behind a mutex and converts between names, indexes
 * and bit masks.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <mutex>

namespace Engine {

namespace {
constexpr int FirstUserLayer = 8;

struct LayerTable {
    std::mutex mutex;
    std::array<std::string, LayerMask::LayerCount> names{
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        // the project's layers
        "UIHide"};
};
LayerTable& Table() {
    static LayerTable* table = new LayerTable;  // never destroyed: a Player kept in a static may outlive it at exit
    return *table;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Slots past the listed names are empty strings, so an empty name would otherwise match an
    // unnamed layer.
    if (name.empty()) return -1;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < LayerCount; ++i)
        if (t.names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    // Returns a copy, since the entry may be renamed once the lock is released.
    return t.names[layer];
}

int LayerMask::GetMask(const std::string& name) {
    int layer = NameToLayer(name);
    // "UI" has index 5, so its mask is 1 << 5 = 32; an unknown name gives 0, a mask with no
    // layers.
    return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < FirstUserLayer || layer >= LayerCount) return false;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    t.names[layer] = name;
    return true;
}

}  // namespace Engine
