/*
 * Checks the shared random generator through its static calls: a seed fixes the sequence, a saved
 * state resumes it, and ranges keep their bounds and spread evenly. Each test seeds the generator
 * first, because its state outlives a test; with fixed seeds the statistical checks give the same
 * result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using Engine::Random;

namespace {

// Mixes integer, float and unit draws, so a comparison covers all three kinds in one interleaved
// sequence of 150 values.
std::vector<double> Draws(int seed) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(-1000, 1000));
        out.push_back(Random::Range(-2.0f, 3.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(12345), Draws(12345));
    EXPECT_EQ(Draws(-7), Draws(-7));
    EXPECT_NE(Draws(12345), Draws(12346));
    EXPECT_NE(Draws(0), Draws(1));
}

TEST(RandomTest, SavedStateResumesTheSequence) {
    Random::InitState(99);
    // One draw first, so the saved state lies inside the sequence and not at its seed.
    Random::Range(0, 10);
    auto state = Random::GetState();
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(INT_MIN, INT_MAX));
    Random::SetState(state);
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(INT_MIN, INT_MAX));
    EXPECT_EQ(first, second);
}

// The maximum is exclusive: {-3, 3} can give six values, -3 to 2. An empty or reversed range
// returns its minimum, so {10, 3} gives 10.
TEST(RandomTest, IntegerRangesStayInBoundsAndReachEveryValue) {
    struct Case { int min, max; bool expectAll; };
    const Case cases[] = {
        {0, 1, true}, {-3, 3, true}, {5, 5, false}, {10, 3, false}, {INT_MAX - 2, INT_MAX, true},
        {INT_MIN, INT_MIN + 3, true}, {INT_MIN, INT_MAX, false},
    };
    Random::InitState(4);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min);
                continue;
            }
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        if (c.expectAll) {
            EXPECT_EQ(seen.size(), size_t(int64_t(c.max) - c.min)) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, FullIntegerRangeDrawsBothSigns) {
    Random::InitState(8);
    int negative = 0;
    for (int i = 0; i < 4000; ++i) negative += Random::Range(INT_MIN, INT_MAX) < 0;
    // About 2000 of the 4000 draws should be negative, with a standard deviation near 32, so the
    // limits lie some six deviations out.
    EXPECT_GT(negative, 1800);
    EXPECT_LT(negative, 2200);
}

TEST(RandomTest, IntegerRangeIsUniform) {
    // Chi-square over six buckets; 20.5 is the 0.999 quantile for five degrees of freedom.
    Random::InitState(2026);
    const int n = 60000;
    int counts[6] = {};
    for (int i = 0; i < n; ++i) ++counts[Random::Range(0, 6)];
    double chi = 0;
    // Each bucket expects 10000 draws; a count of 10100 adds 100 * 100 / 10000 = 1 to the sum.
    for (int c : counts) chi += (c - n / 6.0) * (c - n / 6.0) / (n / 6.0);
    EXPECT_LT(chi, 20.5);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        // Float bounds may come in either order, whereas a reversed integer range just gives its
        // first bound.
        float reversed = Random::Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
