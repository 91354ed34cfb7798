#pragma once
// Bundle files whose names end in ".bundle" carry a header of `offset` bytes copied
// from their own content; loading skips it. The build side writes such files.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {

class ABEncrypt {
public:
    ABEncrypt() = delete;

    static Engine::Ref<Engine::AssetBundle> LoadAssetBundle(const std::string& filePath, int offset);
    static std::shared_ptr<Engine::AssetBundleCreateRequest> LoadAssetBundleAsync(const std::string& filePath, int offset);

    // Writes filePath with a scrambled header to toPath; false, with an error logged and
    // toPath left empty, when the source can not be read whole.
    static bool EncryptFile(const std::string& filePath, const std::string& toPath, int offset);
    // Copies every file under abDir to abDir + "_encrypted", scrambling ".bundle" files.
    static void Encrypt(std::string abDir, int offset);
    // The files under abDir in the order Encrypt takes them, which is the order a seeded
    // build draws their headers in: a folder's files (names sorted) before its subfolders.
    static std::vector<std::filesystem::path> ScanOrder(const std::string& abDir);
    // sourceData holds `offset` free bytes, then the file: fills them with `offset`
    // consecutive bytes of the whole buffer from a random start in [offset, length - offset).
    static void FillRandomHead(std::vector<uint8_t>& sourceData, int offset);
};

}  // namespace QXGame::Resource
