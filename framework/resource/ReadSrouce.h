#pragma once
// Where a bundle is read from: the package or the patch folder.
#include <cstdint>

namespace QXGame::Resource {

enum class ReadSrouce : int32_t { StreamAssets = 0, PersistentData = 1 };

}  // namespace QXGame::Resource
