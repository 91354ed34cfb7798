#pragma once
// AudioSource: plays its clip as time passes: it stops at the
// clip's end unless it loops; one-shots play alongside. There is no sound device
// here: what plays, and when, is the observable result.
#include "engine/assets/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

namespace Engine {

class AudioSource : public ScriptComponent {
    QX_OBJECT("AudioSource")
public:
    Ref<AudioClip> GetClip() const { return m_Clip; }
    void SetClip(Ref<AudioClip> clip) { m_Clip = std::move(clip); }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float v) { m_Volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float p) { m_Pitch = p; }
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool v) { m_Loop = v; }
    bool GetMute() const { return m_Mute; }
    void SetMute(bool v) { m_Mute = v; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    float GetTime() const { return m_Time; }
    void SetTime(float t) { m_Time = t < 0 ? 0 : t; }
    // Seconds of the clip; 0 when unknown (it then plays until stopped).
    float ClipLength() const;
    int PlayCount() const { return m_PlayCount; }
    int OneShotCount() const { return m_OneShotCount; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = true;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_PlayedOnAwake = false;
    float m_Time = 0;
    int m_PlayCount = 0;
    int m_OneShotCount = 0;
};

}  // namespace Engine
