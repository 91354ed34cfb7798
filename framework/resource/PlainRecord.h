#pragma once
// The fast road through a manifest record. Nearly every record of a real manifest is
// plain: ASCII texts, a name under 16384 bytes, an MD5 and a hash under 128, a safe
// relative name. Those are checked sixteen bytes at a time in one pass; anything else
// is left to AssetBundleLoader::ReadRecord, which accepts or rejects it (with its
// message). So this road only ever accepts what the checked reader accepts, and
// yields the same views.
#include "framework/resource/AssetBundleLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace QXGame::Resource {

// Reads plain records from `pos` into `records`, with their names' NameHash in
// `nameHashes`, until `max` are read or the next one is not plain; moves `pos` past
// the records read and returns how many. The entry after the last one read may be
// partly written.
int ReadPlainRecords(std::string_view bytes, size_t& pos, AssetBundleLoader::RecordViews* records, uint64_t* nameHashes, int max);

}  // namespace QXGame::Resource
