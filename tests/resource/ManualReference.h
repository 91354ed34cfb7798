/*
 * Lets a test drive references by hand, with no bundles or files. ManualImp maps text assets to
 * ManualReference, which looks up its dependencies in ManualWorld and finishes as a leaf or a
 * parent. An asynchronous leaf parks a ManualOperation in the pending list, and Complete later
 * delivers success or failure to its owner. ManualWorld is one object for the whole process, so
 * what a test puts there stays until it is removed.
 */
#pragma once
// A reference graph without bundles for the reference-lifecycle tests: paths listed in
// ManualWorld::deps depend on other paths; leaves finish when the test says so
// (asynchronously) or at once when listed as available (synchronously).
#include "framework/resource/AssetReference.h"
#include "framework/resource/IResourceManagerImp.h"
#include "framework/resource/InnerAsyncOperation.h"
#include "framework/resource/ResourceManager.h"

#include "engine/core/Object.h"
#include "engine/resources/TextAsset.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QXTest {

class ManualOperation;

struct ManualWorld {
    std::map<std::string, std::vector<std::string>> deps;
    // Read only on the synchronous path; an asynchronous leaf waits for Complete even when it is
    // listed here.
    std::set<std::string> syncAvailable;
    std::vector<std::shared_ptr<ManualOperation>> pending;
    // Goes up with each asynchronous leaf start, so a leaf started twice for one path shows as 2.
    std::map<std::string, int> asyncStarts;
    // Finishes the pending asynchronous leaf loads of a path (all when empty).
    void Complete(const std::string& path, bool ok);
    static ManualWorld& Get() {
        static ManualWorld world;
        return world;
    }
};

class ManualReference : public QXGame::Resource::AssetReference<Engine::TextAsset> {
public:
    static std::string ClassName() { return "ManualReference"; }
    const QXGame::Resource::ReferenceType& GetReferenceClass() const override {
        return QXGame::Resource::ReferenceType::Of<ManualReference>();
    }
    // A null result is how failure is reported. On success the asset is made from "leaf:" plus the
    // ID, which tells it from a parent's "parent:".
    void FinishLeaf(bool ok) { OnFinished(ok ? Engine::Object::Create<Engine::TextAsset>("leaf:" + GetID()) : nullptr); }

protected:
    // Returns early when dependencies are already set, so they aren't requested twice. A path
    // without an entry in deps leaves GetDependency null, and that is how the methods below
    // recognise a leaf.
    void FindDependency() override {
        if (GetDependency()) return;
        auto it = ManualWorld::Get().deps.find(AssetPath());
        if (it == ManualWorld::Get().deps.end()) return;
        Dependencies list;
        for (auto& d : it->second)
            if (auto r = Manager()->GetReference<Engine::TextAsset>(d)) list.push_back(r);
        SetDependency(std::move(list));
    }
    void OnDepAllLoaded() override {
        if (!GetDependency()) {
            FinishLeaf(ManualWorld::Get().syncAvailable.count(GetID()) > 0);
            return;
        }
        FinishParent();
    }
    void OnDepAllLoadedAsync() override;
    // One dependency that isn't done makes the whole parent finish with null. The return keeps
    // OnFinished to a single call.
    void FinishParent() {
        for (auto& d : *GetDependency())
            if (!d->IsDone()) {
                OnFinished(nullptr);
                return;
            }
        OnFinished(Engine::Object::Create<Engine::TextAsset>("parent:" + GetID()));
    }
};

class ManualOperation : public QXGame::Resource::InnerAsyncOperation {
public:
    ManualOperation(std::shared_ptr<QXGame::Resource::AssetReferenceBase> owner, std::string path)
        : InnerAsyncOperation(std::move(owner)), path(std::move(path)) {}
    void Start() override {}
    void Deliver(bool ok) {
        // The operation may outlive its owner's interest in it; without a current owner the
        // delivery does nothing. The unchecked cast relies on operations being created for a
        // ManualReference, as OnDepAllLoadedAsync does.
        if (auto o = CurrentOwner()) static_cast<ManualReference&>(*o).FinishLeaf(ok);
    }
    std::string path;
};

inline void ManualReference::OnDepAllLoadedAsync() {
    if (GetDependency()) {
        FinishParent();
        return;
    }
    ++ManualWorld::Get().asyncStarts[GetID()];
    auto op = std::make_shared<ManualOperation>(shared_from_this(), GetID());
    SetInnerOperation(op);
    ManualWorld::Get().pending.push_back(op);
}

inline void ManualWorld::Complete(const std::string& path, bool ok) {
    // Works on a moved-out list because Deliver can set off new loads that push into pending,
    // which would upset a loop over it. Such new loads wait for the next Complete. With a, b, a
    // pending, completing "a" delivers two and puts b back.
    auto list = std::move(pending);
    pending.clear();
    for (auto& op : list) {
        if (path.empty() || op->path == path) op->Deliver(ok);
        else pending.push_back(op);
    }
}

// A back end whose text assets are manual references; everything else is unknown.
class ManualImp : public QXGame::Resource::IResourceManagerImp {
public:
    void ClearAllResource() override {}
    Engine::Ref<Engine::TextAsset> LoadLuaFile(const std::string&) override { return nullptr; }
    void PreloadLuaAssetBundle(std::function<void()> cb) override { cb(); }
    // Must name the same class as ManualReference::GetReferenceClass. Other result types keep
    // their plain reference type.
    const QXGame::Resource::ReferenceType& GetReferenceType(const QXGame::Resource::ResultTypeInfo& r) override {
        if (r.type == typeid(Engine::TextAsset)) return QXGame::Resource::ReferenceType::Of<ManualReference>();
        return r.plain;
    }
    QXGame::Resource::HandlePtr<QXGame::Resource::AssetReferenceHandler<Engine::SpriteAtlas>> LoadSpriteAtlasAsync(const std::string&,
                                                                                                      SpriteAtlasCallback) override {
        return nullptr;
    }
    void InitManifest(std::function<void()> f) override { f(); }
    // The second callback is never called.
    void InitManifest(std::function<void()> f, std::function<void()>) override { f(); }
    std::vector<std::string> GetAllDependencies(const std::string&) override { return {}; }
    std::string GetAssetBundleName(const std::string&) override { return {}; }
    void LoadScene(const std::string&) override {}
    void UnLoadScene(const std::string&) override {}
};

}  // namespace QXTest
