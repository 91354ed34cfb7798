/*
 * Runs the life of a reference: Init finds the dependencies, Load or LoadAsync brings them in, a
 * completion step of the subclass ends in Finish, and the last release resets everything in
 * Destroy. Subscribers present at the finish are called directly, later ones through a deferred
 * call. Callbacks can re-enter and release the reference, so methods hold a share of themselves
 * and compare the version, which changes only in Destroy, before going on.
 */
#include "framework/resource/AssetReferenceBase.h"

#include "framework/common/DelayActionManager.h"
#include "framework/resource/InnerAsyncOperation.h"
#include "framework/resource/ResourceManager.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Debug.h"

#include <fmt/format.h>

namespace QXGame::Resource {

namespace {

// The called list's room serves the next subscribers (a bundle's reference gets one per
// asset on every load), unless new ones arrived meanwhile.
void KeepCapacity(std::vector<IAssetReference::Callback>& list, std::vector<IAssetReference::Callback>& called) {
    // Clearing destroys the called callbacks but keeps the buffer, which is handed back only if it
    // is larger than the one the list has now.
    called.clear();
    if (list.empty() && list.capacity() < called.capacity()) list.swap(called);
}

}  // namespace

AssetReferenceBase::~AssetReferenceBase() {
    // Handles that outlive the object read as invalid.
    while (m_Links) {
        ReferenceLink* link = m_Links;
        m_Links = link->next;
        link->reference = nullptr;
        link->prev = link->next = nullptr;
    }
}

void AssetReferenceBase::ShareWithHandles() {
    // Without handles there is nobody to share with, and shared_from_this is not needed. Handles
    // that already have an owner keep it.
    if (!m_Links) return;
    std::shared_ptr<IAssetReference> self = shared_from_this();
    for (ReferenceLink* link = m_Links; link; link = link->next)
        if (!link->owner) link->owner = self;
}

void AssetReferenceBase::Init(ResourceManager* rm, std::string assetPath, std::optional<std::string> subAssetName) {
    m_RM = rm;
    m_AssetPath = std::move(assetPath);
    m_SubAssetName = std::move(subAssetName);
    if (m_SubAssetName) m_ID = fmt::format("{0}[{1}]", m_AssetPath, *m_SubAssetName);
    else m_ID.clear();
    m_State = AssetLoadState::Inited;
    // Comes last because finding dependencies reads the manager, path and identifier set above.
    FindDependency();
}

void AssetReferenceBase::ReleaseLast() {
    if (m_RefCount <= 0) {
        // An extra release must not push the count below zero, or the next holder's
        // release would never destroy the reference.
        Engine::Debug::LogError(fmt::format("Reference：{0} less than 0!", m_AssetPath));
        return;
    }
    if (--m_RefCount == 0) Destroy();
}

void AssetReferenceBase::Load() {
    // Only a completed reference is skipped: one in Error is tried again, and one loading
    // asynchronously is finished here.
    if (m_State == AssetLoadState::Completed) return;
    auto keep = shared_from_this();
    if (!m_Dependency) {
        OnDepAllLoaded();
        return;
    }
    const int version = m_Version;
    const bool overtaking = m_State == AssetLoadState::AsyncLoading;
    // A dependency's completion may re-enter and release this reference; stop then.
    for (size_t i = 0; m_Dependency && i < m_Dependency->size(); ++i) {
        std::shared_ptr<IAssetReference> dep = (*m_Dependency)[i];
        // Withdraws the asynchronous subscription first. Otherwise the dependency finishing inside
        // Load would count as an asynchronous arrival, and the last one would start
        // OnDepAllLoadedAsync in the middle of this synchronous load.
        if (overtaking) dep->RemoveCompleted(DepCallback());
        dep->Load();
        if (m_Version != version) return;
    }
    // The asynchronous step in flight is let go before the synchronous step delivers the result.
    m_InnerOperation.reset();
    OnDepAllLoaded();
}

void AssetReferenceBase::LoadAsync() {
    if (m_State == AssetLoadState::Completed || m_State == AssetLoadState::AsyncLoading) return;
    auto keep = shared_from_this();
    // A retry after Error must count from zero, or leftovers of the earlier attempt would upset
    // the comparison with the number of dependencies.
    m_DepLoadedCount = 0;
    m_State = AssetLoadState::AsyncLoading;
    // With no dependency to signal, nothing would ever count up to the end.
    if (!m_Dependency || m_Dependency->empty()) {
        OnDepAllLoadedAsync();
        return;
    }
    const int version = m_Version;
    for (size_t i = 0; m_Dependency && i < m_Dependency->size(); ++i) {
        std::shared_ptr<IAssetReference> dep = (*m_Dependency)[i];
        dep->LoadAsync();
        if (m_Version != version) return;
        // Subscribing after the start means that a dependency already finished by now answers
        // through the deferred call, not inside this loop. With two dependencies, one of them
        // already loaded, the count reaches 1 on that call and 2 when the other finishes.
        dep->AddCompleted(DepCallback());
    }
}

const IAssetReference::Callback& AssetReferenceBase::DepCallback() {
    // Made once per use and kept, so that RemoveCompleted is given a callback equal to the one
    // that was added. The captured version makes a late call from an earlier use do nothing.
    if (!m_DepCallback) {
        std::weak_ptr<AssetReferenceBase> self = weak_from_this();
        const int version = m_Version;
        m_DepCallback = Callback([self, version](IAssetReference& dep) {
            auto ref = self.lock();
            if (ref && ref->m_Version == version) ref->OnDepLoadAsyncFinished(dep);
        });
    }
    return m_DepCallback;
}

void AssetReferenceBase::OnDepLoadAsyncFinished(IAssetReference&) {
    // Failed dependencies count too, since Finish calls subscribers on Error as well; the
    // completion step then finds out whether the bundle is there.
    ++m_DepLoadedCount;
    if (m_Dependency && m_DepLoadedCount == static_cast<int>(m_Dependency->size())) OnDepAllLoadedAsync();
}

void AssetReferenceBase::AddCompleted(Callback callback) {
    if (m_State == AssetLoadState::None || !callback) return;
    m_OnLoadComplete.push_back(std::move(callback));
    // While the load has not ended, the subscriber just waits for Finish. After the end it is
    // never called from inside AddCompleted, and one pending deferred call serves all that arrive
    // before it runs.
    if (m_State != AssetLoadState::Completed && m_State != AssetLoadState::Error) return;
    if (!m_IsDelayAdded) ScheduleDelayedCompletion();
    // The pending call may wait for a host, its own torn down (a reload).
    else DelayActionManager::ResumeCarriedOver();
}

void AssetReferenceBase::RemoveCompleted(const Callback& callback) { RemoveLast(m_OnLoadComplete, callback); }

void AssetReferenceBase::AddDestroyed(Callback callback) {
    if (m_State == AssetLoadState::None || !callback) return;
    m_OnDestroy.push_back(std::move(callback));
}

void AssetReferenceBase::RemoveDestroyed(const Callback& callback) { RemoveLast(m_OnDestroy, callback); }

void AssetReferenceBase::RemoveLast(std::vector<Callback>& list, const Callback& callback) {
    // Searches from the back, so of equal callbacks the latest goes: removing A from A, B, A
    // leaves A, B.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == callback) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void AssetReferenceBase::ScheduleDelayedCompletion() {
    m_IsDelayAdded = true;
    // The call keeps the object alive and does nothing to a later use of it.
    std::weak_ptr<AssetReferenceBase> self = weak_from_this();
    const int version = m_Version;
    DelayActionManager::GetOrCreate().AddDelayAction(DynamicDelegate("DelayCallCompleteAction", [self, version] {
        auto ref = self.lock();
        if (ref && ref->m_Version == version) ref->DelayCallCompleteAction();
    }));
}

void AssetReferenceBase::DelayCallCompleteAction() {
    // Cleared before the subscribers run, so one that subscribes again can schedule a new call.
    m_IsDelayAdded = false;
    if (!IsValid() || (m_State != AssetLoadState::Completed && m_State != AssetLoadState::Error) || m_OnLoadComplete.empty()) return;
    auto keep = shared_from_this();
    std::vector<Callback> subscribers;
    subscribers.swap(m_OnLoadComplete);
    for (const Callback& cb : subscribers) cb(*this);
    KeepCapacity(m_OnLoadComplete, subscribers);
}

void AssetReferenceBase::Finish(bool hasResult) {
    // Set before the calls, so subscribers see the outcome, and one added meanwhile takes the
    // deferred path.
    m_State = hasResult ? AssetLoadState::Completed : AssetLoadState::Error;
    if (m_OnLoadComplete.empty()) return;
    auto keep = shared_from_this();
    // Subscribers that arrive while these run are served by the deferred call.
    std::vector<Callback> subscribers;
    subscribers.swap(m_OnLoadComplete);
    for (const Callback& cb : subscribers) cb(*this);
    KeepCapacity(m_OnLoadComplete, subscribers);
}

void AssetReferenceBase::OnDestroy() {
    if (m_OnDestroy.empty()) return;
    std::vector<Callback> subscribers;
    // Each subscriber runs once. One added during these calls is not run: Destroy drops it.
    subscribers.swap(m_OnDestroy);
    for (const Callback& cb : subscribers) cb(*this);
    KeepCapacity(m_OnDestroy, subscribers);
}

void AssetReferenceBase::Destroy() {
    auto keep = shared_from_this();
    // Runs before anything is reset, so subscribers can still read the path, result and
    // dependencies.
    OnDestroy();
    if (m_Dependency) {
        // Moved out first, so code re-entered from a release finds no dependencies left to release
        // twice.
        Dependencies deps = std::move(*m_Dependency);
        m_Dependency.reset();
        for (auto& dep : deps) {
            // Needs this use's callback, so it must come before m_DepCallback is reset and the
            // version raised.
            dep->RemoveCompleted(DepCallback());
            dep->Release();
        }
    }
    // Dropped only once this use is over: a callback may hold the last handle of it.
    // (Declared in this order, the load subscribers go first, as they always did.)
    std::vector<Callback> droppedDestroyed, dropped;
    dropped.swap(m_OnLoadComplete);
    droppedDestroyed.swap(m_OnDestroy);
    ClearResult();
    m_AssetPath.clear();
    m_SubAssetName.reset();
    m_ID.clear();
    m_RM = nullptr;
    m_Dependency.reset();
    m_InnerOperation.reset();
    m_OnLoadComplete.clear();
    m_OnDestroy.clear();
    m_RefCount = 0;
    m_DepLoadedCount = 0;
    m_State = AssetLoadState::None;
    m_IsDelayAdded = false;
    m_DepCallback = Callback();
    // Ends this use: a deferred call scheduled at version 3 now finds 4 and returns, and loops in
    // Load and LoadAsync stop.
    ++m_Version;
    KeepCapacity(m_OnLoadComplete, dropped);
    KeepCapacity(m_OnDestroy, droppedDestroyed);
}

void AssetReferenceBase::FindBundleDependency() {
    if (m_Dependency) return;
    std::string bundle = m_RM ? m_RM->GetAssetBundleName(m_AssetPath) : std::string();
    if (bundle.empty()) {
        Engine::Debug::LogError(fmt::format("Resource Error: Cant Find AssetBundle of {0}, typeis {1}, {2}", GetID(), ClassName(), m_AssetPath));
        // The dependency stays unset, so a later load goes straight to the completion step, which
        // has no bundle to load from.
        return;
    }
    if (auto dep = m_RM->GetReference<Engine::AssetBundle>(bundle)) m_Dependency = Dependencies{std::move(dep)};
}

IAssetReference* AssetReferenceBase::FirstDependency() const {
    return m_Dependency && !m_Dependency->empty() ? (*m_Dependency)[0].get() : nullptr;
}

Engine::AssetBundle* AssetReferenceBase::DependencyBundle(bool logMissingDependency) const {
    const char* problem = nullptr;
    Engine::AssetBundle* bundle = nullptr;
    if (!m_Dependency || m_Dependency->empty()) {
        if (!logMissingDependency) return nullptr;
        problem = "m_Dependency 为空";
    } else if (auto* dep = dynamic_cast<AssetReference<Engine::AssetBundle>*>((*m_Dependency)[0].get()); !dep) {
        // The first dependency must be a reference to a loaded bundle; another kind fails the cast
        // and is logged even when the missing-dependency line is not wanted.
        problem = "dep 为空";
    } else if (!(bundle = dep->Result().Get())) {
        problem = "m_Dependency Result 为空";
    }
    if (problem)
        Engine::Debug::LogError(fmt::format("Resource Error，{0}: Cant Find AssetBundle of {1}, typeis {2}, {3}", problem, GetID(), ClassName(), m_AssetPath));
    return bundle;
}

}  // namespace QXGame::Resource
