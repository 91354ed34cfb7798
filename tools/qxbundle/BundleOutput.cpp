#include "tools/qxbundle/BundleOutput.h"

#include "engine/core/Random.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/ABEncrypt.h"
#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/BundleScrambler.h"
#include "tools/qxbundle/ParallelEach.h"

#include <openssl/evp.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

namespace QXTools {

namespace fs = std::filesystem;
using QXGame::Config::GameConfig;
using QXGame::Resource::ABEncrypt;

namespace {
// The engine's random source is one sequence for the process: bundles packed on several
// threads take turns at seeding it and drawing their header.
std::mutex g_RandomMutex;

bool IsScrambled(const std::string& name) { return name.size() >= 7 && name.compare(name.size() - 7, 7, ".bundle") == 0; }
}  // namespace

BundleOutput::BundleOutput(fs::path out, fs::path server, fs::path package, std::optional<uint32_t> buildSeed,
                           std::function<std::string(const std::string&, const std::string&)> remoteName, unsigned jobs)
    : m_Plain(out / GameConfig::AssetBundleFolder),
      m_Encrypted(out / GameConfig::ABEncryptedFolder),
      m_Server(std::move(server)),
      m_Package(std::move(package)),
      m_BuildSeed(buildSeed),
      m_RemoteName(std::move(remoteName)),
      m_Jobs(jobs) {}

std::string BundleOutput::Md5Hex(const char* data, size_t size) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(data, size, md, &n, EVP_md5(), nullptr) != 1) throw BuildError("MD5 failed");
    static const char* d = "0123456789abcdef";
    std::string s(2 * n, '0');
    for (unsigned int i = 0; i < n; ++i) {
        s[2 * i] = d[md[i] >> 4];
        s[2 * i + 1] = d[md[i] & 15];
    }
    return s;
}

void BundleOutput::EnsureFolder(const fs::path& folder) {
    {
        std::lock_guard<std::mutex> lock(m_FoldersMutex);
        if (m_Folders.count(folder)) return;
    }
    fs::create_directories(folder);
    std::lock_guard<std::mutex> lock(m_FoldersMutex);
    m_Folders.insert(folder);
}

void BundleOutput::WriteFile(const fs::path& p, const char* data, size_t size) {
    fs::create_directories(p.parent_path());
    WriteInFolder(p, data, size);
}

void BundleOutput::WriteInFolder(const fs::path& p, const char* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) throw BuildError("can not write " + p.string());
}

void BundleOutput::Add(const std::string& name, const std::string& bytes) {
    Stored* slot = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_StoredMutex);
        slot = &m_Stored[name];
    }
    Stored& s = *slot;
    s.hash = Md5Hex(bytes.data(), bytes.size());
    const fs::path plain = m_Plain / name;
    EnsureFolder(plain.parent_path());
    WriteInFolder(plain, bytes.data(), bytes.size());
    if (m_BuildSeed) return;  // scrambled in Finish, in scan order
    if (!IsScrambled(name)) {
        Place(s, name, m_Encrypted / name, bytes.data(), bytes.size());
        return;
    }
    // As ABEncrypt::EncryptFile does it, from memory: the header is drawn from the
    // engine's random source seeded by the bundle's own name and bytes.
    const size_t H = static_cast<size_t>(GameConfig::ABEncryptLength);
    std::vector<uint8_t> buffer(H + bytes.size());
    std::memcpy(buffer.data() + H, bytes.data(), bytes.size());
    const uint32_t seed = BundleScrambler::ContentSeed(name, bytes);
    {
        std::lock_guard<std::mutex> lock(g_RandomMutex);
        Engine::Random::InitState(static_cast<int>(seed));
        ABEncrypt::FillRandomHead(buffer, GameConfig::ABEncryptLength);
    }
    Place(s, name, m_Encrypted / name, reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

void BundleOutput::Finish() {
    if (!m_BuildSeed) return;
    // One sequence for the whole build, in the scan order of the bundle folder. A draw
    // depends on the file's size alone, so the draws are made first, one after another,
    // and each file is then scrambled on any worker from the state its draw starts at.
    const std::vector<fs::path> files = ABEncrypt::ScanOrder(m_Plain.string());
    const int H = GameConfig::ABEncryptLength;
    std::vector<Engine::Random::State> starts(files.size());
    Engine::Random::InitState(static_cast<int>(*m_BuildSeed));
    std::vector<uint8_t> sized;  // only its size counts for the draw
    for (size_t i = 0; i < files.size(); ++i) {
        starts[i] = Engine::Random::GetState();
        if (!IsScrambled(files[i].filename().string())) continue;
        std::error_code ec;
        const uintmax_t size = fs::file_size(files[i], ec);
        if (ec) throw BuildError("can not read " + files[i].string() + ": " + ec.message());
        sized.resize(static_cast<size_t>(H) + size);
        ABEncrypt::FillRandomHead(sized, H);
    }
    const Engine::Random::State end = Engine::Random::GetState();
    ParallelEach::Run(files.size(), m_Jobs, [&](size_t i) {
        const std::string name = files[i].lexically_relative(m_Plain).generic_string();
        std::ifstream in(files[i], std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0) throw BuildError("can not read " + files[i].string());
        const bool scrambled = IsScrambled(name);
        const size_t head = scrambled ? static_cast<size_t>(H) : 0;
        std::vector<uint8_t> buffer(head + static_cast<size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(buffer.data() + head), size);
        if (in.gcount() != size) throw BuildError("can not read " + files[i].string());
        if (scrambled) {
            std::lock_guard<std::mutex> lock(g_RandomMutex);
            Engine::Random::SetState(starts[i]);
            ABEncrypt::FillRandomHead(buffer, H);
        }
        Stored* slot = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_StoredMutex);
            slot = &m_Stored[name];
        }
        Place(*slot, name, m_Encrypted / name, reinterpret_cast<const char*>(buffer.data()), buffer.size());
    });
    Engine::Random::SetState(end);
}

void BundleOutput::Place(Stored& s, const std::string& name, const fs::path& stored, const char* data, size_t size) {
    EnsureFolder(stored.parent_path());
    WriteInFolder(stored, data, size);
    s.md5 = Md5Hex(data, size);
    s.size = static_cast<int64_t>(size);
    LinkOrCopy(stored, m_Server / GameConfig::AssetBundleFolder / m_RemoteName(name, s.hash));
    LinkOrCopy(stored, m_Package / GameConfig::AssetBundleFolder / name);
}

void BundleOutput::LinkOrCopy(const fs::path& from, const fs::path& to) {
    EnsureFolder(to.parent_path());
    std::error_code ec;
    // The staging folder is fresh: no removal first, which would cost a directory
    // search per file (a flat folder of thousands of bundles makes that add up).
    if (m_Linking) {
        fs::create_hard_link(from, to, ec);
        if (ec == std::errc::file_exists) {
            fs::remove(to, ec);
            fs::create_hard_link(from, to, ec);
        }
        if (!ec) return;
        m_Linking = false;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw BuildError("can not write " + to.string() + ": " + ec.message());
}

}  // namespace QXTools
