/*
 * Writes each tweened value to an audio source, looked up on first use and doing nothing while
 * there is none.
 */
#include "framework/ui/tween/uTweenAudioVolume.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenAudioVolume, Engine::ValueTweener)

void uTweenAudioVolume::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (audioSource) audioSource->SetVolume(value);
}

}  // namespace QXGame
