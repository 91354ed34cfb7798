/*
 * Shortens a demangled type name to the part after its last "::", so "A::B::C" gives "C".
 */
#include "framework/resource/AssetResult.h"

#include "framework/common/DynamicDelegate.h"

namespace QXGame::Resource::detail {

std::string DemangledTypeName(const std::type_info& type) {
    std::string full = DynamicDelegate::DemangledName(type.name());
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace QXGame::Resource::detail
