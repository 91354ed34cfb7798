#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {

// xoshiro128**: small, fast, passes the usual statistical batteries.
struct Generator {
    uint32_t s[4];
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    // splitmix64 spreads a 32-bit seed over the whole state, never all zero.
    void Seed(uint64_t seed) {
        for (int i = 0; i < 4; i += 2) {
            uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator fresh{};
        std::random_device rd;
        fresh.Seed((uint64_t(rd()) << 32) | rd());
        return fresh;
    }();
    return g;
}

}  // namespace

void Random::InitState(int seed) { Gen().Seed(static_cast<uint32_t>(seed)); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t width = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));  // 1 .. 2^32 - 1
    // Rejection keeps every value equally likely when the width does not divide 2^32.
    uint64_t limit = (uint64_t(1) << 32) / width * width;
    uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int>(int64_t(minInclusive) + int64_t(r % width));
}

float Random::Value() {
    // 24 random bits map onto the 2^24 evenly spaced floats from 0 to 1, both ends included.
    return static_cast<float>(Gen().Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding must not step past the ends.
    if (t == 1.0f) return maxInclusive;
    if (minInclusive <= maxInclusive) return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
    return v > minInclusive ? minInclusive : (v < maxInclusive ? maxInclusive : v);
}

Random::State Random::GetState() {
    State st;
    for (int i = 0; i < 4; ++i) st.s[i] = Gen().s[i];
    return st;
}

void Random::SetState(const State& state) {
    for (int i = 0; i < 4; ++i) Gen().s[i] = state.s[i];
    if ((Gen().s[0] | Gen().s[1] | Gen().s[2] | Gen().s[3]) == 0) Gen().s[0] = 1;
}

}  // namespace Engine
