/*
 * Holds the bundle records twice, as a list for writing and as a name index for lookups, and runs
 * the start that takes the dependency manifest and the maps out of two bundles. The records must
 * be present before Init, which finds its two loaders through the index. Each half of the start
 * stores what it read and then checks for completion, so the halves may arrive in either order and
 * the later one fires the callback. Lookups that need a map or the manifest answer with nothing
 * until it is there.
 */
#include "framework/resource/MasterManifest.h"

#include "engine/core/Debug.h"
#include "engine/resources/TextAsset.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/PlainRecord.h"
#include "framework/resource/RecordArena.h"
#include "framework/resource/SerializationLog.h"

#include <algorithm>

namespace QXGame::Resource {

using Config::GameConfig;

namespace {
// Room for a record's shared-pointer control block beside it in the arena.
constexpr size_t k_RecordOverhead = 32;
// Records read ahead before they are added; it also sizes the two stack arrays in Deserialize.
constexpr int32_t k_Batch = 32;
}  // namespace

void MasterManifest::Serialize(BinaryWriter& writer) {
    try {
        // Reorders the member list itself, not a copy. Records of equal size keep their order, so
        // ties do not change the file from one write to the next.
        std::stable_sort(AssetBundleList.begin(), AssetBundleList.end(),
                         [](const std::shared_ptr<AssetBundleLoader>& a, const std::shared_ptr<AssetBundleLoader>& b) { return a->Size > b->Size; });
        writer.WriteInt32(static_cast<int32_t>(AssetBundleList.size()));
        for (auto& loader : AssetBundleList) loader->Serialize(writer);
        writer.Flush();
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Serialize MasterManifest, Reason: ", e, "QXGame::Resource::MasterManifest::Serialize");
    }
}

bool MasterManifest::Deserialize(BinaryReader& reader) {
    try {
        int32_t count = reader.ReadInt32();
        if (count < 0) throw std::runtime_error("Negative record count " + std::to_string(count) + ".");
        // A record takes at least 11 bytes, which bounds what a corrupt count can reserve.
        size_t expected = std::min<size_t>(static_cast<size_t>(count), reader.Remaining() / 11);
        // New records join those already held, so the room is counted on top of them. A count of
        // 1,000,000 with 1,100 bytes left reserves room for 100 more.
        AssetBundleList.reserve(AssetBundleList.size() + expected);
        AssetBundleMap.reserve(AssetBundleMap.size() + expected);
        // The records and their texts live in one arena: the texts view the file's bytes.
        struct Hold {
            RecordArena* arena;
            // Runs on a throw as well as on the normal end, so the arena is also finished when a
            // faulty record cuts the loop short.
            ~Hold() { arena->Finish(); }
        } hold{RecordArena::Create(reader.SharedBytes(), expected * (sizeof(AssetBundleLoader) + k_RecordOverhead))};
        RecordAllocator<AssetBundleLoader> allocator(hold.arena);
        const std::string_view bytes = reader.Bytes();
        // ReadPlainRecords moves this local position and not the reader's own. Seek must carry it
        // over before a checked read and once at the end, or the reader would go on from an old
        // place.
        size_t pos = reader.Position();
        // In batches: the names' slots in the index are fetched while the batch is read,
        // so adding the records does not wait on memory one record at a time.
        AssetBundleLoader::RecordViews batch[k_Batch];
        uint64_t hashes[k_Batch];
        auto add = [&](int n) {
            for (int k = 0; k < n; ++k) AssetBundleMap.PrefetchSlot(hashes[k]);
            for (int k = 0; k < n; ++k) {
                const AssetBundleLoader::RecordViews& r = batch[k];
                AssetBundleList.push_back(
                    std::allocate_shared<AssetBundleLoader>(allocator, AssetBundleLoader::ViewedTexts{}, r.name, r.size, r.md5, r.hash));
                // Reuses the hash made during the read. ReadPlainRecords and HashOf must agree on
                // it, as records from both paths land in the same index.
                AssetBundleMap.Set(AssetBundleList.back(), hashes[k]);
            }
        };
        for (int32_t done = 0; done < count;) {
            // A count of 70 gives batches of 32, 32 and 6. The limit also keeps the fast reader
            // from taking bytes after the last record.
            const int want = static_cast<int>(std::min<int32_t>(k_Batch, count - done));
            int n = 0;
            try {
                // The fast reader stops at the first record it can't take. If it reads 5 of 32,
                // the checked reader fills batch[5] and the next call may read 26 more. When the
                // checked record is the last one wanted, that call gets a maximum of 0 and the
                // loop ends.
                while ((n += ReadPlainRecords(bytes, pos, batch + n, hashes + n, want - n)) < want) {
                    // Not plain: the checked reader takes it, and names its fault if it has one.
                    reader.Seek(pos);
                    batch[n] = AssetBundleLoader::ReadRecord(reader);
                    pos = reader.Position();
                    hashes[n] = BundleTable::HashOf(batch[n].name);
                    ++n;
                }
            } catch (...) {
                add(n);  // the records before the faulty one stay
                throw;
            }
            add(n);
            done += n;
        }
        reader.Seek(pos);
        return true;
    } catch (const std::exception& e) {
        LogSerializationFailure("Can not Deserialize MasterManifest, Reason: ", e,
                                "QXGame::Resource::MasterManifest::Deserialize (byte " + std::to_string(reader.Position()) + ")");
        return false;
    }
}

void MasterManifest::AddAssetBundleLoader(std::shared_ptr<AssetBundleLoader> loader) {
    // Indexed first, because the move into the list leaves loader empty.
    AssetBundleMap.Set(loader);
    AssetBundleList.push_back(std::move(loader));
}

std::shared_ptr<AssetBundleLoader> MasterManifest::GetAssetBundleLoader(const std::string& bundleName) const {
    std::string name = bundleName;
    // This name is also that of the bundle with the engine's dependency manifest, which Init asks
    // for, so it is looked up bare.
    if (bundleName != GameConfig::AssetBundleFolder) {
        const std::string& ext = Config::BuildSetting::Instance().abExtName;
        // With the extension ".ab", both "ui" and "ui.ab" look up "ui.ab". The length test comes
        // first so that the subtraction can't wrap on a short name.
        if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) name += ext;
    }
    auto it = AssetBundleMap.find(name);
    return it == AssetBundleMap.end() ? nullptr : it->second;
}

std::string MasterManifest::GetABNameWithHash(const std::string& assetBundleName) const {
    auto loader = GetAssetBundleLoader(assetBundleName);
    // The hash goes into the name as the caller gave it, not into the one the lookup may have
    // extended. A name without a record comes back unchanged.
    return loader ? InsertBundleHash(assetBundleName, loader->Hash) : assetBundleName;
}

std::optional<std::string> MasterManifest::GetAssetBundleName(const std::string& assetName) const {
    return m_AssetMap ? m_AssetMap->GetAssetBundleName(assetName) : std::nullopt;
}

std::optional<std::string> MasterManifest::GetLuaFullPath(const std::string& luaFileName) const {
    return m_LuaFileMap ? m_LuaFileMap->GetLuaFullPath(luaFileName) : std::nullopt;
}

std::optional<std::string> MasterManifest::GetSpriteAtlasFullPath(const std::string& tag) const {
    return m_SpriteAtlasMap ? m_SpriteAtlasMap->GetAtlasPath(tag) : std::nullopt;
}

std::vector<std::string> MasterManifest::GetAllDependencies(const std::string& assetBundleName) const {
    std::string name = Config::PatchSetting::Instance().ABWithHash ? GetABNameWithHash(assetBundleName) : assetBundleName;
    return m_Manifest ? m_Manifest->GetAllDependencies(name) : std::vector<std::string>{};
}

bool MasterManifest::SetReadSource(const std::string& bundleName) {
    // Looked up exactly as given: unlike GetAssetBundleLoader, this adds no extension, so the
    // caller passes the record's full name.
    auto it = AssetBundleMap.find(bundleName);
    if (it == AssetBundleMap.end()) return false;
    it->second->SetReadSource(ReadSrouce::PersistentData);
    return true;
}

// For a caller that brings the bundle itself: this neither unloads it nor reports a failure, as
// the callback in StartInitHalf does.
void MasterManifest::OnABManifestLoaded(const Engine::Ref<Engine::AssetBundle>& bundle) {
    if (ReadABManifest(bundle)) CheckInitFinish();
}

bool MasterManifest::ReadABManifest(const Engine::Ref<Engine::AssetBundle>& bundle) {
    Engine::Debug::Log("MasterManifest InitABManifest 完成");
    if (!bundle) return false;
    // A bundle without this asset still returns true and leaves m_Manifest as it was;
    // CheckInitFinish then finds it missing if none was set before.
    if (auto manifest = bundle->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest")) m_Manifest = manifest->Clone();
    return true;
}

void MasterManifest::OnAssetMapLoaded(const Engine::Ref<Engine::AssetBundle>& bundle) {
    if (ReadAssetMaps(bundle)) CheckInitFinish();
}

bool MasterManifest::ReadAssetMaps(const Engine::Ref<Engine::AssetBundle>& bundle) {
    Engine::Debug::Log("MasterManifest InitAssetMap 完成");
    if (!bundle) return false;
    auto read = [&](const std::string& name, auto& target, auto&& make) {
        auto text = bundle->LoadAsset<Engine::TextAsset>(name);
        target = make();  // stored before it is read: a map that fails stays partly filled
        if (!text) {
            // Without its text the start stops here, like a bundle that did not load.
            Engine::Debug::LogError("MasterManifest: the map bundle has no " + name);
            return false;
        }
        BinaryReader reader(text->GetText());
        target->Deserialize(reader);
        return true;
    };
    // The && stops at the first map whose text is missing, so the maps after it are not created.
    return read(GameConfig::AssetMapName, m_AssetMap, [] { return std::make_shared<AssetMap>(); }) &&
           read(GameConfig::LuaFileMapName, m_LuaFileMap, [] { return std::make_shared<LuaFileMap>(); }) &&
           read(GameConfig::SpriteAtlasMapName, m_SpriteAtlasMap, [] { return std::make_shared<SpriteAtlasMap>(); });
}

void MasterManifest::CheckInitFinish() {
    // m_AssetMap needs no test here, since ReadAssetMaps stores it before the two maps that are
    // tested.
    if (!m_Manifest || !m_LuaFileMap || !m_SpriteAtlasMap) return;
    // Taken out of the member before the call, so a repeated check can't fire it again. No member
    // is touched after the call, as the callback may destroy this manifest.
    if (auto callback = std::move(initFinish_callback)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        initFinish_callback = nullptr;
        callback();
    }
}

// Shared by both halves of one start, so two failures give one log line and one call. The callback
// may be null, as with the one-argument Init; then only the line is logged.
struct MasterManifest::InitWatch {
    std::function<void()> failed;
    bool reported = false;
    void Fail(const std::string& reason) {
        if (reported) return;
        reported = true;
        Engine::Debug::LogError("MasterManifest Init failed: " + reason);
        if (auto cb = std::move(failed)) cb();
    }
};

void MasterManifest::Init(std::function<void()> initFinish) { Init(std::move(initFinish), nullptr); }

void MasterManifest::Init(std::function<void()> initFinish, std::function<void()> initFailed) {
    Engine::Debug::Log("MasterManifest Init 开始");
    // Set before either half starts, because a bundle that is already loaded finishes its half
    // inside StartInitHalf.
    initFinish_callback = std::move(initFinish);
    auto watch = std::make_shared<InitWatch>();
    watch->failed = std::move(initFailed);
    StartInitHalf(GameConfig::AssetBundleFolder, watch, false);
    StartInitHalf(GameConfig::AssetMapBundleName, watch, true);
}

void MasterManifest::StartInitHalf(const std::string& bundleName, const std::shared_ptr<InitWatch>& watch, bool maps) {
    std::shared_ptr<AssetBundleLoader> loader = GetAssetBundleLoader(bundleName);
    if (!loader) {
        watch->Fail("the manifest lists no bundle " + bundleName);
        return;
    }
    std::weak_ptr<int> alive = m_Alive;
    // The callback is handed to this same loader; a strong pointer in it would let the loader own
    // itself for as long as it keeps the callback.
    std::weak_ptr<AssetBundleLoader> weakLoader = loader;
    auto arrived = [this, alive, watch, maps, weakLoader](const Engine::Ref<Engine::AssetBundle>& bundle) {
        // The strong pointer is held to the end of the callback, so the loader lives through
        // Unload and the use of its Name.
        auto loader = weakLoader.lock();
        if (alive.expired() || !loader) return;
        // Calls the reading parts and not OnAssetMapLoaded or OnABManifestLoaded, so the
        // completion check waits until the bundle is unloaded.
        if (maps) ReadAssetMaps(bundle);
        else ReadABManifest(bundle);
        // The maps and the manifest copy outlive their bundles.
        loader->Unload();
        std::string failure;
        if (maps && (!m_LuaFileMap || !m_SpriteAtlasMap)) failure = "the bundle " + loader->Name + " gave no maps";
        if (!maps && !m_Manifest) failure = "the bundle " + loader->Name + " gave no bundle manifest";
        // Last, whichever runs: its callback may clear the resources or replace this manifest.
        if (!failure.empty()) watch->Fail(failure);
        else CheckInitFinish();
    };
    if (loader->IsLoaded()) {
        arrived(loader->AssetBundle());
        return;
    }
    // Registered before the load starts, so a load that completes at once still reaches it.
    loader->AddCompleted(AssetBundleLoader::CompletedCallback(std::move(arrived)));
    loader->LoadAsync();
}

}  // namespace QXGame::Resource
