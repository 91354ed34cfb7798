/*
 * The stages of a reference's load, where None marks one not in use.
 */
#pragma once
#include <cstdint>

namespace QXGame::Resource {

enum class AssetLoadState : int32_t { None = 0, Inited = 1, AsyncLoading = 2, Error = 3, Completed = 4 };

}  // namespace QXGame::Resource
