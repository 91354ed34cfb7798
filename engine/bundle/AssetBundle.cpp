/*
 * Opens bundles, turns their entries into objects on demand and takes both down again. Both load
 * paths end in InternalCreate, which lists the bundle as loaded and registers its scenes. An asset
 * load goes from InternalFind (name to entry index) through LoadEntry (payload) to InternalBuild
 * (object, cached by index); asynchronous requests read the payload themselves and join at
 * InternalBuild. While building, references come back through Resolve, which may build further
 * entries here or in another loaded bundle. Release undoes the registration and drops the cache
 * and the reader, once per bundle.
 */
#include "engine/bundle/AssetBundle.h"

#include "engine/core/JsonLimits.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/AssetBundleRequest.h"
#include "engine/bundle/BundleAssetFactory.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(AssetBundle, Object)

using nlohmann::json;

namespace {
// Plain pointers that own nothing: InternalCreate adds a bundle and Release removes it, so an
// entry must not outlast its bundle. The order is load order, which decides which bundle Resolve
// asks first.
std::vector<AssetBundle*>& Loaded() {
    static std::vector<AssetBundle*> loaded;
    return loaded;
}

// "path[sub]" names a sub-asset; a "[" in the first position does not.
bool SplitSubAsset(const std::string& name, std::string& main, std::string& sub) {
    // The closing bracket must be the last character, and the last "[" is the one that splits:
    // "ui/atlas[icon]" gives main "ui/atlas" and sub "icon", while "a[b]c" is refused.
    size_t i = name.rfind('['), j = name.rfind(']');
    if (i == std::string::npos || j == std::string::npos || i == 0 || j < i || j != name.size() - 1) return false;
    main = name.substr(0, i);
    sub = name.substr(i + 1, j - i - 1);
    return true;
}

void LogLoadFailure(const std::string& what, const std::string& reason) {
    Debug::LogError("The AssetBundle '" + what + "' can not be loaded: " + reason + ".");
}

// Allocated once and not deleted, so the listener is still usable while other statics are being
// destroyed at exit.
AssetBundle::UnreadableListener& Listener() {
    static auto* listener = new AssetBundle::UnreadableListener;
    return *listener;
}
}  // namespace

void AssetBundle::SetUnreadableListener(UnreadableListener listener) { Listener() = std::move(listener); }

void AssetBundle::InternalReportUnreadable(const std::string& path, const std::string& reason) {
    // A bundle loaded from memory has an empty path, so there is no file to tell the listener
    // about.
    if (path.empty() || !Listener()) return;
    UnreadableListener listener = Listener();  // it may replace itself
    listener(path, reason);
}

std::shared_ptr<const BundleReader> AssetBundle::InternalOpen(std::shared_ptr<const BundleBytes> bytes, uint64_t offset, uint32_t crc,
                                                             std::string& error) {
    auto reader = std::make_shared<BundleReader>();
    if (!reader->Open(std::move(bytes), offset, error)) return nullptr;
    // Zero means no check was asked for, which also saves computing the checksum. The reader must
    // be open first, as the checksum is taken through it.
    if (crc != 0 && reader->ComputeCrc32() != crc) {
        error = "its CRC does not match";
        return nullptr;
    }
    return reader;
}

Ref<AssetBundle> AssetBundle::InternalCreate(std::shared_ptr<const BundleReader> reader, std::string path) {
    auto bundle = Object::Create<AssetBundle>();
    bundle->m_Reader = std::move(reader);
    bundle->m_ReaderHandle = std::make_shared<const std::weak_ptr<const BundleReader>>(bundle->m_Reader);
    bundle->m_Path = std::move(path);
    // The name is the last path component: "data/ui.bundle" becomes "ui.bundle". Without a slash,
    // npos + 1 wraps to 0 and the whole path is kept.
    bundle->SetName(bundle->m_Path.substr(bundle->m_Path.find_last_of('/') + 1));
    Loaded().push_back(bundle.Get());
    const auto& entries = bundle->m_Reader->Entries();
    // The scene sources below capture the bundle weakly, so being registered does not keep it
    // alive.
    std::weak_ptr<AssetBundle> weak = bundle.Weak();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].type != BundleEntryType::Scene || entries[i].parent != -1) continue;
        std::string sceneName = BundleAssetFactory::ObjectName(entries[i].name);
        bundle->m_SceneNames.push_back(sceneName);
        SceneManager::RegisterSceneSource(sceneName, [weak, index = i]() -> json {
            auto self = weak.lock();
            // An unloaded bundle yields an empty document, whereas damaged scene data throws.
            if (!self || self->IsDestroyed() || !self->m_Reader) return json();
            std::string payload, error;
            if (!self->m_Reader->ReadPayload(index, payload, error)) throw std::runtime_error(error);
            json doc;
            std::string why;
            if (!ParseJsonLimited(payload, doc, &why)) throw std::runtime_error("scene entry '" + self->m_Reader->Entries()[index].name + "': " + why);
            // References to assets become references to the loaded objects.
            std::function<void(json&)> walk = [&](json& node) {
                if (node.is_object()) {
                    auto a = node.find("asset");
                    if (a != node.end() && a->is_string()) {
                        // A node such as {"asset": "a.png", "type": "Texture2D"} is replaced whole
                        // by {"iid": N}. If nothing resolves, the node stays as it was; either way
                        // its children are not visited.
                        if (auto target = self->Resolve(a->get<std::string>(), node.value("type", std::string())))
                            node = json{{"iid", target->GetInstanceID()}};
                        return;
                    }
                    for (auto& [k, v] : node.items()) walk(v);
                } else if (node.is_array()) {
                    for (auto& v : node) walk(v);
                }
            };
            walk(doc);
            return doc;
        });
    }
    return bundle;
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc, uint64_t offset) {
    std::string error;
    auto bytes = BundleBytes::OpenFile(path, error);
    std::shared_ptr<const BundleReader> reader;
    if (bytes) reader = InternalOpen(bytes, offset, crc, error);
    if (!reader) {
        LogLoadFailure(path, error);
        // Without bytes the file could not be opened at all; that is logged, but the listener
        // hears only of files whose content was bad.
        if (bytes) InternalReportUnreadable(path, error);
        return nullptr;
    }
    return InternalCreate(std::move(reader), path);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint32_t crc, uint64_t offset) {
    return AssetBundleCreateRequest::Start(path, {}, false, crc, offset);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, uint32_t crc) {
    std::string error;
    auto reader = InternalOpen(BundleBytes::FromMemory(std::move(bytes)), 0, crc, error);
    if (!reader) {
        LogLoadFailure("<memory>", error);
        return nullptr;
    }
    return InternalCreate(std::move(reader), "");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string bytes, uint32_t crc) {
    return AssetBundleCreateRequest::Start({}, std::move(bytes), true, crc, 0);
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<Ref<AssetBundle>> out;
    // Taking references here gives callers a list that stays valid while bundles are unloaded.
    for (AssetBundle* b : Loaded()) out.emplace_back(b);
    return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Walks the copy, because each Unload erases its bundle from Loaded() and would invalidate an
    // iteration over that list.
    for (auto& b : GetAllLoadedAssetBundles())
        if (b) b->Unload(unloadAllObjects);
}

bool AssetBundle::TypeMatches(int index, const std::string& typeName) const {
    const auto& e = m_Reader->Entries()[static_cast<size_t>(index)];
    // Scenes are reached through SceneManager, so no asset lookup returns one, not even for
    // "Object".
    if (e.type == BundleEntryType::Scene) return false;
    if (typeName.empty() || typeName == "Object") return true;
    // The entry's own type needs no walk up the type tree.
    const std::string entryType = BundleEntryTypeName(e.type);
    return entryType == typeName || TypeRegistry::Get().IsA(entryType, typeName);
}

int AssetBundle::InternalFind(const std::string& name, const std::string& typeName) const {
    if (!m_Reader) return -1;
    // The full name is tried first, so an asset whose own name ends in brackets wins over the
    // "path[sub]" reading.
    int index = m_Reader->FindMain(name);
    std::string main, sub;
    if (index < 0 && SplitSubAsset(name, main, sub)) {
        int m = m_Reader->FindMain(main);
        if (m >= 0) index = m_Reader->FindSub(m, sub);
    }
    if (index < 0 || !TypeMatches(index, typeName)) return -1;
    return index;
}

Ref<Object> AssetBundle::LoadAsset(const std::string& name, const std::string& typeName) {
    int index = InternalFind(name, typeName);
    return index < 0 ? nullptr : LoadEntry(index);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, const std::string& typeName) {
    // A name that is not found still starts a request with index -1; it reads nothing and ends
    // without an asset.
    return AssetBundleRequest::Start(Ref<AssetBundle>(this), InternalFind(name, typeName));
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets(const std::string& typeName) {
    std::vector<Ref<Object>> out;
    if (!m_Reader) return out;
    for (size_t i = 0; i < m_Reader->Entries().size(); ++i)
        if (TypeMatches(static_cast<int>(i), typeName))
            if (auto o = LoadEntry(static_cast<int>(i))) out.push_back(o);
    return out;
}

std::vector<Ref<Object>> AssetBundle::LoadAssetWithSubAssets(const std::string& name, const std::string& typeName) {
    std::vector<Ref<Object>> out;
    if (!m_Reader) return out;
    int main = m_Reader->FindMain(name);
    if (main < 0) return out;
    if (TypeMatches(main, typeName))
        if (auto o = LoadEntry(main)) out.push_back(o);
    // Sub-assets are found by their parent index, so the main asset comes first and the others
    // follow in entry order.
    for (size_t i = 0; i < m_Reader->Entries().size(); ++i)
        if (m_Reader->Entries()[i].parent == main && TypeMatches(static_cast<int>(i), typeName))
            if (auto o = LoadEntry(static_cast<int>(i))) out.push_back(o);
    return out;
}

Ref<Object> AssetBundle::LoadEntry(int index) {
    // Looking in the cache before reading spares a second read of the payload and gives repeated
    // loads the same object.
    if (static_cast<size_t>(index) < m_Loaded.size() && m_Loaded[static_cast<size_t>(index)]) return m_Loaded[static_cast<size_t>(index)];
    std::string payload, error;
    if (!m_Reader->ReadPayload(static_cast<size_t>(index), payload, error)) {
        Debug::LogError("AssetBundle '" + GetName() + "': " + error);
        InternalReportUnreadable(m_Path, error);
        return nullptr;
    }
    return InternalBuild(index, std::move(payload));
}

Ref<Object> AssetBundle::InternalBuild(int index, std::string payload) {
    if (!m_Reader || index < 0 || static_cast<size_t>(index) >= m_Reader->Entries().size()) return nullptr;
    const size_t at = static_cast<size_t>(index);
    // Checked again because asynchronous requests arrive here directly, and the entry may have
    // been built since their read began.
    if (at < m_Loaded.size() && m_Loaded[at]) return m_Loaded[at];
    if (std::find(m_Building.begin(), m_Building.end(), index) != m_Building.end()) return nullptr;  // an entry that refers to itself
    // Marks the entry as in progress for nested builds. If A refers to B and B back to A, the list
    // holds A, B when A is asked for again; that inner request gets null, and the recursion ends.
    m_Building.push_back(index);
    const std::shared_ptr<const BundleReader> reader = m_Reader;  // the entry outlives a release while building
    const BundleEntry& e = reader->Entries()[at];
    std::string error;
    // The callback can re-enter this method through Resolve, LoadAsset and LoadEntry, so m_Loaded
    // and m_Building may have changed when Create returns.
    Ref<Object> obj = BundleAssetFactory::Create(
        e.type, e.name, std::move(payload), [this](const std::string& n, const std::string& t) { return Resolve(n, t); }, error);
    m_Building.erase(std::find(m_Building.begin(), m_Building.end(), index));
    if (!obj) {
        Debug::LogError("AssetBundle '" + GetName() + "': " + error);
        InternalReportUnreadable(m_Path, error);
        return nullptr;
    }
    // A sub-asset takes its entry name as it stands; a top-level asset keeps the name the factory
    // left it with.
    if (e.parent >= 0) obj->SetName(e.name);
    if (m_Released) return obj;  // released while building: nothing is kept
    // Sized to the full entry count in one go, so every later index fits. A nested build may
    // already have done it.
    if (m_Loaded.size() <= at) m_Loaded.resize(reader->Entries().size());
    m_Loaded[at] = obj;
    return obj;
}

Ref<Object> AssetBundle::Resolve(const std::string& name, const std::string& typeName) {
    std::string type = typeName.empty() ? "Object" : typeName;
    // This bundle has priority, so a name present in several bundles resolves to its own copy.
    if (auto o = LoadAsset(name, type)) return o;
    // InternalFind only looks at names and types, so other bundles read no payload unless they
    // match. The first match decides, even if its load then fails.
    for (AssetBundle* other : Loaded())
        if (other != this && other->InternalFind(name, type) >= 0) return other->LoadAsset(name, type);
    return nullptr;
}

bool AssetBundle::Contains(const std::string& name) const { return m_Reader && m_Reader->FindMain(name) >= 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!m_Reader) return out;
    for (auto& e : m_Reader->Entries())
        if (e.parent == -1 && e.type != BundleEntryType::Scene) out.push_back(e.name);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    if (!m_Reader) return out;
    for (auto& e : m_Reader->Entries())
        if (e.parent == -1 && e.type == BundleEntryType::Scene) out.push_back(e.name);
    return out;
}

// One top-level scene is enough, even when the bundle carries assets too.
bool AssetBundle::IsStreamedSceneAssetBundle() const { return !GetAllScenePaths().empty(); }

void AssetBundle::Release(bool destroyObjects) {
    if (m_Released) return;
    // Set before any teardown, so a repeated call from Unload or OnNativeDestroy returns at once,
    // and a build still running sees that its result must not be cached.
    m_Released = true;
    auto& loaded = Loaded();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    for (auto& name : m_SceneNames) SceneManager::UnregisterSceneSource(name);
    m_SceneNames.clear();
    if (destroyObjects) {
        // The cache is moved out first, so code that runs during the destruction can not find
        // these objects in m_Loaded.
        auto objects = std::move(m_Loaded);
        for (auto& obj : objects)
            if (Object* o = obj.Get()) ObjectRegistry::Get().DestroyNow(o);
    }
    m_Loaded.clear();
    // A background read that has locked the reader keeps it alive until it finishes; reads that
    // start later find the handle expired.
    m_Reader.reset();
    m_ReaderHandle.reset();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (m_Released) return;
    // Must come before DestroyNow: OnNativeDestroy releases with false, which would lose the
    // caller's wish to destroy the objects.
    Release(unloadAllLoadedObjects);
    if (!IsDestroyed()) ObjectRegistry::Get().DestroyNow(this);
}

// A bundle destroyed by other means than Unload leaves its loaded objects alive and only gives up
// its references.
void AssetBundle::OnNativeDestroy() { Release(false); }

}  // namespace Engine
