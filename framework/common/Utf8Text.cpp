/*
 * Converts bytes of UTF-8, UTF-16 or UTF-32 into valid UTF-8. The byte-order mark picks the
 * decoder and is skipped before the rest is passed on. The UTF-16 and UTF-32 decoders reduce their
 * input to code points, swap bad ones for U+FFFD and encode them through AppendCodePoint, while
 * UTF-8 input is checked and copied sequence by sequence.
 */
#include "framework/common/Utf8Text.h"

namespace QXGame::Common {

namespace {
constexpr uint32_t Replacement = 0xFFFD;

std::string FromUtf16(const uint8_t* d, size_t n, bool bigEndian) {
    std::string out;
    // Needs i + 1 < n; the callers' bounds checks ensure it.
    auto unit = [&](size_t i) -> uint32_t { return bigEndian ? (d[i] << 8 | d[i + 1]) : (d[i + 1] << 8 | d[i]); };
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Surrogate pairs carry ten bits each: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // U+1F600.
                Utf8Text::AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner costs only its own unit; the next unit is decoded
        // afresh.
        Utf8Text::AppendCodePoint(out, (u >= 0xD800 && u <= 0xDFFF) ? Replacement : u);
    }
    // An odd trailing byte cannot form a unit and becomes one replacement character.
    if (i < n) Utf8Text::AppendCodePoint(out, Replacement);
    return out;
}

std::string FromUtf32(const uint8_t* d, size_t n, bool bigEndian) {
    std::string out;
    size_t i = 0;
    for (; i + 3 < n; i += 4) {
        // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach
        // the sign bit.
        uint32_t cp = bigEndian ? (uint32_t(d[i]) << 24 | d[i + 1] << 16 | d[i + 2] << 8 | d[i + 3])
                                : (uint32_t(d[i + 3]) << 24 | d[i + 2] << 16 | d[i + 1] << 8 | d[i]);
        Utf8Text::AppendCodePoint(out, (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? Replacement : cp);
    }
    if (i < n) Utf8Text::AppendCodePoint(out, Replacement);
    return out;
}
}  // namespace

// Does not check cp, so callers must first exclude surrogates and values above 0x10FFFF. The lead
// byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void Utf8Text::AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8Text::Sanitised(const uint8_t* d, size_t n) {
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        uint8_t b = d[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Length promised by the lead byte. Zero marks bytes that cannot start a sequence: stray
        // continuation bytes 80 to BF, and C0 and C1, which could only begin overlong forms.
        size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        // Bytes F5 to FF passed the 0xE0 test above and would otherwise count as three-byte leads.
        if (b > 0xF4) len = 0;
        uint32_t cp = len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        size_t k = 1;
        for (; len && k < len && i + k < n; ++k) {
            uint8_t c = d[i + k];
            // the second byte's allowed range keeps out overlong forms and surrogates
            uint8_t lo = 0x80, hi = 0xBF;
            if (k == 1 && b == 0xE0) lo = 0xA0;
            if (k == 1 && b == 0xED) hi = 0x9F;
            if (k == 1 && b == 0xF0) lo = 0x90;
            if (k == 1 && b == 0xF4) hi = 0x8F;
            if (c < lo || c > hi) break;
            cp = cp << 6 | (c & 0x3F);
        }
        // k equals len only if every continuation byte was present and in range. For E2 82 41 the
        // loop stops at k = 2, so E2 82 yields one U+FFFD and 41 is then read as "A".
        if (len && k == len) {
            out.append(reinterpret_cast<const char*>(d + i), len);
            i += len;
        } else {
            AppendCodePoint(out, Replacement);
            i += len ? k : 1;  // a broken sequence counts as one bad character
        }
    }
    return out;
}

std::string Utf8Text::DecodeWithByteOrderMark(const std::vector<uint8_t>& bytes) {
    const uint8_t* d = bytes.data();
    size_t n = bytes.size();
    // Must be tested before the UTF-16 mark: FF FE 00 00 also begins with FF FE and would
    // otherwise be decoded as UTF-16.
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xFE && d[2] == 0 && d[3] == 0) return FromUtf32(d + 4, n - 4, false);
    if (n >= 4 && d[0] == 0 && d[1] == 0 && d[2] == 0xFE && d[3] == 0xFF) return FromUtf32(d + 4, n - 4, true);
    if (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) return Sanitised(d + 3, n - 3);
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE) return FromUtf16(d + 2, n - 2, false);
    if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF) return FromUtf16(d + 2, n - 2, true);
    return Sanitised(d, n);
}

}  // namespace QXGame::Common
