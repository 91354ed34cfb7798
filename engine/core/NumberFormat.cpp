/*
 * Turns a number into text by first breaking it into decimal digits, so that rounding and layout
 * work on characters and not on binary floating point. FormatNumber answers NaN and infinity
 * itself, builds a Decimal, and sends it to General for an empty pattern, to Standard for a letter
 * with up to two digits, and to Custom otherwise. Standard returns an empty string for a letter it
 * does not handle, and that pattern then goes to Custom too. Rounding is done on a copy and before
 * digits are read, since a carry can lengthen the integer part. No state is kept between calls.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... × 10^point, sign apart.
struct Decimal {
    // Trailing zeros are trimmed too, so 1200 is "12" with point 4 and 0.05 is "5" with point -1.
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;
    bool negative = false;

    template <class T>
    static Decimal Of(T value) {
        // With no precision given, to_chars writes the shortest digits that read back as the same
        // T, so a float and a double of like value can differ here. 12.5 comes out as "1.25e+01",
        // which becomes digits "125" and point 2. The value must be finite, as other text has no
        // exponent to find.
        Decimal d;
        d.negative = std::signbit(value);
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
        std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
        size_t e = s.find('e');
        for (char c : s.substr(0, e))
            if (c != '.') d.digits += c;
        int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
        // Scientific form has one digit before its point and this form has none, hence the extra
        // one.
        d.point = exponent + 1;
        d.Trim();
        return d;
    }

    void Trim() {
        size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        // Each leading zero dropped moves the first digit one place to the right of the point.
        point -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    bool IsZero() const { return digits.empty(); }

    // Keeps `fraction` digits after the point, rounding half away from zero.
    void RoundFraction(int fraction) {
        // May be zero or negative for small numbers: 0.05 with fraction 0 has point -1 and keeps
        // -1 digits, which is zero, while 0.5 keeps 0 digits and can still round up to 1.
        const int keep = point + fraction;  // digits kept
        if (keep >= static_cast<int>(digits.size())) return;
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] < '9') {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
                digits[static_cast<size_t>(i)] = '0';
            }
            // The carry ran off the front: 9.99 to one place goes from "99" to "00", then "100"
            // with point 2, and Trim leaves "1", which reads as 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Trim();
    }
    // Keeps `significant` digits in all.
    void RoundSignificant(int significant) { RoundFraction(significant - point); }

    // Empty when the value is below 1, so callers choose whether a "0" stands there. Digits that
    // were trimmed are put back as zeros: "12" with point 4 gives "1200".
    std::string IntegerDigits() const {
        if (point <= 0) return "";
        std::string out = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(point)));
        out.append(static_cast<size_t>(point) - out.size(), '0');
        return out;
    }
    std::string FractionDigits(int count) const {
        std::string out;
        for (int i = 0; i < count; ++i) {
            // Negative while still in the zeros that follow the point: 0.05 has point -1, so two
            // digits read indexes -1 and 0 and give "05".
            int index = point + i;
            out += index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
        }
        return out;
    }
};

std::string Grouped(const std::string& integer) {
    std::string out;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: "1234567" gets them at 6 and 3 left.
        if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

std::string Fixed(const Decimal& d, int fraction, bool grouping) {
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    // A negative number that rounded to nothing loses its sign, so -0.001 to two places is "0.00".
    // The caller must have rounded already, as the digits past `fraction` are just cut off here.
    std::string out = (d.negative && !d.IsZero() ? "-" : "") + (grouping ? Grouped(integer) : integer);
    if (fraction > 0) out += "." + d.FractionDigits(fraction);
    return out;
}

std::string Exponential(Decimal d, int precision, char e) {
    // Zero has no digits, so the read of digits[0] below would have nothing to take.
    if (d.IsZero()) return "0" + (precision > 0 ? "." + std::string(static_cast<size_t>(precision), '0') : "") + e + "+000";
    d.RoundSignificant(precision + 1);
    // Taken after rounding because a carry raises it: 9.99 with precision 1 becomes 10 and prints
    // as 1.0E+001.
    int exponent = d.point - 1;
    std::string mantissa(1, d.digits[0]);
    if (precision > 0) {
        mantissa += '.';
        for (int i = 1; i <= precision; ++i) mantissa += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    }
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 3) exp.insert(0, 3 - exp.size(), '0');
    return (d.negative ? "-" : "") + mantissa + e + (exponent < 0 ? "-" : "+") + exp;
}

std::string General(Decimal d, int precision) {
    // Precision 0 means no rounding, so all the shortest digits stay. Rounding comes before the
    // choice of form because it can push the exponent up to the limit.
    if (precision > 0) d.RoundSignificant(precision);
    if (d.IsZero()) return "0";
    const int exponent = d.point - 1;
    const int limit = precision > 0 ? precision : 15;
    // With no precision, 1e15 goes to exponent form and 0.00001, exponent -5, still prints in
    // full. With precision 4, 12345 rounds to 12350, exponent 4, and prints as 1.235E+04.
    if (exponent >= limit || exponent < -5) {
        // One less than the digit count is the exact number of mantissa decimals, so nothing is
        // rounded a second time.
        std::string s = Exponential(d, static_cast<int>(d.digits.size()) - 1, 'E');
        // General form: no padded exponent digits, at least two.
        size_t e = s.find('E');
        std::string exp = s.substr(e + 2);
        while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
        return s.substr(0, e + 2) + exp;
    }
    const int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return Fixed(d, fraction, false);
}

// Accepts any letter, known or not; Standard sorts that out. The limit of three characters keeps
// the precision at 99 or less.
bool IsStandard(const std::string& p) {
    if (p.empty() || p.size() > 3 || !std::isalpha(static_cast<unsigned char>(p[0]))) return false;
    for (size_t i = 1; i < p.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    return true;
}

std::string Standard(const Decimal& original, const std::string& p) {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    const bool hasPrecision = p.size() > 1;
    const int precision = hasPrecision ? std::atoi(p.c_str() + 1) : -1;
    Decimal d = original;
    switch (kind) {
        case 'F':
        case 'N': {
            const int fraction = hasPrecision ? precision : 2;
            d.RoundFraction(fraction);
            return Fixed(d, fraction, kind == 'N');
        }
        case 'D': {
            d.RoundFraction(0);
            std::string integer = d.IntegerDigits();
            if (integer.empty()) integer = "0";
            // Only digits count towards the width and the sign is added after the padding: -42
            // with "D5" is "-00042".
            if (hasPrecision && static_cast<int>(integer.size()) < precision) integer.insert(0, static_cast<size_t>(precision) - integer.size(), '0');
            return (d.negative && !d.IsZero() ? "-" : "") + integer;
        }
        // Passes the letter as written, so "e2" prints a small e.
        case 'E': return Exponential(d, hasPrecision ? precision : 6, p[0]);
        case 'P': {
            d.point += 2;
            const int fraction = hasPrecision ? precision : 2;
            d.RoundFraction(fraction);
            return Fixed(d, fraction, true) + " %";
        }
        case 'G': return General(d, hasPrecision ? precision : 0);
        default: return std::string();  // not a standard format: handled as custom by the caller
    }
}

// One section of a custom pattern: literal text and placeholders in order.
struct Token {
    enum Kind { Literal, Zero, Hash, Point } kind;
    std::string text;
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    bool percent = false;
};

std::vector<Section> ParseCustom(const std::string& pattern) {
    std::vector<Section> sections(1);
    bool seenPoint = false;
    bool seenDigit = false;
    bool pendingComma = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Fetched anew for each character, because adding a section can move the vector's storage.
        Section& s = sections.back();
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (end == std::string::npos) end = pattern.size();
            s.tokens.push_back({Token::Literal, pattern.substr(i + 1, end - i - 1)});
            i = end;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            s.tokens.push_back({Token::Literal, std::string(1, pattern[++i])});
        } else if (c == ';') {
            sections.emplace_back();
            seenPoint = seenDigit = pendingComma = false;
        } else if (c == '0' || c == '#') {
            // A comma counts only between two digit placeholders before the point, as in "#,##0".
            // It is never output as text.
            if (pendingComma && !seenPoint) s.grouping = true;
            pendingComma = false;
            seenDigit = true;
            s.tokens.push_back({c == '0' ? Token::Zero : Token::Hash, ""});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            s.tokens.push_back({Token::Point, ""});
        } else if (c == ',') {
            pendingComma = seenDigit;
        } else {
            if (c == '%') s.percent = true;
            s.tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }
    return sections;
}

std::string Custom(const Decimal& original, const std::string& pattern) {
    std::vector<Section> sections = ParseCustom(pattern);
    // Rounds to the number of digit placeholders that this section has after its point.
    auto roundFor = [](Decimal d, const Section& s) {
        if (s.percent) d.point += 2;
        int fraction = 0;
        bool afterPoint = false;
        for (auto& t : s.tokens) {
            if (t.kind == Token::Point) afterPoint = true;
            else if (afterPoint && (t.kind == Token::Zero || t.kind == Token::Hash)) ++fraction;
        }
        d.RoundFraction(fraction);
        return d;
    };
    size_t chosen = 0;
    // Rounded by the first section so that the zero test sees what would be shown: 0.001 under
    // "0.00;;none" counts as zero and prints "none". The zero section wins over the negative one,
    // and an empty section falls back to the first.
    Decimal d = roundFor(original, sections[0]);
    if (original.negative && sections.size() >= 2 && !sections[1].tokens.empty()) chosen = 1;
    if (d.IsZero() && sections.size() >= 3 && !sections[2].tokens.empty()) chosen = 2;
    const Section& s = sections[chosen];
    // Starts again from the unrounded number, since the chosen section may show more decimals than
    // the first.
    if (chosen != 0) d = roundFor(original, s);

    // Stays at the token count when there is no point, which makes every placeholder an integer
    // one.
    size_t pointAt = s.tokens.size();
    for (size_t i = 0; i < s.tokens.size(); ++i)
        if (s.tokens[i].kind == Token::Point) {
            pointAt = i;
            break;
        }
    std::vector<size_t> intSlots, fracSlots;
    int minInt = 0, minFrac = 0;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const auto k = s.tokens[i].kind;
        if (k != Token::Zero && k != Token::Hash) continue;
        if (i < pointAt) {
            intSlots.push_back(i);
        } else {
            fracSlots.push_back(i);
            // The last "0" sets the minimum, so "0.0#0" always shows three decimals.
            if (k == Token::Zero) minFrac = static_cast<int>(fracSlots.size());
        }
    }
    for (size_t j = 0; j < intSlots.size(); ++j)
        if (s.tokens[intSlots[j]].kind == Token::Zero) {
            // The leftmost "0" forces itself and all slots to its right: "#0##" shows at least
            // three digits.
            minInt = static_cast<int>(intSlots.size() - j);
            break;
        }

    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, static_cast<size_t>(minInt) - integer.size(), '0');
    std::string fraction = d.FractionDigits(static_cast<int>(fracSlots.size()));
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();

    std::string out;
    // A section of its own carries its sign in its literals; the first one gets "-".
    if (chosen == 0 && d.negative && (!d.IsZero())) out += '-';
    const int n = static_cast<int>(integer.size());
    const int k = static_cast<int>(intSlots.size());
    // Places commas by distance from the right end of the padded digits, so literals between
    // placeholders do not shift them: 42 under "0,000" is "0,042".
    auto emitDigit = [&](int index) {
        out += integer[static_cast<size_t>(index)];
        const int fromRight = n - 1 - index;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    int slot = 0;
    size_t fracSlot = 0;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Point) {
            if (k == 0)  // no integer placeholders: the integer digits stand before the point
                for (int j = 0; j < n; ++j) emitDigit(j);
            // Dropped when no decimals are left, so 3 under "0.##" is "3".
            if (!fraction.empty()) out += '.';
        } else if (i < pointAt) {
            // Lines the digits up with the slots from the right. The first slot also prints any
            // surplus, so 12345 under "0-0" is "1234-5"; with fewer digits than slots the index is
            // negative and the slot prints nothing.
            const int index = n - k + slot;  // digit of this slot, counted from the left
            if (slot == 0)
                for (int j = 0; j <= index && j < n; ++j) emitDigit(j);
            else if (index >= 0)
                emitDigit(index);
            ++slot;
        } else {
            if (fracSlot < fraction.size()) out += fraction[fracSlot];
            // Advances even when the digit was trimmed, so later slots keep their own places.
            ++fracSlot;
        }
    }
    return out;
}

template <class T>
std::string FormatNumber(T value, const std::string& pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    Decimal d = Decimal::Of(value);
    if (pattern.empty()) return General(d, 0);
    if (IsStandard(pattern)) {
        // Every handled letter yields some text, so empty can only mean unhandled: "X" goes on to
        // Custom and prints as a literal.
        std::string s = Standard(d, pattern);
        if (!s.empty()) return s;
    }
    return Custom(d, pattern);
}

}  // namespace

std::string NumberFormat::Format(double value, const std::string& pattern) { return FormatNumber(value, pattern); }
// Stays a float on purpose of its digits: 0.1f gives "0.1", while widened to double it would give
// 0.10000000149011612.
std::string NumberFormat::Format(float value, const std::string& pattern) { return FormatNumber(value, pattern); }
// A double holds every 32-bit integer exactly, so no digits are lost.
std::string NumberFormat::Format(int value, const std::string& pattern) { return FormatNumber(static_cast<double>(value), pattern); }

}  // namespace Engine
