// Numbers through standard and custom patterns, invariant culture.
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

using Engine::NumberFormat;

struct Case {
    double value;
    const char* pattern;
    const char* expected;
};

// Semicolons split a pattern into sections for positive, negative and zero values. The negative
// section prints no minus sign of its own, so -4 with "0;(0)" gives (4). A value that rounds to
// zero loses its sign as well: -0.001 gives 0.00.
const Case kCases[] = {
    {5.25, "0.00", "5.25"},
    {12.5, "0.00", "12.50"},
    {2.675, "0.00", "2.68"},  // half away from zero on the decimal form
    {-2.5, "0", "-3"},
    {0.5, "#.##", ".5"},
    {1, "0.##", "1"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {7, "000", "007"},
    {12.5, ".00", "12.50"},
    {0.256, "0.0%", "25.6%"},
    {-4, "0;(0)", "(4)"},
    {0, "0;(0);'zero'", "zero"},
    {3.14159, "'pi='0.000", "pi=3.142"},
    {99.999, "0.00", "100.00"},
    {-0.001, "0.00", "0.00"},
    {5.25, "F2", "5.25"},
    {5.255, "F1", "5.3"},
    {1234.5, "N1", "1,234.5"},
    {42, "D5", "00042"},
    {0.125, "P1", "12.5 %"},
    {12345.678, "E2", "1.23E+004"},
    {0.1, "G", "0.1"},
    {123.456, "G4", "123.5"},
    {1e20, "G", "1E+20"},
};

TEST(NumberFormat, PatternsTable) {
    for (const Case& c : kCases) EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// A float widened to double shows extra digits: 0.1f becomes 0.100000001..., and 2.675f lies just
// below 2.675, so rounding the widened value would give 2.67.
TEST(NumberFormat, FloatsFormatFromTheirShortestForm) {
    EXPECT_EQ(NumberFormat::Format(0.1f, ""), "0.1");
    EXPECT_EQ(NumberFormat::Format(2.675f, "0.00"), "2.68");
    EXPECT_EQ(NumberFormat::Format(7, "0.0"), "7.0");
}

}  // namespace
