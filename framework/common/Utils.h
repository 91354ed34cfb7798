#pragma once
// Stateless helpers of the framework: files and hashes, cache-busting addresses, the
// packaged data folder, AES text encryption and delayed calls.
#include "engine/core/Color32.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Yield.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Coroutine;
class ScriptComponent;
}  // namespace Engine

namespace QXGame {

class Utils {
public:
    Utils() = delete;

    static inline const std::string s_RandomURLheader = "?nocache=";
    // One wait object per distinct delay, shared by every delayed call (main thread).
    static inline std::map<float, Engine::WaitForSeconds> waitDic;

    // origin + "?nocache=" + a random signed 32-bit integer; origin is not inspected.
    static std::string GetRandomURL(const std::string& origin);
    // first, then "/" + each of others in order; nothing is trimmed or merged.
    static std::string URLCombine(const std::string& first, const std::vector<std::string>& others);

    // MD5 of the file as 32 lower-case hex digits, read in pieces. The empty text (and
    // an error line "Can not Get File Hash ...") when the file cannot be opened or read.
    // Any thread.
    static std::string GetFileHash(const std::string& filePath);

    // The packaged data folder joined with relativePath; a "file://" address on iOS.
    static std::string GetStreamingWWWPath(const std::string& relativePath);
    // Bytes of a packaged file, or null when it cannot be read (logged).
    using StreamingAssetCallback = std::function<void(const std::vector<uint8_t>* bytes)>;
    // A routine that reads the packaged file across frames and hands the bytes to
    // callback; start it on a host component. Throws ArgumentNullException when
    // callback is empty.
    static Engine::Routine ReadStreamingAsset(const std::string& path, StreamingAssetCallback callback);

    // Creates the directory and every missing parent; failures throw
    // std::filesystem::filesystem_error. Any thread.
    static void RecursivelyCreateDirectory(const std::string& fullDirectoryPath);
    // Writes the bytes as the whole new content of the file, creating its directory if
    // missing (failures there throw). The new content replaces the old one atomically
    // (temporary file, flush, rename), so a kill leaves the old or the new file.
    // False when the file cannot be written.
    static bool SaveToFile(const std::string& filePath, const std::vector<uint8_t>& byteArray);
    static bool SaveToFile(const std::string& filePath, const std::string& bytes);

    // AES-256-CBC with PKCS#7 padding over the UTF-8 bytes of plainText; Key and IV are
    // cut or zero-padded to 32 and 16 bytes. No header, IV prefix or tag. Empty
    // arguments throw ArgumentNullException naming them ("plainText", "Key", "IV").
    static std::vector<uint8_t> EncryptStringToBytesAes(const std::string& plainText, const std::vector<uint8_t>& Key,
                                                        const std::vector<uint8_t>& IV);
    // The inverse; a wrong key or damaged data throws CryptographicException.
    static std::string DecryptStringFromBytesAes(const std::vector<uint8_t>& cipherText, const std::vector<uint8_t>& Key,
                                                 const std::vector<uint8_t>& IV);

    // "RRGGBB", upper-case, alpha ignored.
    static std::string ColorToHex(Engine::Color32 color);

    // After `time` seconds of scaled time, calls function (when set), as a routine of com:
    // dropped if com is destroyed or deactivated first.
    static std::shared_ptr<Engine::Coroutine> DelayCallFunction(Engine::ScriptComponent& com, std::function<void()> function,
                                                                float time);

    static std::string GetDeviceUniqueIdentifier();
    static std::string GetDeviceID();
};

}  // namespace QXGame
