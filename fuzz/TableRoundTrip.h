#pragma once
// Shared oracle of the binary-table fuzz targets: whatever a reader accepts must
// write back to bytes that read and write again to the very same bytes.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"

#include <sstream>
#include <string>

namespace QXFuzz {

template <class Table>
std::string Write(Table& table) {
    std::ostringstream out;
    QXGame::Resource::BinaryWriter writer(out);
    table.Serialize(writer);
    writer.Flush();
    return out.str();
}

template <class Table, class Make>
void CheckRoundTrip(const std::string& input, Make make) {
    auto first = make();
    QXGame::Resource::BinaryReader reader(input);
    if (!first.Deserialize(reader)) return;
    std::string once = Write(first);
    auto second = make();
    QXGame::Resource::BinaryReader again(once);
    if (!second.Deserialize(again)) __builtin_trap();
    if (Write(second) != once) __builtin_trap();
}

}  // namespace QXFuzz
