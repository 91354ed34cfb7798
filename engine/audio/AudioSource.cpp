/*
 * Tracks playback with two flags and a clock. Play, Stop and the pause calls set the flags; Update
 * advances the clock while playing and not paused, and stops or wraps at the clip's length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/runtime/Time.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(AudioSource, ScriptComponent)

float AudioSource::ClipLength() const { return m_Clip ? m_Clip->Length() : 0; }

void AudioSource::Play() {
    if (!m_Clip) return;
    m_Playing = true;
    m_Paused = false;
    m_Time = 0;
    ++m_PlayCount;
}

void AudioSource::Stop() {
    m_Playing = false;
    m_Paused = false;
    m_Time = 0;
}

void AudioSource::Pause() {
    if (m_Playing) m_Paused = true;
}

void AudioSource::UnPause() { m_Paused = false; }

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float) {
    if (clip) ++m_OneShotCount;
}

void AudioSource::OnEnable() {
    // Starts by itself only once; later enables resume what OnDisable paused.
    if (m_PlayOnAwake && !m_PlayedOnAwake) {
        m_PlayedOnAwake = true;
        Play();
    } else if (m_Playing) {
        m_Paused = false;
    }
}

void AudioSource::OnDisable() {
    if (m_Playing) m_Paused = true;
}

void AudioSource::Update() {
    if (!m_Playing || m_Paused) return;
    // Speed is the magnitude of the pitch, so -2 also advances two seconds per second.
    m_Time += Time::DeltaTime() * std::fabs(m_Pitch);
    float length = ClipLength();
    if (length <= 0 || m_Time < length) return;
    // Wrapping keeps the overshoot: 2.5 in a 2 second clip becomes 0.5.
    if (m_Loop) m_Time = std::fmod(m_Time, length);
    else Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("m_audioClip", m_Clip);
    v.Field("m_Volume", m_Volume);
    v.Field("m_Pitch", m_Pitch);
    v.Field("Loop", m_Loop);
    v.Field("Mute", m_Mute);
    v.Field("m_PlayOnAwake", m_PlayOnAwake);
}

}  // namespace Engine
