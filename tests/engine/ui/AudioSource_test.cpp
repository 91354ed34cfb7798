#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Engine;

namespace {

// A mono 16-bit WAVE file of `samples` samples at 1000 Hz.
std::string Wave(uint32_t samples) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    uint32_t dataBytes = samples * 2;
    std::string w = "RIFF";
    le(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);     // PCM
    le(w, 1, 2);     // channels
    le(w, 1000, 4);  // frequency
    le(w, 2000, 4);  // bytes per second
    le(w, 2, 2);     // block align
    le(w, 16, 2);    // bits per sample
    w += "data";
    le(w, dataBytes, 4);
    w.append(dataBytes, '\0');
    return w;
}

class AudioSourceTest : public QXTest::PlayerFixture {};

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsAtTheClipsEndUnlessLooping) {
    auto clip = Object::Create<AudioClip>();
    clip->SetData(Wave(500));
    ASSERT_NEAR(clip->Length(), 0.5f, 1e-6f);
    for (bool loop : {false, true}) {
        auto go = GameObject::Create("sound");
        go->SetActive(false);
        auto source = go->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(loop);
        go->SetActive(true);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->PlayCount(), 1);
        player->StepFrames(6, 0.1);
        EXPECT_EQ(source->IsPlaying(), loop);
        if (loop) {
            EXPECT_NEAR(source->GetTime(), 0.1f, 1e-3f);
        }
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndNothingPlaysWithoutAClip) {
    auto clip = Object::Create<AudioClip>();
    clip->SetData(Wave(1000));
    auto source = GameObject::Create("sound")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying());  // no clip on enable
    source->SetClip(clip);
    source->Play();
    player->StepFrames(3, 0.1);
    source->Pause();
    player->StepFrames(3, 0.1);
    EXPECT_NEAR(source->GetTime(), 0.3f, 1e-3f);
    source->UnPause();
    player->Step(0.1);
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-3f);
    source->PlayOneShot(clip);
    EXPECT_EQ(source->OneShotCount(), 1);
}

}  // namespace
