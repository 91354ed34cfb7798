#pragma once
// Fades the volume of the audio source on its object.
#include "engine/animation/ValueTweener.h"
#include "engine/audio/AudioSource.h"

namespace QXGame {

class uTweenAudioVolume : public Engine::ValueTweener {
    QX_OBJECT("uTweenAudioVolume")
public:
    Engine::Ref<Engine::AudioSource> audioSource;

protected:
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
