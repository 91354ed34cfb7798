/*
 * Plays the tweens found on a list of target objects, all together or by group name. Gather sorts
 * them into tweenerDic and works out the total duration; until it has run, the play, reset, stop
 * and scrub methods find no tweens. The play methods rebuild activeTweenerList with the tweens of
 * external update style and set activeTweenCount from it. SetProgress instead places tweens at a
 * point in time without playing them forward.
 */
#include "framework/ui/tween/uTweenController.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace QXGame {

QX_REGISTER_TYPE(uTweenController, Engine::ScriptComponent)

using Engine::Ref;
using Engine::Tweener;

// Looks the name up in m_Index, which holds the group's position in m_Groups; null if unknown. The
// pointer reaches into m_Groups, so it must not be kept across Clear.
uTweenController::TweenList* uTweenController::GroupMap::Find(const std::string& name) {
    auto it = m_Index.find(name);
    return it == m_Index.end() ? nullptr : &m_Groups[it->second].second;
}

uTweenController::TweenList& uTweenController::GroupMap::GetOrAdd(const std::string& name) {
    if (TweenList* list = Find(name)) return *list;
    // The size before the append is the new group's position: the third group gets 2. Swapping
    // these two lines would store a wrong index.
    m_Index.emplace(name, m_Groups.size());
    m_Groups.emplace_back(name, TweenList{});
    return m_Groups.back().second;
}

// Both are cleared together, or m_Index would point at groups that are gone.
void uTweenController::GroupMap::Clear() {
    m_Groups.clear();
    m_Index.clear();
}

void uTweenController::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("targets", targets);
    v.Field("playOnAwake", playOnAwake);
    v.Field("animName", animName);
    v.Field("names", names);
    v.Field("currentIndex", currentIndex);
    v.Field("playBackSpeed", playBackSpeed);
}

// Rebuilds groups and duration from scratch, so it can be repeated after targets change. Empty
// targets are logged and skipped; a target listed twice has its tweens added twice.
void uTweenController::Gather() {
    duration = 0;
    tweenerDic.Clear();
    for (auto& target : targets) {
        if (!target) {
            Engine::Debug::Log("<color=red>" + GetName() + "上面uTweenController的Targets里面有空的对象！</color>");
            continue;
        }
        for (auto& tween : target->GetGameObject().GetComponents<Tweener>()) {
            AddTweener(tween);
            // The total is the latest end of any tween: delay 0.2 with duration 0.5 and delay 0
            // with duration 0.6 give 0.7.
            duration = std::max(duration, tween->delay + tween->duration);
        }
    }
}

void uTweenController::AddTweener(const Ref<Tweener>& tween) { tweenerDic.GetOrAdd(tween->groupName).push_back(tween); }

void uTweenController::OnEnable() {
    // There is no editor edit mode in this player: enabled means running.
    if (playOnAwake) Play();
}

void uTweenController::LogMissing(const std::string& tag) const {
    Engine::Debug::LogError(fmt::format("找不到{0}上的{1}动画！", GetName(), tag));
}

// Rewinds each tween to its start and plays it forward. It appends to activeTweenerList, so
// callers clear that list first and count it afterwards. With activeOnly, tweens are skipped by
// their object's own active flag; an inactive parent is not considered.
void uTweenController::RestartGroup(TweenList& group, bool activeOnly, bool setDelay, float delay) {
    for (auto& ref : group) {
        Tweener* tween = ref.Get();
        if (!tween || (activeOnly && !tween->GetGameObject().ActiveSelf())) continue;
        // Overwrites the tween's own delay for good: later plays without a delay and ScrubGroup
        // use the new one.
        if (setDelay) tween->delay = delay;
        tween->SetStarted(false);
        tween->SetFactor(0);
        // Shows the start state right away, so that a delayed tween does not wait in its old pose.
        tween->Sample(0, false);
        tween->PlayForward();
        if (tween->GetUpdateStyle() == Tweener::UpdateStyle::External) activeTweenerList.push_back(ref);
    }
}

void uTweenController::Play() {
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries()) RestartGroup(group, true, false, 0);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::Play(float delay) {
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries()) RestartGroup(group, true, true, delay);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::Play(const std::string& tag) {
    TweenList* group = tweenerDic.Find(tag);
    // Returns before the active list is touched, so an unknown tag leaves the current playback as
    // it was.
    if (!group) return LogMissing(tag);
    activeTweenerList.clear();
    RestartGroup(*group, true, false, 0);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::Play(const std::string& tag, float delay) {
    TweenList* group = tweenerDic.Find(tag);
    if (!group) return LogMissing(tag);
    activeTweenerList.clear();
    RestartGroup(*group, true, true, delay);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

// Unlike Play, also restarts tweens whose object is switched off.
void uTweenController::PlayWithoutActive() {
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries()) RestartGroup(group, false, false, 0);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::PlayWithoutActive(const std::string& tag) {
    TweenList* group = tweenerDic.Find(tag);
    if (!group) return LogMissing(tag);
    activeTweenerList.clear();
    RestartGroup(*group, false, false, 0);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

// With isNeedReset this is a full restart through Play. Otherwise neither factor nor started flag
// is touched, and each tween goes on from where it stands.
void uTweenController::PlayForward(bool isNeedReset) {
    if (isNeedReset) return Play();
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries())
        for (auto& ref : group) {
            Tweener* tween = ref.Get();
            if (!tween || !tween->GetGameObject().ActiveSelf()) continue;
            tween->PlayForward();
            if (tween->GetUpdateStyle() == Tweener::UpdateStyle::External) activeTweenerList.push_back(ref);
        }
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

// Counterpart of RestartGroup for playing backwards. With isNeedReset each tween is first put at
// its end, factor 1; without it the tween turns back from its present factor. Tweens on
// switched-off objects are skipped.
void uTweenController::ReverseGroup(TweenList& group, bool isNeedReset) {
    for (auto& ref : group) {
        Tweener* tween = ref.Get();
        if (!tween || !tween->GetGameObject().ActiveSelf()) continue;
        if (isNeedReset) {
            tween->SetStarted(false);
            tween->SetFactor(1);
            tween->Sample(1, false);
        }
        tween->PlayReverse();
        if (tween->GetUpdateStyle() == Tweener::UpdateStyle::External) activeTweenerList.push_back(ref);
    }
}

void uTweenController::PlayReverse(bool isNeedReset) {
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries()) ReverseGroup(group, isNeedReset);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::PlayReverse(const std::string& tag) {
    TweenList* group = tweenerDic.Find(tag);
    // Throws where Play with an unknown tag only logs, so callers must pass a name that exists.
    // The active list is still unchanged at this point.
    if (!group) throw std::invalid_argument("uTweenController.PlayReverse: " + GetName() + " has no tween group named " + tag);
    activeTweenerList.clear();
    ReverseGroup(*group, false);
    activeTweenCount = static_cast<int>(activeTweenerList.size());
}

void uTweenController::ResetToBeginning() {
    for (auto& [name, group] : tweenerDic.Entries())
        for (auto& ref : group)
            if (Tweener* tween = ref.Get()) tween->ResetToBeginning();
}

// An unknown tag is ignored without a log entry, as in ResetToEnd. Tweens on inactive objects are
// reset too.
void uTweenController::ResetToBeginning(const std::string& tag) {
    if (TweenList* group = tweenerDic.Find(tag))
        for (auto& ref : *group)
            if (Tweener* tween = ref.Get()) tween->ResetToBeginning();
}

void uTweenController::ResetToEnd() {
    for (auto& [name, group] : tweenerDic.Entries())
        for (auto& ref : group)
            if (Tweener* tween = ref.Get()) tween->ResetToEnd();
}

void uTweenController::ResetToEnd(const std::string& tag) {
    if (TweenList* group = tweenerDic.Find(tag))
        for (auto& ref : *group)
            if (Tweener* tween = ref.Get()) tween->ResetToEnd();
}

void uTweenController::Stop() {
    activeTweenerList.clear();
    for (auto& [name, group] : tweenerDic.Entries())
        for (auto& ref : group)
            if (Tweener* tween = ref.Get()) tween->SetEnabled(false);
    activeTweenCount = 0;
}

void uTweenController::Stop(const std::string& tag) {
    TweenList* group = tweenerDic.Find(tag);
    if (!group) return LogMissing(tag);
    activeTweenerList.clear();
    for (auto& ref : *group)
        if (Tweener* tween = ref.Get()) tween->SetEnabled(false);
    activeTweenCount = 0;
}

// Switches every gathered tween on or off without rewinding it; activeTweenerList and
// activeTweenCount stay as they are, unlike in Stop.
void uTweenController::SetTweenState(bool state) {
    for (auto& [name, group] : tweenerDic.Entries())
        for (auto& ref : group)
            if (Tweener* tween = ref.Get()) tween->SetEnabled(state);
}

// Puts each tween of the group at currentTime. Tweens whose window does not contain that time,
// because their delay has not passed or their end lies behind, keep their present state.
void uTweenController::ScrubGroup(TweenList& group) {
    for (auto& ref : group) {
        Tweener* tween = ref.Get();
        if (!tween || !tween->GetGameObject().ActiveSelf()) continue;
        if (currentTime < tween->delay) continue;
        // A pass of no length has no window to scrub through.
        if (tween->duration <= 0) continue;
        // Position inside the tween's own window: time 0.5 with delay 0.2 and duration 0.6 gives
        // 0.5.
        const float f = (currentTime - tween->delay) / tween->duration;
        if (f > 1) continue;
        tween->SetFactor(std::clamp(f, 0.0f, 1.0f));
        tween->Sample(tween->GetFactor(), false);
        if (tween->IsEnabled()) {
            // A running tween takes a fresh start time from the scrubbed factor.
            Engine::GameObject& go = tween->GetGameObject();
            go.SetActive(false);
            go.SetActive(true);
        }
    }
}

// Takes a fraction of the total duration: 0.5 of 0.8 seconds sets currentTime to 0.4. The groups
// to scrub are chosen by animName, and an unknown name moves no tween although progress and time
// are still stored.
void uTweenController::SetProgress(float value) {
    m_progress = value;
    currentTime = duration * value;
    // The replacement stays in animName, which is also a serialized field.
    if (animName.empty()) animName = allName;
    if (animName == allName) {
        for (auto& [name, group] : tweenerDic.Entries()) ScrubGroup(group);
    } else if (TweenList* group = tweenerDic.Find(animName)) {
        ScrubGroup(*group);
    }
}

// Lists the names SetProgress understands: allName first, which stands for all groups, then the
// groups in the order Gather met them.
std::vector<std::string> uTweenController::GetAnimNames() const {
    std::vector<std::string> out;
    out.reserve(tweenerDic.Count() + 1);
    out.emplace_back(allName);
    for (auto& [name, group] : tweenerDic.Entries()) out.push_back(name);
    return out;
}

}  // namespace QXGame
