#pragma once
// The fast road through a manifest record. Nearly every record of a real manifest is
// plain: ASCII texts, short lengths, a safe relative name. Those are checked a word
// at a time in one pass; anything else is left to AssetBundleLoader::ReadRecord,
// which accepts or rejects it (with its message). So this road only ever accepts
// what the checked reader accepts, and yields the same views.
#include "framework/resource/AssetBundleLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace QXGame::Resource {

// Reads the record at `pos` into `record`, with the name's NameHash, and moves `pos`
// past it when the record is plain; otherwise returns false, with `pos` unchanged and
// the outputs partly written.
bool ReadPlainRecord(std::string_view bytes, size_t& pos, AssetBundleLoader::RecordViews& record, uint64_t& nameHash);

}  // namespace QXGame::Resource
