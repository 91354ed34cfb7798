/*
 * Draws numbers from one process-wide mt19937 generator, seeded from the system until InitState
 * reseeds it. Value and both Range overloads end in NextUInt, which takes the state's mutex for a
 * single draw; Below must not hold that mutex when it calls it, as std::mutex is not recursive.
 */
#include "engine/platform/Random.h"

#include <mutex>
#include <random>

namespace Engine {

namespace {
struct State {
    std::mutex mutex;
    std::mt19937 gen{std::random_device{}()};
};
State& S() {
    static State s;
    return s;
}

// Uniform below `bound` without modulo bias (multiply-shift with rejection).
uint32_t Below(uint32_t bound) {
    uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, the number of low words to reject: 4 for a bound of 6. A bound
        // of 0 would divide by zero; Range returns early for empty ranges.
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(Random::NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}
}  // namespace

void Random::InitState(int seed) {
    std::lock_guard lock(S().mutex);
    S().gen.seed(static_cast<uint32_t>(seed));
}

uint32_t Random::NextUInt() {
    std::lock_guard lock(S().mutex);
    return static_cast<uint32_t>(S().gen());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The difference is taken in 64 bits because INT_MIN to INT_MAX overflows an int.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

}  // namespace Engine
