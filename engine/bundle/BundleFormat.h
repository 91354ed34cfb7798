#pragma once
// The engine's bundle file, little-endian throughout:
//   header (32 bytes): "QXAB", u32 version, u32 entry count, u32 table size,
//                      u64 data size, u32 flags (0), u32 reserved (0)
//   table of contents, per entry: u8 type, u8 flags (bit 0: zstd), u16 name length,
//                      name (UTF-8), i32 parent entry (-1: a main asset; else the main
//                      asset this sub-asset belongs to), u64 data offset, u64 stored size,
//                      u64 size
//   data: the entry payloads, offsets relative to the end of the table
// A bundle may start at a byte offset inside its file (a scrambled header before it);
// bytes after the data are not read. There is no checksum.
#include <cstddef>
#include <cstdint>

namespace Engine::BundleFormat {

inline constexpr char kMagic[4] = {'Q', 'X', 'A', 'B'};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = 32;
inline constexpr size_t kMinTocEntrySize = 1 + 1 + 2 + 4 + 8 + 8 + 8;
inline constexpr uint8_t kFlagZstd = 1;
// No single entry decodes to more than this.
inline constexpr uint64_t kMaxEntrySize = 1ull << 31;

}  // namespace Engine::BundleFormat
