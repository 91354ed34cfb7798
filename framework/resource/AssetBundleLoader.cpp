#include "framework/resource/AssetBundleLoader.h"

#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/ABEncrypt.h"
#include "framework/resource/BundleName.h"

#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/core/Debug.h"
#include "engine/net/UrlPath.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace QXGame::Resource {

std::string InsertBundleHash(const std::string& name, const std::string& hash) {
    static const std::string ext = ".bundle";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = name.find(ext, from)) != std::string::npos; from = at + ext.size()) {
        out.append(name, from, at - from);
        out += "_" + hash + ext;
    }
    out.append(name, from, std::string::npos);
    return out;
}

AssetBundleLoader::AssetBundleLoader(std::string_view name, int64_t size, std::string_view md5, std::string_view hash) : Size(size) {
    OwnTexts(name, md5, hash);
}

void AssetBundleLoader::OwnTexts(std::string_view name, std::string_view md5, std::string_view hash) {
    const size_t size = name.size() + md5.size() + hash.size();
    auto text = std::make_unique_for_overwrite<char[]>(size);
    char* at = text.get();
    for (std::string_view part : {name, md5, hash}) at = std::copy(part.begin(), part.end(), at);
    m_OwnText = std::move(text);
    std::string_view all(m_OwnText.get(), size);
    Name = RecordText(all.substr(0, name.size()));
    MD5 = RecordText(all.substr(name.size(), md5.size()));
    Hash = RecordText(all.substr(name.size() + md5.size()));
}

AssetBundleLoader::RecordViews AssetBundleLoader::ReadRecord(BinaryReader& reader) {
    RecordViews r;
    r.name = reader.ReadStringView();
    RequireSafeBundleName(r.name, "Bundle name");
    r.size = reader.ReadInt64();
    r.md5 = reader.ReadStringView();
    r.hash = reader.ReadStringView();
    return r;
}

void AssetBundleLoader::Deserialize(BinaryReader& reader) {
    RecordViews r = ReadRecord(reader);
    OwnTexts(r.name, r.md5, r.hash);
    Size = r.size;
}

void AssetBundleLoader::Serialize(BinaryWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteInt64(Size);
    writer.WriteString(MD5);
    writer.WriteString(Hash);
}

std::string AssetBundleLoader::NameWithHash() const { return InsertBundleHash(Name.str(), Hash.str()); }


AssetBundleLoader::Extras& AssetBundleLoader::More() {
    if (!m_Extras) m_Extras = std::make_unique<Extras>();
    return *m_Extras;
}

const Engine::Ref<Engine::AssetBundle>& AssetBundleLoader::AssetBundle() const {
    static const Engine::Ref<Engine::AssetBundle> none;
    return m_Extras ? m_Extras->assetBundle : none;
}

AssetBundleLoader::~AssetBundleLoader() {
    if (!m_Extras) return;
    const auto& request = m_Extras->request;
    if (request && !request->IsDone()) {
        request->completed.Remove(m_Extras->requestCallback);
        // Nobody can hold the bundle that is still arriving: unload it on arrival.
        request->completed.Add([](Engine::AsyncOperation* op) {
            if (auto bundle = static_cast<Engine::AssetBundleCreateRequest*>(op)->GetAssetBundle()) bundle->Unload(true);
        });
    }
}

const std::string& AssetBundleLoader::PersistentDataPath() {
    auto& path = More().persistentDataPath;
    if (!path)
        path = fmt::format(fmt::runtime(k_PathFormat), Config::PatchSetting::Instance().PatchFullPath(), Config::GameConfig::AssetBundleFolder, Name);
    return *path;
}

const std::string& AssetBundleLoader::StreamingDataPath() {
    auto& path = More().streamingDataPath;
    if (!path)
        path = fmt::format(fmt::runtime(k_PathFormat), Engine::Application::StreamingAssetsPath(), Config::GameConfig::AssetBundleFolder, Name);
    return *path;
}

namespace {
std::function<std::string()>& PatchURLSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

void AssetBundleLoader::SetPatchURLSource(std::function<std::string()> source) { PatchURLSource() = std::move(source); }

const std::string& AssetBundleLoader::URL() {
    auto& url = More().url;
    if (!url) {
        std::string base;
        if (PatchURLSource()) base = PatchURLSource()();
        else Engine::Debug::LogError("AssetBundleLoader: no patch address yet for " + Name);
        // The bundle's name is a file name, not address syntax: a space, "#", "?" or "%" in it is sent encoded.
        url = fmt::format(fmt::runtime(k_PathFormat), base, Config::GameConfig::AssetBundleFolder,
                            Engine::UrlPath::Encode(Config::PatchSetting::Instance().ABWithHash ? NameWithHash() : Name));
    }
    return *url;
}

const std::string& AssetBundleLoader::FilePath() {
    return m_ReadSource == ReadSrouce::PersistentData ? PersistentDataPath() : StreamingDataPath();
}

bool AssetBundleLoader::IsExist() {
    std::error_code ec;
    return std::filesystem::exists(PersistentDataPath(), ec);
}

void AssetBundleLoader::AddCompleted(CompletedCallback callback) {
    if (m_State == BundleLoadState::Completed || !callback) return;
    More().onCompleted.push_back(std::move(callback));
}

void AssetBundleLoader::RemoveCompleted(const CompletedCallback& callback) {
    if (!m_Extras) return;
    auto& subscribers = m_Extras->onCompleted;
    for (size_t i = subscribers.size(); i-- > 0;)
        if (subscribers[i] == callback) {
            subscribers.erase(subscribers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void AssetBundleLoader::CallCompleted() {
    // Subscribers may unload or load again; they see a fresh list.
    std::vector<CompletedCallback> subscribers;
    if (m_Extras) subscribers.swap(m_Extras->onCompleted);
    for (const CompletedCallback& cb : subscribers) cb(AssetBundle());
}

void AssetBundleLoader::LoadAsync() {
    if (m_State == BundleLoadState::AsyncLoading || m_State == BundleLoadState::Completed) return;
    const bool withdrawn = m_State == BundleLoadState::Unloading;
    m_State = BundleLoadState::AsyncLoading;
    if (withdrawn) return;  // the request in flight is kept, and so is its bundle
    Extras& more = More();
    more.request = ABEncrypt::LoadAssetBundleAsync(FilePath(), Config::GameConfig::ABEncryptLength);
    if (!more.requestCallback)
        more.requestCallback = Engine::Action<Engine::AsyncOperation*>::Bind(this, &AssetBundleLoader::OnCompleted);
    more.request->completed.Add(more.requestCallback);
}

void AssetBundleLoader::OnCompleted(Engine::AsyncOperation* op) {
    if (!op || !op->IsDone()) {
        Engine::Debug::LogError(fmt::format("Load AssetBundle {0} Failed!", Name));
        return;
    }
    auto* request = static_cast<Engine::AssetBundleCreateRequest*>(op);
    if (m_State == BundleLoadState::Unloading) {
        m_State = BundleLoadState::None;
        if (auto bundle = request->GetAssetBundle()) bundle->Unload(true);
        More().request.reset();
        return;
    }
    m_State = BundleLoadState::Completed;
    More().assetBundle = request->GetAssetBundle();
    More().request.reset();
    CallCompleted();
}

void AssetBundleLoader::Load() {
    switch (m_State) {
        case BundleLoadState::Completed: return;
        case BundleLoadState::Unloading:
            m_State = BundleLoadState::AsyncLoading;  // the unload is withdrawn
            [[fallthrough]];
        case BundleLoadState::AsyncLoading:
            // The request's completion runs OnCompleted from here.
            if (auto request = m_Extras ? m_Extras->request : nullptr) request->WaitForCompletion();
            return;
        case BundleLoadState::None:
            More().assetBundle = ABEncrypt::LoadAssetBundle(FilePath(), Config::GameConfig::ABEncryptLength);
            m_State = BundleLoadState::Completed;
            CallCompleted();
            return;
    }
}

void AssetBundleLoader::Unload() {
    switch (m_State) {
        case BundleLoadState::AsyncLoading: m_State = BundleLoadState::Unloading; break;
        case BundleLoadState::Completed:
            m_State = BundleLoadState::None;
            if (Engine::Ref<Engine::AssetBundle> bundle = std::exchange(More().assetBundle, nullptr)) bundle->Unload(true);
            break;
        case BundleLoadState::None:
        case BundleLoadState::Unloading: break;
    }
    if (m_Extras) m_Extras->onCompleted.clear();
}

Engine::Routine AssetBundleLoader::IE_LoadAsync() {
    Engine::Debug::Log("开始加载AB资源：" + URL());
    auto request = Engine::WebRequest::Get(URL());
    co_yield request->SendWebRequest();
    Engine::Ref<Engine::AssetBundle> bundle;
    if (request->IsSuccess()) bundle = Engine::AssetBundle::LoadFromMemory(request->GetData());
    else Engine::Debug::LogError(fmt::format("Download Assetbundle failed {0}", URL()));
    OnRemoteLoadCompleted(request->IsDone(), bundle);
}

void AssetBundleLoader::OnRemoteLoadCompleted(bool done, const Engine::Ref<Engine::AssetBundle>& bundle) {
    if (!done) {
        Engine::Debug::LogError(fmt::format("Load AssetBundle {0} Failed!", Name));
        return;
    }
    if (!bundle) {
        Engine::Debug::LogError(fmt::format("Load AssetBundle {0} Failed! ab == null", Name));
        return;
    }
    if (m_State == BundleLoadState::Unloading) {
        m_State = BundleLoadState::None;
        bundle->Unload(true);
        return;
    }
    m_State = BundleLoadState::Completed;
    More().assetBundle = bundle;
    CallCompleted();
}

}  // namespace QXGame::Resource
