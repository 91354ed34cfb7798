#pragma once
#include <cstdint>

namespace QXGame::Resource {

// Unloading: an unload was asked for while the load runs; the bundle is unloaded on arrival.
enum class BundleLoadState : int32_t { None = 0, AsyncLoading = 1, Unloading = 2, Completed = 3 };

}  // namespace QXGame::Resource
