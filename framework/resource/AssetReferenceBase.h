#pragma once
// The bookkeeping every asset reference shares: count, state, dependencies, the
// asynchronous step in flight, completion and destruction subscribers, the deferred
// completion call and the version that handles check. AssetReference<T> adds the
// typed result; the reference classes replace FindDependency and the completion steps.
#include "framework/resource/AssetLoadState.h"
#include "framework/resource/IAssetReference.h"
#include "framework/resource/ReferenceLink.h"

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetBundle;
class Object;
}  // namespace Engine

namespace QXGame::Resource {

class InnerAsyncOperation;

class AssetReferenceBase : public IAssetReference, public std::enable_shared_from_this<AssetReferenceBase> {
public:
    using Dependencies = std::vector<std::shared_ptr<IAssetReference>>;
    ~AssetReferenceBase() override;

    void Load() final;
    void LoadAsync() final;
    void Acquire() final { ++m_RefCount; }
    // Most releases only count down; the last one (or one too many) goes the long way.
    void Release() final {
        if (m_RefCount > 1) --m_RefCount;
        else ReleaseLast();
    }
    void Init(ResourceManager* rm, std::string assetPath, std::optional<std::string> subAssetName) override;
    // The path itself for a main asset, "path[sub]" for a sub-asset.
    const std::string& GetID() const final { return m_SubAssetName ? m_ID : m_AssetPath; }
    void AddCompleted(Callback callback) final;
    void RemoveCompleted(const Callback& callback) final;
    void AddDestroyed(Callback callback) final;
    void RemoveDestroyed(const Callback& callback) final;
    bool IsDone() const final { return m_State == AssetLoadState::Completed; }
    int Version() const final { return m_Version; }
    bool IsValid() const final { return m_State != AssetLoadState::None; }
    bool IsError() const final { return m_State == AssetLoadState::Error; }

    AssetLoadState Status() const { return m_State; }
    const std::shared_ptr<InnerAsyncOperation>& InnerOperation() const { return m_InnerOperation; }
    const std::optional<Dependencies>& GetDependency() const { return m_Dependency; }
    int RefCount() const { return m_RefCount; }
    const std::string& AssetPath() const { return m_AssetPath; }
    const std::optional<std::string>& SubAssetName() const { return m_SubAssetName; }
    ResourceManager* Manager() const { return m_RM; }

    // The deferred completion call: serves subscribers that arrived after the finish.
    void DelayCallCompleteAction();
    // Runs the synchronous completion step (the deferred step of references without bundles).
    void CompleteSynchronously() { OnDepAllLoaded(); }
    // Finishes with an engine object, stored as the result type (null when it is not one).
    virtual void OnFinishedObject(const Engine::Ref<Engine::Object>& result) = 0;

    // The handles over this object (see ReferenceLink).
    [[gnu::always_inline]] void Attach(ReferenceLink& link) noexcept {
        link.reference = this;
        link.prev = nullptr;
        link.next = m_Links;
        if (m_Links) m_Links->prev = &link;
        m_Links = &link;
    }
    [[gnu::always_inline]] void Detach(ReferenceLink& link) noexcept {
        if (link.prev) link.prev->next = link.next;
        else m_Links = link.next;
        if (link.next) link.next->prev = link.prev;
        link = ReferenceLink{};
    }
    // Gives every handle over this object a share of it: its keeper drops it while in use.
    void ShareWithHandles();

protected:
    AssetReferenceBase() = default;

    virtual void FindDependency() = 0;
    virtual void OnDepAllLoaded() = 0;
    virtual void OnDepAllLoadedAsync() = 0;
    // Raises Destroyed; subclasses extend it (the reference is still intact here).
    virtual void OnDestroy();
    virtual void ClearResult() = 0;

    // The end of every load: state from the outcome, then the subscribers in order.
    void Finish(bool hasResult);
    void OnDepLoadAsyncFinished(IAssetReference& dep);
    void Destroy();
    void SetInnerOperation(std::shared_ptr<InnerAsyncOperation> op) { m_InnerOperation = std::move(op); }
    void SetDependency(std::optional<Dependencies> deps) { m_Dependency = std::move(deps); }
    // The dependency finder of plain assets: the bundle that the asset map names.
    void FindBundleDependency();
    IAssetReference* FirstDependency() const;
    // The loaded bundle of the first dependency for the completion steps of plain
    // assets, or null after logging why (the missing-dependency line only when asked).
    Engine::AssetBundle* DependencyBundle(bool logMissingDependency) const;
    const std::string& ClassName() const { return GetReferenceClass().name; }

private:
    // This use's subscriber on its dependencies; it holds the reference weakly.
    const Callback& DepCallback();
    static void RemoveLast(std::vector<Callback>& list, const Callback& callback);
    void ScheduleDelayedCompletion();
    void ReleaseLast();

    std::string m_AssetPath;
    std::optional<std::string> m_SubAssetName;
    std::string m_ID;  // set for a sub-asset only
    ResourceManager* m_RM = nullptr;
    std::optional<Dependencies> m_Dependency;
    std::shared_ptr<InnerAsyncOperation> m_InnerOperation;
    std::vector<Callback> m_OnLoadComplete;
    std::vector<Callback> m_OnDestroy;
    int m_RefCount = 0;
    int m_DepLoadedCount = 0;
    AssetLoadState m_State = AssetLoadState::None;
    bool m_IsDelayAdded = false;
    int m_Version = 0;
    Callback m_DepCallback;
    ReferenceLink* m_Links = nullptr;
};

}  // namespace QXGame::Resource
