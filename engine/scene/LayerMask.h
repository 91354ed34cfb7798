#pragma once
// The layer table: 32 named layers. The built-in ones come first; the project's own
// layers follow from index 8, and the host may rename any user layer.
#include <string>

namespace Engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name);
    // Names a user layer (index 8 and above); false for built-in or out-of-range indexes.
    static bool SetLayerName(int layer, const std::string& name);
};

}  // namespace Engine
