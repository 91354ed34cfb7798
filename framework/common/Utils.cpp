/*
 * Implements the framework's helpers for files, hashing, encryption, packaged assets and delayed
 * calls. File and OpenSSL handles sit in small owning types, so early returns and exceptions
 * release them. Both AES functions check their arguments and share one cipher routine; decryption
 * then turns the plain bytes into text. Saving creates the target's folder before handing the
 * content to the atomic file writer. Asset reads and delayed calls are coroutines, and the only
 * state changed here between calls is the map of wait objects.
 */
#include "framework/common/Utils.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/common/ArgumentNullException.h"
#include "framework/common/CryptographicException.h"
#include "framework/common/Utf8Text.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace QXGame {

namespace fs = std::filesystem;

namespace {

constexpr const char* HexDigitsLower = "0123456789abcdef";
constexpr const char* HexDigitsUpper = "0123456789ABCDEF";

// The failure texts a caller sees in the log, in the form the platform's file API words them.
std::string OpenFailureText(const std::string& path, int err) {
    // If the absolute path cannot be computed, the message falls back to the path as given.
    std::error_code ec;
    std::string full = fs::absolute(path, ec).string();
    if (ec) full = path;
    switch (err) {
        case ENOENT:
        case ENOTDIR: {
            // The same error code covers a missing folder and a missing file, so the parent is
            // checked to tell them apart: for /data/a/b.txt with no /data/a, the "part of the
            // path" text is chosen.
            fs::path parent = fs::path(full).parent_path();
            if (!parent.empty() && !fs::is_directory(parent, ec)) return "Could not find a part of the path '" + full + "'.";
            return "Could not find file '" + full + "'.";
        }
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return "Access to the path '" + full + "' is denied.";
        default: return std::string(std::strerror(err)) + " : '" + full + "'";
    }
}

// Sole owner of a descriptor, closing it on destruction. Copying is disabled because two owners
// would close the same number twice. A negative value, as from a failed open, means there is
// nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_Fd; }
    int Release() { return std::exchange(m_Fd, -1); }

private:
    int m_Fd;
};

struct DigestContext {
    // Null when allocation fails, so users test it before the first call; the free function
    // accepts null.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// A key of another length is copied into a zero-filled buffer of the wanted size,
// taking its first bytes at most.
std::vector<uint8_t> Normalised(const std::vector<uint8_t>& bytes, size_t size) {
    std::vector<uint8_t> out(size, 0);
    std::memcpy(out.data(), bytes.data(), std::min(size, bytes.size()));
    return out;
}

std::vector<uint8_t> RunCipher(bool encrypt, const uint8_t* input, size_t size, const std::vector<uint8_t>& key,
                               const std::vector<uint8_t>& iv) {
    // The cipher setup reads exactly 32 key bytes and 16 IV bytes through bare pointers, so
    // shorter vectors must not reach it directly.
    std::vector<uint8_t> k = Normalised(key, 32);
    std::vector<uint8_t> v = Normalised(iv, 16);
    CipherContext c;
    if (!c.ctx || EVP_CipherInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, k.data(), v.data(), encrypt ? 1 : 0) != 1)
        throw Common::CryptographicException("The cipher could not be set up.");
    // The context holds its own key schedule by now, so the local key copy can be wiped before any
    // data is processed.
    OPENSSL_cleanse(k.data(), k.size());
    // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: 20 bytes become
    // 32, and 16 bytes also become 32.
    std::vector<uint8_t> out(size + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(c.ctx, out.data(), &written, input, static_cast<int>(size)) != 1)
        throw Common::CryptographicException("The cipher failed.");
    // Final writes the last block after the bytes already produced. Decrypting 32 bytes that hold
    // 20 gives 16 from the update and 4 here, because the last block is held back until its
    // padding is checked.
    if (EVP_CipherFinal_ex(c.ctx, out.data() + written, &tail) != 1) {
        // The library reports both cases as the same failure; the input length decides which
        // message the caller gets.
        if (!encrypt && size % 16 != 0) throw Common::CryptographicException("The input data is not a complete block.");
        throw Common::CryptographicException("Padding is invalid and cannot be removed.");
    }
    // Cuts the spare room so that the size is the exact result length.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

// Path and callback are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
Engine::Routine ReadStreamingAssetSteps(std::string path, Utils::StreamingAssetCallback callback) {
    std::string url = Utils::GetStreamingWWWPath(path);
    auto request = Engine::WebRequest::Get(url);
    co_yield request->SendWebRequest();
    std::vector<uint8_t> bytes;
    bool ok = request->GetError().empty();
    if (ok) {
        const std::string& body = request->GetData();
        // Copied out because the request is let go before the callback runs.
        bytes.assign(body.begin(), body.end());
    } else {
        Engine::Debug::LogError(fmt::format("ReadStreamingAsset {0} Error! {1}", url, request->GetError()));
    }
    request.reset();
    // The pointer refers to a local of this routine, so the callback must copy whatever it wants
    // to keep.
    callback(ok ? &bytes : nullptr);
}

// The wait and the function are held by value in the coroutine frame, so both survive until the
// delay is over.
Engine::Routine DelayedCall(Engine::WaitForSeconds wait, std::function<void()> function) {
    co_yield wait;
    if (function) function();
}

}  // namespace

std::string Utils::GetRandomURL(const std::string& origin) {
    return origin + s_RandomURLheader + std::to_string(Engine::Random::Range(INT_MIN, INT_MAX));
}

std::string Utils::URLCombine(const std::string& first, const std::vector<std::string>& others) {
    std::string out = first;
    for (const auto& piece : others) out.append("/").append(piece);
    return out;
}

std::string Utils::GetFileHash(const std::string& filePath) {
    // Opened as an existing file for reading and writing, like the patch folder's own files.
    FileDescriptor fd(::open(filePath.c_str(), O_RDWR | O_CLOEXEC));
    std::string failure;
    if (fd.Get() < 0) {
        failure = OpenFailureText(filePath, errno);
    } else {
        ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        DigestContext md;
        if (!md.ctx || EVP_DigestInit_ex(md.ctx, EVP_md5(), nullptr) != 1) {
            failure = "The hash could not be set up.";
        } else {
            // Page-aligned and left unfilled: the kernel copies into an aligned buffer
            // fastest, and filling it would touch every page before the first read.
            constexpr size_t kBufferSize = size_t(1) << 20;
            std::unique_ptr<unsigned char, void (*)(void*)> buffer(static_cast<unsigned char*>(std::aligned_alloc(4096, kBufferSize)), &std::free);
            if (!buffer) throw std::bad_alloc();
            for (;;) {
                // A read may return fewer bytes than asked for; only zero means the end of the
                // file. The digest is fed piecewise, so the piece sizes do not affect the result.
                ssize_t n = ::read(fd.Get(), buffer.get(), kBufferSize);
                if (n == 0) break;
                if (n < 0) {
                    // A signal interrupted the read before any data arrived, so it is simply
                    // repeated.
                    if (errno == EINTR) continue;
                    failure = OpenFailureText(filePath, errno);
                    break;
                }
                EVP_DigestUpdate(md.ctx, buffer.get(), static_cast<size_t>(n));
            }
            // Reached after a read error too; a digest of only part of the file must not be
            // returned.
            if (failure.empty()) {
                unsigned char digest[EVP_MAX_MD_SIZE];
                unsigned int length = 0;
                EVP_DigestFinal_ex(md.ctx, digest, &length);
                std::string hex(length * 2, '0');
                for (unsigned i = 0; i < length; ++i) {
                    // High half first: byte 0xAF becomes "af". The 16 MD5 bytes give 32 digits.
                    hex[2 * i] = HexDigitsLower[digest[i] >> 4];
                    hex[2 * i + 1] = HexDigitsLower[digest[i] & 15];
                }
                return hex;
            }
        }
    }
    Engine::Debug::LogError("Can not Get File Hash " + failure + "   at QXGame::Utils::GetFileHash(" + filePath + ")");
    return "";
}

std::string Utils::GetStreamingWWWPath(const std::string& relativePath) {
    // relativePath must not begin with a slash: joining with an absolute path discards the folder
    // on the left.
    std::string path = (fs::path(Engine::Application::StreamingAssetsPath()) / relativePath).string();
    if (Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer) return "file://" + path;
    return path;
}

Engine::Routine Utils::ReadStreamingAsset(const std::string& path, StreamingAssetCallback callback) {
    // This function is not itself a coroutine, so an empty callback throws at the call and not
    // when the routine first runs.
    if (!callback) throw Common::ArgumentNullException("callback");
    return ReadStreamingAssetSteps(path, std::move(callback));
}

// Walks up from the full path, collecting missing names until an existing folder is found, then
// creates them from the top down. For /a/b/c with only /a present it collects c and b, then
// creates /a/b and /a/b/c.
void Utils::RecursivelyCreateDirectory(const std::string& fullDirectoryPath) {
    std::error_code ec;
    if (fs::is_directory(fullDirectoryPath, ec)) return;
    const char sep = '/';
    std::string path = fullDirectoryPath;
    std::vector<std::string> missing;
    bool reachedTop = false;
    while (!path.empty() && !fs::exists(path, ec)) {
        // Drops a trailing separator, so that "/a/b/" yields the name "b" and not an empty one.
        if (path.back() == sep) path.pop_back();
        size_t cut = path.rfind(sep);
        // No separator left: a relative path whose first part is missing too.
        if (cut == std::string::npos) {
            missing.push_back(path);
            path.clear();
            reachedTop = true;
            break;
        }
        missing.push_back(path.substr(cut + 1));
        path.resize(cut);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (it->empty()) continue;  // doubled separators
        // Tells "a/b" from "/a/b". Both walks can end with an empty path, but only the relative
        // one must start again without a leading slash.
        if (reachedTop && path.empty()) path = *it;
        else path.append(1, sep).append(*it);
        std::error_code createError;
        // A directory that appeared in the meantime is not an error here, so two threads may
        // create the same tree.
        fs::create_directory(path, createError);
        if (createError) throw fs::filesystem_error("Could not create the directory", path, createError);
    }
}

bool Utils::SaveToFile(const std::string& filePath, const std::string& bytes) {
    fs::path target(filePath);
    std::string dir = target.parent_path().string();
    // A bare file name has no parent part, so there is no folder to create.
    if (!dir.empty()) RecursivelyCreateDirectory(dir);
    // A fresh temporary file (never through a planted link), synced, renamed into place.
    return Engine::AtomicFile::Replace(filePath, bytes);
}

bool Utils::SaveToFile(const std::string& filePath, const std::vector<uint8_t>& byteArray) {
    // Built from the iterator range, so zero bytes are kept and both overloads share one write
    // path.
    return SaveToFile(filePath, std::string(byteArray.begin(), byteArray.end()));
}

std::vector<uint8_t> Utils::EncryptStringToBytesAes(const std::string& plainText, const std::vector<uint8_t>& Key,
                                                    const std::vector<uint8_t>& IV) {
    if (plainText.empty()) throw Common::ArgumentNullException("plainText");
    if (Key.empty()) throw Common::ArgumentNullException("Key");
    if (IV.empty()) throw Common::ArgumentNullException("IV");
    return RunCipher(true, reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size(), Key, IV);
}

std::string Utils::DecryptStringFromBytesAes(const std::vector<uint8_t>& cipherText, const std::vector<uint8_t>& Key,
                                             const std::vector<uint8_t>& IV) {
    if (cipherText.empty()) throw Common::ArgumentNullException("cipherText");
    if (Key.empty()) throw Common::ArgumentNullException("Key");
    if (IV.empty()) throw Common::ArgumentNullException("IV");
    std::vector<uint8_t> plain = RunCipher(false, cipherText.data(), cipherText.size(), Key, IV);
    // The result is text, not raw bytes: a leading byte-order mark is dropped and invalid
    // sequences are replaced.
    return Common::Utf8Text::DecodeWithByteOrderMark(plain);
}

std::string Utils::ColorToHex(Engine::Color32 color) {
    std::string hex(6, '0');
    const uint8_t channels[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        // One digit per half byte: red 255, green 128, blue 0 gives "FF8000".
        hex[2 * i] = HexDigitsUpper[channels[i] >> 4];
        hex[2 * i + 1] = HexDigitsUpper[channels[i] & 15];
    }
    return hex;
}

std::shared_ptr<Engine::Coroutine> Utils::DelayCallFunction(Engine::ScriptComponent& com, std::function<void()> function,
                                                            float time) {
    // NaN cannot be a map key; such a delay gets a wait object of its own.
    if (std::isnan(time)) return com.StartCoroutine(DelayedCall(Engine::WaitForSeconds(time), std::move(function)));
    // Keys compare by exact float value, and this function only adds entries, so callers should
    // prefer a few fixed delays to freshly computed ones.
    auto it = waitDic.find(time);
    if (it == waitDic.end()) it = waitDic.emplace(time, Engine::WaitForSeconds(time)).first;
    return com.StartCoroutine(DelayedCall(it->second, std::move(function)));
}

// Both names read the same device field.
std::string Utils::GetDeviceUniqueIdentifier() { return Engine::Device::Facts().deviceUniqueIdentifier; }
std::string Utils::GetDeviceID() { return Engine::Device::Facts().deviceUniqueIdentifier; }

}  // namespace QXGame
