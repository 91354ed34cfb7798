#include "framework/resource/ABEncrypt.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace QXGame::Resource {

namespace fs = std::filesystem;

namespace {
bool EndsWithBundle(const std::string& path) {
    static const std::string ext = ".bundle";
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

// Files of a folder before those of its subfolders, names sorted, so a seeded build
// draws its headers in the same order on every machine.
void ScanFiles(const fs::path& dir, std::vector<fs::path>& out) {
    std::vector<fs::path> files, dirs;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.is_directory()) dirs.push_back(e.path());
        else files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    out.insert(out.end(), files.begin(), files.end());
    for (auto& d : dirs) ScanFiles(d, out);
}

std::string Slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}
}  // namespace

Engine::Ref<Engine::AssetBundle> ABEncrypt::LoadAssetBundle(const std::string& filePath, int offset) {
    if (EndsWithBundle(filePath)) return Engine::AssetBundle::LoadFromFile(filePath, 0, static_cast<uint64_t>(std::max(0, offset)));
    return Engine::AssetBundle::LoadFromFile(filePath);
}

std::shared_ptr<Engine::AssetBundleCreateRequest> ABEncrypt::LoadAssetBundleAsync(const std::string& filePath, int offset) {
    if (EndsWithBundle(filePath)) return Engine::AssetBundle::LoadFromFileAsync(filePath, 0, static_cast<uint64_t>(std::max(0, offset)));
    return Engine::AssetBundle::LoadFromFileAsync(filePath);
}

void ABEncrypt::FillRandomHead(std::vector<uint8_t>& sourceData, int offset) {
    if (offset <= 0 || sourceData.empty()) return;
    const int total = static_cast<int>(sourceData.size());
    int a = Engine::Random::Range(offset, total - offset);
    for (int i = 0; i < offset; ++i) {
        // Wrap before reading too: for a file shorter than the header the draw is the buffer's end.
        if (a >= total) a = 0;
        sourceData[static_cast<size_t>(i)] = sourceData[static_cast<size_t>(a)];
        ++a;
    }
}

bool ABEncrypt::EncryptFile(const std::string& filePath, const std::string& toPath, int offset) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("文件加密失败，读取文件失败：" + filePath);
        return false;
    }
    std::ofstream out(toPath, std::ios::binary | std::ios::trunc);
    in.seekg(0, std::ios::end);
    auto length = static_cast<std::streamoff>(in.tellg());
    in.seekg(0, std::ios::beg);
    const size_t head = static_cast<size_t>(std::max(0, offset));
    std::vector<uint8_t> buffer(head + static_cast<size_t>(std::max<std::streamoff>(0, length)));
    in.read(reinterpret_cast<char*>(buffer.data() + head), length);
    if (length < 0 || in.gcount() != length) {
        Engine::Debug::LogError("文件加密失败，读取文件失败：" + filePath);
        return false;
    }
    FillRandomHead(buffer, offset);
    out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    out.close();
    if (!out) {
        Engine::Debug::LogError("文件加密失败，写入文件失败：" + toPath);
        return false;
    }
    return true;
}

std::vector<fs::path> ABEncrypt::ScanOrder(const std::string& abDir) {
    std::vector<fs::path> files;
    ScanFiles(abDir, files);
    return files;
}

void ABEncrypt::Encrypt(std::string abDir, int offset) {
    abDir = Slashes(std::move(abDir));
    const std::string outDir = abDir + "_encrypted";
    for (auto& f : ScanOrder(abDir)) {
        std::string source = Slashes(f.string());
        // Only the leading folder is replaced: a file may share the folder's name.
        std::string target = source.compare(0, abDir.size(), abDir) == 0 ? outDir + source.substr(abDir.size()) : source;
        fs::create_directories(fs::path(target).parent_path());
        if (EndsWithBundle(source)) EncryptFile(source, target, offset);
        else fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    }
}

}  // namespace QXGame::Resource
