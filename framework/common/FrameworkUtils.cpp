/*
 * Static helpers for typed text conversion, version and enum parsing, rounded timestamps, stored
 * settings, device facts, UI templates and keyed hashes. The conversions share one path:
 * ConvertStrToType picks the type, ConvertInteger or ConvertFloat handles the notation, and
 * ParseInteger reads the decimal digits, also for ParseInt32 and ParseEnumValue. ParseInteger
 * reports failure through its result and leaves exceptions to its callers, so ParseEnumValue can
 * answer nullopt where the others throw. Settings live in the engine's store; the setters write to
 * it and SaveLocalData() asks it to save.
 */
#include "framework/common/FrameworkUtils.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "framework/common/ArgumentNullException.h"
#include "framework/common/FormatException.h"
#include "framework/common/InvalidOperationException.h"
#include "framework/common/OverflowException.h"
#include "framework/common/Pcre2Regex.h"
#include "framework/common/Utils.h"
#include "framework/config/GameConfig.h"
#include "framework/ui/UIRootController.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace QXGame::Common {

namespace {

// Written by AgreeUserAgreement() and read by CheckUserAgreement(); if the key changed, agreements
// already stored would no longer be found.
constexpr const char* AgreedUserAgreementKey = "AgreedUserAgreement";

// A fixed ASCII set, so parsing does not vary with the process locale as std::isspace can.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters and must not outlive them. Text of white space
// alone becomes empty.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal integer with optional white space and sign; nullopt when not a number,
// `overflow` set when it is one but does not fit.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text, bool& overflow) {
    overflow = false;
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The empty test also catches a lone sign. White space between sign and digits is refused,
    // since only the outer ends were trimmed.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if constexpr (std::is_unsigned_v<Int>) {
        // "-0" is zero; any other negative number is out of range
        if (negative && text.find_first_not_of('0') != std::string_view::npos) {
            overflow = true;
            return std::nullopt;
        }
        negative = false;
    }
    // Accumulate towards the sign so the most negative value parses.
    Int value = 0;
    for (char c : text) {
        Int digit = static_cast<Int>(c - '0');
        if (negative) {
            // Tested before multiplying, so value itself cannot overflow. For int8_t, "-128"
            // passes its last digit because -12 is not below (-128 + 8) / 10 = -12, while "-129"
            // stops because -12 is below (-128 + 9) / 10 = -11.
            if (value < (std::numeric_limits<Int>::min() + digit) / 10) { overflow = true; return std::nullopt; }
            value = static_cast<Int>(value * 10 - digit);
        } else {
            // The mirror case: for int8_t, "127" passes as 12 is not above (127 - 7) / 10 = 12,
            // and "128" stops as 12 is above (127 - 8) / 10 = 11.
            if (value > (std::numeric_limits<Int>::max() - digit) / 10) { overflow = true; return std::nullopt; }
            value = static_cast<Int>(value * 10 + digit);
        }
    }
    return value;
}

// Separates the two failures by exception: OverflowException for a number that does not fit,
// FormatException for text that is no number. typeName serves the messages only.
template <class Int>
Int ConvertInteger(const std::string& text, const char* typeName) {
    bool overflow = false;
    std::string_view t = Trimmed(text);
    // The converter also reads hexadecimal written as #.., 0x.. or &H.. (any case).
    std::string_view hex;
    bool isHex = false;
    if (!t.empty() && t[0] == '#') {
        hex = t.substr(1);
        isHex = true;
    } else if (t.size() >= 2 && ((t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) || (t[0] == '&' && (t[1] == 'h' || t[1] == 'H')))) {
        hex = t.substr(2);
        isHex = true;
    }
    if (isHex) {
        using U = std::make_unsigned_t<Int>;
        // Hexadecimal is read into the unsigned type of the same width and then cast, so it gives
        // a bit pattern: "0xFF" as int8_t is -1, whereas decimal "255" overflows. A sign is not
        // accepted in this form.
        U u = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), u, 16);
        if (ec == std::errc::result_out_of_range) throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
        // from_chars stops at the first character it cannot use, so p must have reached the end. A
        // prefix without digits fails through ec.
        if (ec != std::errc() || p != hex.data() + hex.size()) throw FormatException(text + " is not a valid value for " + typeName + ".");
        return static_cast<Int>(u);
    }
    auto v = ParseInteger<Int>(text, overflow);
    if (overflow) throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
    if (!v) throw FormatException(text + " is not a valid value for " + typeName + ".");
    return *v;
}

template <class Float>
Float ConvertFloat(const std::string& text, const char* typeName) {
    std::string_view t = Trimmed(text);
    // These names match in exactly this case; other spellings fall through to the character check
    // below and are refused.
    if (t == "NaN") return std::numeric_limits<Float>::quiet_NaN();
    if (t == "Infinity" || t == "+Infinity" || t == "∞") return std::numeric_limits<Float>::infinity();
    if (t == "-Infinity" || t == "-∞") return -std::numeric_limits<Float>::infinity();
    // from_chars does not accept a leading plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto invalid = [&] { return FormatException(text + " is not a valid value for " + typeName + "."); };
    // Digits, sign, point and exponent only: the platform's parser takes no "inf" or hex forms.
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string_view::npos) throw invalid();
    Float v{};
    // from_chars ignores the process locale: the invariant culture's '.' always.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // Even for a range error p is set past the whole number, so leftover text is refused before
    // the range is considered.
    if (ec == std::errc::invalid_argument || p != t.data() + t.size()) throw invalid();
    if (ec == std::errc::result_out_of_range) {
        // too large rounds to infinity, too small to zero
        size_t e = t.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
        bool negative = t.front() == '-';
        if (tiny) return negative ? -Float(0) : Float(0);
        return negative ? -std::numeric_limits<Float>::infinity() : std::numeric_limits<Float>::infinity();
    }
    return v;
}

std::string ReadableTypeName(const std::type_info& t) {
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    // __cxa_demangle allocates the name with malloc and leaves it to the caller. Freeing null
    // after a failure is harmless; out then holds the raw name.
    std::free(name);
    return out;
}

}  // namespace

// The separator goes between elements only: "a" and "b" with "-" give "a-b", one element stands
// alone, and an empty list gives an empty string. Empty elements still get their separators.
std::string FrameworkUtils::CombineStrWith(const std::string& combineStr, const std::vector<std::string>& stringParams) {
    std::string out;
    for (size_t i = 0; i < stringParams.size(); ++i) {
        if (i) out += combineStr;
        out += stringParams[i];
    }
    return out;
}

// Gives the hardware address of the first link-layer entry in the system's list, as uppercase hex
// without separators. The result is empty when the list cannot be read or holds no such entry.
std::string FrameworkUtils::GetMacAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string mac;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        static const char* digits = "0123456789ABCDEF";
        // sll_addr has room for 8 bytes, which bounds the loop whatever length is reported.
        for (int i = 0; i < ll->sll_halen && i < 8; ++i) {
            mac.push_back(digits[ll->sll_addr[i] >> 4]);
            mac.push_back(digits[ll->sll_addr[i] & 15]);
        }
        // Leaves the loop rather than the function, so the list is still freed below.
        break;
    }
    freeifaddrs(list);
    return mac;
}

bool FrameworkUtils::HasString(const std::string& key) { return Engine::SettingsStore::HasKey(key); }
bool FrameworkUtils::HasKey(const std::string& key) { return Engine::SettingsStore::HasKey(key); }
// The setters do not save by themselves; callers follow a group of changes with SaveLocalData().
void FrameworkUtils::SetInt(const std::string& key, int value) { Engine::SettingsStore::SetInt(key, value); }
void FrameworkUtils::SetString(const std::string& key, const std::string& value) { Engine::SettingsStore::SetString(key, value); }
int FrameworkUtils::GetInt(const std::string& key, int defaultValue) { return Engine::SettingsStore::GetInt(key, defaultValue); }
std::string FrameworkUtils::GetString(const std::string& key) { return Engine::SettingsStore::GetString(key, ""); }
void FrameworkUtils::SaveLocalData() { Engine::SettingsStore::Save(); }

void FrameworkUtils::AgreeUserAgreement() {
    Engine::SettingsStore::SetInt(AgreedUserAgreementKey, 1);
    // Saved here, so the agreement does not depend on a later SaveLocalData().
    Engine::SettingsStore::Save();
}

// A missing key reads as 0 and so counts as not agreed.
bool FrameworkUtils::CheckUserAgreement() { return Engine::SettingsStore::GetInt(AgreedUserAgreementKey, 0) > 0; }

bool FrameworkUtils::IsEnforceAdaptDevice() {
    const auto& list = Config::GameConfig::DefaultAdaptDevice;
    // The model must equal a list entry as a whole; a shared prefix is not enough.
    return std::find(list.begin(), list.end(), Engine::Device::Facts().deviceModel) != list.end();
}

// Rounded rather than cut, so the result can be up to half a second ahead of the clock.
int64_t FrameworkUtils::GetTimeStamp() {
    using namespace std::chrono;
    return RoundToWholeSeconds(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

// Rounds to the nearest second, with exact halves going to the even one: 2500000 gives 2 and
// 3500000 gives 4.
int64_t FrameworkUtils::RoundToWholeSeconds(int64_t micros) {
    int64_t seconds = micros / 1000000;
    int64_t rest = micros % 1000000;
    // Division truncates towards zero, so a negative remainder is moved into 0..999999 and the
    // second lowered to match. For -1500000, -1 and -500000 become -2 and 500000, and the half
    // stays at the even -2.
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    if (rest > 500000 || (rest == 500000 && (seconds & 1))) ++seconds;
    return seconds;
}

// Accepts either one decimal number or a comma-separated list of member names. Failures of every
// kind give nullopt; the catch-all matters because an exception leaving a noexcept function would
// end the process.
std::optional<int64_t> FrameworkUtils::ParseEnumValue(const std::string& enumName, std::string_view value, int64_t minValue,
                                                     int64_t maxValue) noexcept {
    try {
        std::string_view t = Trimmed(value);
        if (t.empty()) return std::nullopt;
        bool overflow = false;
        if ((t.front() >= '0' && t.front() <= '9') || t.front() == '-' || t.front() == '+') {
            auto number = ParseInteger<int64_t>(t, overflow);
            // The number only has to lie within the given bounds; it need not belong to a named
            // member.
            if (!number || *number < minValue || *number > maxValue) return std::nullopt;
            return number;
        }
        const auto* members = Engine::TypeRegistry::Get().EnumMembers(enumName);
        if (!members) return std::nullopt;
        int64_t combined = 0;
        size_t start = 0;
        for (;;) {
            size_t comma = t.find(',', start);
            std::string_view piece = Trimmed(t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            // Names are compared with their case. An empty piece, as after a trailing comma, fails
            // the whole text.
            auto it = std::find_if(members->begin(), members->end(), [&](const auto& m) { return m.first == piece; });
            if (piece.empty() || it == members->end()) return std::nullopt;
            // Names combine as flags: members with the values 1 and 4 give 5. A single name simply
            // yields its own value.
            combined |= it->second;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return combined;
    } catch (...) {
        return std::nullopt;
    }
}

// The two failures differ: a missing UI root throws, while an unknown template is logged and
// returns null, which callers must test for.
Engine::Ref<Engine::GameObject> FrameworkUtils::CreateUIByResName(const std::string& resName) {
    UIRootController* controller = UIRootController::Instance();
    Engine::RectTransform* root = Engine::IsAlive(controller) ? controller->UIRoot() : nullptr;
    if (!root) throw InvalidOperationException("CreateUIByResName(" + resName + ") needs the UI root, which does not exist yet.");
    auto prefab = Engine::BuiltinResources::Load<Engine::GameObject>(resName);
    if (!prefab) {
        Engine::Debug::LogError("CreateUIByResName: no built-in UI template named " + resName);
        return nullptr;
    }
    auto instance = Engine::Instantiate(prefab, root, false);
    // The instance takes the resource name, so it can be found under the name it was requested by.
    if (instance) instance->SetName(resName);
    return instance;
}

void FrameworkUtils::OpenUrl(const std::string& url) { Engine::Application::OpenURL(url); }

std::string FrameworkUtils::ColorToHex(Engine::Color32 color) { return Utils::ColorToHex(color); }

// The returned any holds exactly the requested type, so the caller must any_cast to that same
// type. Strings come back untouched, without trimming, and a type outside this list throws.
std::any FrameworkUtils::ConvertStrToType(const std::string& s, const std::type_info& t) {
    if (t == typeid(std::string)) return s;
    if (t == typeid(bool)) {
        std::string v(Trimmed(s));
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which non-ASCII bytes may be as plain char.
        std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (v == "true") return true;
        if (v == "false") return false;
        throw FormatException(s + " is not a valid value for Boolean.");
    }
    if (t == typeid(char)) {
        // A single character as it is; longer text trimmed first; nothing left is '\0'.
        std::string_view c = s.size() > 1 ? Trimmed(s) : std::string_view(s);
        if (c.empty()) return '\0';
        if (c.size() != 1) throw FormatException(s + " is not a valid value for Char.");
        return c[0];
    }
    // int8_t is signed char, a type distinct from char, so "5" becomes the number 5 here but the
    // character '5' above.
    if (t == typeid(int8_t)) return ConvertInteger<int8_t>(s, "SByte");
    if (t == typeid(uint8_t)) return ConvertInteger<uint8_t>(s, "Byte");
    if (t == typeid(int16_t)) return ConvertInteger<int16_t>(s, "Int16");
    if (t == typeid(uint16_t)) return ConvertInteger<uint16_t>(s, "UInt16");
    if (t == typeid(int32_t)) return ConvertInteger<int32_t>(s, "Int32");
    if (t == typeid(uint32_t)) return ConvertInteger<uint32_t>(s, "UInt32");
    if (t == typeid(int64_t)) return ConvertInteger<int64_t>(s, "Int64");
    if (t == typeid(uint64_t)) return ConvertInteger<uint64_t>(s, "UInt64");
    if (t == typeid(float)) return ConvertFloat<float>(s, "Single");
    if (t == typeid(double)) return ConvertFloat<double>(s, "Double");
    throw InvalidOperationException("Cannot convert string to " + ReadableTypeName(t) + ".");
}

// Decimal only: unlike ConvertStrToType with int32_t, it refuses the hexadecimal forms.
int32_t FrameworkUtils::ParseInt32(std::string_view text) {
    bool overflow = false;
    auto v = ParseInteger<int32_t>(text, overflow);
    if (overflow) throw OverflowException("Value was either too large or too small for an Int32.");
    if (!v) throw FormatException("Input string was not in a correct format.");
    return *v;
}

// Compares part by part as numbers and returns -1, 0 or 1, so "1.10" is above "1.9". The first
// difference decides, and parts after it are not parsed.
int FrameworkUtils::CompareVersions(const std::string& version1, const std::string& version2) {
    auto split = [](const std::string& s) {
        // The parts are views into the two arguments, which outlive them for the length of the
        // call.
        std::vector<std::string_view> parts;
        std::string_view v(s);
        size_t start = 0;
        for (;;) {
            size_t dot = v.find('.', start);
            // An empty part is kept, so "" or "1..2" throws FormatException if the comparison
            // reaches that part.
            parts.push_back(v.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        return parts;
    };
    auto a = split(version1);
    auto b = split(version2);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part counts as 0, which makes "1.2" equal to "1.2.0".
        int32_t x = i < a.size() ? ParseInt32(a[i]) : 0;
        int32_t y = i < b.size() ? ParseInt32(b[i]) : 0;
        if (x < y) return -1;
        if (x > y) return 1;
    }
    return 0;
}

bool FrameworkUtils::CheckStringLegal(const std::string& str) {
    // Only the whole words in lower case are refused; "nullable" passes this test.
    if (str == "null" || str == "nil") return false;
    // The pattern is one character class, so a single listed character anywhere makes the text
    // illegal. The plus signs inside it are literals, not repeats, hence "a+b" is refused too.
    // Being static, it is built once, on the first call.
    static const Pcre2Regex illegal(R"([@+%+"+'+\s+\n+$+#+\^+\*+])");
    return !illegal.Search(str);
}

bool FrameworkUtils::CheckStringLegal(const char* str) {
    // Tested first because building a std::string from null is undefined.
    if (!str) throw ArgumentNullException("input");
    return CheckStringLegal(std::string(str));
}

// Returns the 32-byte digest as 64 lowercase hex digits. Key and message are passed with their
// lengths, so zero bytes inside them count.
std::string FrameworkUtils::ComputeHmacSha256(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    static const char* digits = "0123456789abcdef";
    std::string hex(length * 2, '0');
    // Each byte fills two places, high half first: 0x3F becomes "3f".
    for (unsigned i = 0; i < length; ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
    return hex;
}

}  // namespace QXGame::Common
