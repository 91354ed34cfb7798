#pragma once
// Gathers the tweens on a list of objects, groups them by group name and plays,
// reverses, resets, stops or scrubs one group or all of them with one call. It
// never advances a tween itself: per-frame and per-physics-step tweens run once
// enabled; externally driven ones are listed in activeTweenerList for a driver.
#include "engine/animation/Tweener.h"
#include "engine/scene/ScriptComponent.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QXGame {

class uTweenController : public Engine::ScriptComponent {
    QX_OBJECT("uTweenController")
public:
    using TweenList = std::vector<Engine::Ref<Engine::Tweener>>;
    static constexpr const char* allName = "All";

    // Groups by name in the order they first appeared.
    class GroupMap {
    public:
        TweenList* Find(const std::string& name);
        TweenList& GetOrAdd(const std::string& name);
        void Clear();
        size_t Count() const { return m_Groups.size(); }
        std::vector<std::pair<std::string, TweenList>>& Entries() { return m_Groups; }
        const std::vector<std::pair<std::string, TweenList>>& Entries() const { return m_Groups; }

    private:
        std::vector<std::pair<std::string, TweenList>> m_Groups;
        std::unordered_map<std::string, size_t> m_Index;
    };

    std::vector<Engine::Ref<Engine::Transform>> targets;
    GroupMap tweenerDic;
    TweenList activeTweenerList;
    int activeTweenCount = 0;
    float duration = 0;
    bool playOnAwake = false;
    std::string animName;
    float m_progress = 0;
    float currentTime = 0;
    std::vector<std::string> names;
    int currentIndex = 0;
    float playBackSpeed = 1;

    void Play();
    void Play(float delay);
    void Play(const std::string& tag);
    void Play(const std::string& tag, float delay);
    void PlayForward(bool isNeedReset);
    void PlayReverse() { PlayReverse(true); }
    void PlayReverse(bool isNeedReset);
    // The group must exist (one of GetAnimNames); an unknown name is misuse and throws.
    void PlayReverse(const std::string& tag);
    void PlayReverse(const char* tag) { PlayReverse(std::string(tag)); }  // not the bool form
    void PlayWithoutActive();
    void PlayWithoutActive(const std::string& tag);
    void ResetToBeginning();
    void ResetToBeginning(const std::string& tag);
    void ResetToEnd();
    void ResetToEnd(const std::string& tag);
    void Stop();
    void Stop(const std::string& tag);
    void SetTweenState(bool state);
    float GetProgress() const { return m_progress; }
    void SetProgress(float value);
    std::vector<std::string> GetAnimNames() const;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { Gather(); }
    void OnEnable() override;

private:
    void Gather();
    void AddTweener(const Engine::Ref<Engine::Tweener>& tween);
    // Restart-and-play of one group; delay < 0 leaves the delays alone.
    void RestartGroup(TweenList& group, bool activeOnly, bool setDelay, float delay);
    void ReverseGroup(TweenList& group, bool isNeedReset);
    void ScrubGroup(TweenList& group);
    void LogMissing(const std::string& tag) const;
};

}  // namespace QXGame
