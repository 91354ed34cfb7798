#pragma once
// The engine's seeded random source. One generator for the process, main thread only;
// the same seed gives the same sequence on every platform. Until InitState is called
// it is seeded from the host's entropy.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(int seed);
    // An integer from minInclusive to maxExclusive, uniform and unbiased over the full
    // 32-bit range; maxExclusive <= minInclusive yields minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A float from min to max, both included.
    static float Range(float minInclusive, float maxInclusive);
    // A float from 0 to 1, both included.
    static float Value();

    // The generator's state, to save and resume a sequence.
    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace Engine
