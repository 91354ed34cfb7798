#pragma once
// A loaded bundle. Assets are built from its entries on first request and kept until
// the bundle is unloaded; Unload(true) destroys every object taken from it. Scenes it
// carries can be loaded by name while it is loaded.
#include "engine/bundle/BundleReader.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public Object {
    QX_OBJECT("AssetBundle")
public:
    // The bundle starts `offset` bytes into the file. A non-zero crc is compared with the
    // CRC-32 of the bundle's bytes. Null, with an error in the log, when it can not be read.
    static Ref<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc = 0, uint64_t offset = 0);
    // Reads on a worker thread; completes on the main thread in a later frame.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t crc = 0, uint64_t offset = 0);
    static Ref<AssetBundle> LoadFromMemory(std::string bytes, uint32_t crc = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string bytes, uint32_t crc = 0);
    static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    // Told on the main thread of a file that was read but whose bytes are not a bundle,
    // or of an entry that can not be decoded: damage a file check by size misses.
    using UnreadableListener = std::function<void(const std::string& path, const std::string& reason)>;
    static void SetUnreadableListener(UnreadableListener listener);

    // `name` is an asset path, or "path[sub]" for a sub-asset; null when absent or of another type.
    template <class T>
    Ref<T> LoadAsset(const std::string& name) { return RefCast<T>(LoadAsset(name, T::StaticTypeName)); }
    Ref<Object> LoadAsset(const std::string& name, const std::string& typeName = "Object");
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name) { return LoadAssetAsync(name, T::StaticTypeName); }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, const std::string& typeName = "Object");
    // Every asset and sub-asset of the type.
    template <class T>
    std::vector<Ref<T>> LoadAllAssets() { return Cast<T>(LoadAllAssets(T::StaticTypeName)); }
    std::vector<Ref<Object>> LoadAllAssets(const std::string& typeName = "Object");
    // The asset and its sub-assets that are of the type.
    template <class T>
    std::vector<Ref<T>> LoadAssetWithSubAssets(const std::string& name) { return Cast<T>(LoadAssetWithSubAssets(name, T::StaticTypeName)); }
    std::vector<Ref<Object>> LoadAssetWithSubAssets(const std::string& name, const std::string& typeName = "Object");

    bool Contains(const std::string& name) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool IsStreamedSceneAssetBundle() const;
    const std::string& SourcePath() const { return m_Path; }

    void Unload(bool unloadAllLoadedObjects);

    // Engine internals: a bundle over an opened reader; the asset of an entry built from its payload.
    static Ref<AssetBundle> InternalCreate(std::shared_ptr<const BundleReader> reader, std::string path);
    Ref<Object> InternalBuild(int index, std::string payload);
    int InternalFind(const std::string& name, const std::string& typeName) const;
    const std::shared_ptr<const BundleReader>& InternalReader() const { return m_Reader; }
    // What background reads hold: the reader, weakly, behind a count of its own, so that
    // starting a read touches no count that the reading workers change.
    using ReaderHandle = std::shared_ptr<const std::weak_ptr<const BundleReader>>;
    const ReaderHandle& InternalReaderHandle() const { return m_ReaderHandle; }
    // Opens and checks a bundle (any thread); null with `error` set on failure.
    static std::shared_ptr<const BundleReader> InternalOpen(std::shared_ptr<const BundleBytes> bytes, uint64_t offset, uint32_t crc,
                                                           std::string& error);
    static void InternalReportUnreadable(const std::string& path, const std::string& reason);

protected:
    void OnNativeDestroy() override;

private:
    template <class T>
    static std::vector<Ref<T>> Cast(const std::vector<Ref<Object>>& all) {
        std::vector<Ref<T>> out;
        for (auto& o : all)
            if (auto t = RefCast<T>(o)) out.push_back(t);
        return out;
    }
    Ref<Object> LoadEntry(int index);
    Ref<Object> Resolve(const std::string& name, const std::string& typeName);
    bool TypeMatches(int index, const std::string& typeName) const;
    void Release(bool destroyObjects);

    std::shared_ptr<const BundleReader> m_Reader;
    ReaderHandle m_ReaderHandle;
    std::string m_Path;
    // By entry index, sized on the first build: a load finds its object without hashing.
    std::vector<Ref<Object>> m_Loaded;
    // The entries being built now, innermost last (a reference can build another).
    std::vector<int> m_Building;
    std::vector<std::string> m_SceneNames;
    bool m_Released = false;
};

}  // namespace Engine
