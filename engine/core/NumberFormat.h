#pragma once
// Numbers as text through a format pattern, with the invariant culture ("." and ","):
//   standard  "F2" fixed, "N2" grouped, "D3" integer digits, "E3" exponent,
//             "P1" percent, "G" / "G4" general (also the empty pattern);
//   custom    "0" digit or zero, "#" digit if any, "." point, "," grouping (between
//             digits), "%" times 100, '...' / "..." / \x literals, ";" sections for
//             positive;negative;zero.
// Rounding is half away from zero on the shortest decimal form of the number, so
// 2.675 with "0.00" gives "2.68" as one reads it.
#include <string>

namespace Engine {

class NumberFormat {
public:
    static std::string Format(double value, const std::string& pattern);
    static std::string Format(float value, const std::string& pattern);
    static std::string Format(int value, const std::string& pattern);
};

}  // namespace Engine
