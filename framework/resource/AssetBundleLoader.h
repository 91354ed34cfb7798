#pragma once
// One bundle of the master manifest: its record (name, size, MD5, hash), where it
// is read from, and its loading: it loads the bundle through the engine, keeps it and
// unloads it on request, also when the request comes while the load still runs.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/BundleLoadState.h"
#include "framework/resource/ReadSrouce.h"
#include "framework/resource/RecordText.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Event.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetBundleCreateRequest;
class AsyncOperation;
}  // namespace Engine

namespace QXGame::Resource {

class AssetBundleLoader {
public:
    AssetBundleLoader() = default;
    // A record with its own copy of the texts.
    AssetBundleLoader(std::string_view name, int64_t size, std::string_view md5, std::string_view hash);
    // A record whose texts view bytes that outlive it (a manifest file's, in its arena).
    struct ViewedTexts {};
    AssetBundleLoader(ViewedTexts, std::string_view name, int64_t size, std::string_view md5, std::string_view hash)
        : Name(name), Size(size), MD5(md5), Hash(hash) {}
    ~AssetBundleLoader();
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // The record in file order: Name, Size, MD5, Hash. A name that is absolute or holds
    // "..", a backslash or NUL throws, so the file counts as unreadable.
    void Deserialize(BinaryReader& reader);
    // The same record as views into the reader's bytes, checked the same way.
    struct RecordViews {
        std::string_view name, md5, hash;
        int64_t size = 0;
    };
    static RecordViews ReadRecord(BinaryReader& reader);
    void Serialize(BinaryWriter& writer) const;

    // Name with every ".bundle" replaced by "_" + Hash + ".bundle".
    std::string NameWithHash() const;
    ReadSrouce ReadSource() const { return m_ReadSource; }
    void SetReadSource(ReadSrouce source) { m_ReadSource = source; }

    // Subscribers of Completed are called once per load, with the bundle (null when the
    // file could not be loaded).
    using CompletedCallback = Engine::Action<const Engine::Ref<Engine::AssetBundle>&>;
    static constexpr const char* k_PathFormat = "{0}/{1}/{2}";

    // Computed on first use and then kept; FilePath follows the read source.
    const std::string& PersistentDataPath();
    const std::string& StreamingDataPath();
    const std::string& URL();
    const std::string& FilePath();
    // A downloaded copy lies in the patch folder.
    bool IsExist();
    bool IsLoaded() const { return m_State == BundleLoadState::Completed; }
    BundleLoadState State() const { return m_State; }
    const Engine::Ref<Engine::AssetBundle>& AssetBundle() const;

    // Ignored once loaded (callers check IsLoaded first).
    void AddCompleted(CompletedCallback callback);
    void RemoveCompleted(const CompletedCallback& callback);
    void LoadAsync();
    // Synchronous, for outside callers: finishes a running request at once.
    void Load();
    // Unloads the bundle with every object taken from it, or, while it still loads,
    // as soon as it arrives (a LoadAsync before that withdraws the unload). Pending
    // subscribers are dropped.
    void Unload();
    // Downloads URL as a bundle (for outside callers).
    Engine::Routine IE_LoadAsync();

    // Where URL takes the patcher's current address from (the patcher sets it).
    static void SetPatchURLSource(std::function<std::string()> source);

    RecordText Name;
    int64_t Size = 0;
    RecordText MD5;
    RecordText Hash;

private:
    void OnCompleted(Engine::AsyncOperation* op);
    void OnRemoteLoadCompleted(bool done, const Engine::Ref<Engine::AssetBundle>& bundle);
    void CallCompleted();

    void OwnTexts(std::string_view name, std::string_view md5, std::string_view hash);

    // What most records of a big manifest never need, made on first use (the bundle
    // too: a record is loaded only when it is used): the record itself stays small,
    // so reading thousands of them writes little memory.
    struct Extras {
        std::shared_ptr<Engine::AssetBundleCreateRequest> request;
        Engine::Action<Engine::AsyncOperation*> requestCallback;
        std::optional<std::string> streamingDataPath;
        std::optional<std::string> persistentDataPath;
        std::optional<std::string> url;
        std::vector<CompletedCallback> onCompleted;
        Engine::Ref<Engine::AssetBundle> assetBundle;
    };
    Extras& More();

    ReadSrouce m_ReadSource = ReadSrouce::StreamAssets;
    BundleLoadState m_State = BundleLoadState::None;
    std::unique_ptr<Extras> m_Extras;
    // The texts when the record holds its own copy (kept here, not in the extras: a
    // manifest that is written reads every record's texts).
    std::unique_ptr<char[]> m_OwnText;
};

// Every ".bundle" of `name` replaced by "_" + hash + ".bundle".
std::string InsertBundleHash(const std::string& name, const std::string& hash);

}  // namespace QXGame::Resource
