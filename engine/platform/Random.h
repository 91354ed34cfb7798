#pragma once
// The engine's seeded random source. The same seed gives the same sequence on
// every machine (a fixed generator and our own range reduction).
#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(int seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float Value();
    static uint32_t NextUInt();
};

}  // namespace Engine
