#pragma once
// One bundle of the master manifest: its record (name, size, MD5, hash) and where it
// is read from.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/ReadSrouce.h"

#include <cstdint>
#include <string>

namespace QXGame::Resource {

class AssetBundleLoader {
public:
    AssetBundleLoader() = default;
    AssetBundleLoader(std::string name, int64_t size, std::string md5, std::string hash)
        : Name(std::move(name)), Size(size), MD5(std::move(md5)), Hash(std::move(hash)) {}

    // The record in file order: Name, Size, MD5, Hash. A name that is absolute or holds
    // "..", a backslash or NUL throws, so the file counts as unreadable.
    void Deserialize(BinaryReader& reader);
    void Serialize(BinaryWriter& writer) const;

    // Name with every ".bundle" replaced by "_" + Hash + ".bundle".
    std::string NameWithHash() const;
    ReadSrouce ReadSource() const { return m_ReadSource; }
    void SetReadSource(ReadSrouce source) { m_ReadSource = source; }

    std::string Name;
    int64_t Size = 0;
    std::string MD5;
    std::string Hash;

private:
    ReadSrouce m_ReadSource = ReadSrouce::StreamAssets;
};

// Every ".bundle" of `name` replaced by "_" + hash + ".bundle".
std::string InsertBundleHash(const std::string& name, const std::string& hash);

}  // namespace QXGame::Resource
