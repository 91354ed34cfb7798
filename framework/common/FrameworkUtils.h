#pragma once
// Stateless helpers of the framework kit: text joining, settings-store wrappers, the
// user-agreement flag, time stamps, parsing and conversion, version comparison, a
// legality rule for typed names, HMAC-SHA256 and UI from packed templates.
#include "engine/core/Color32.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
class GameObject;
}

namespace QXGame::Common {

class FrameworkUtils {
public:
    FrameworkUtils() = delete;

    // The pieces with combineStr between neighbours; empty for no pieces.
    static std::string CombineStrWith(const std::string& combineStr, const std::vector<std::string>& stringParams);
    // Twelve upper-case hex digits of the first listed network interface; empty without one.
    static std::string GetMacAddress();

    // Settings store (not saved until SaveLocalData).
    static bool HasString(const std::string& key);
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue);
    static std::string GetString(const std::string& key);
    static void SaveLocalData();

    // The user-agreement flag "AgreedUserAgreement": agreeing stores 1 and saves.
    static void AgreeUserAgreement();
    static bool CheckUserAgreement();

    // Whether the device model is one of GameConfig::DefaultAdaptDevice (exact).
    static bool IsEnforceAdaptDevice();
    // Whole seconds since 1970-01-01 UTC, rounded to nearest (half to even).
    static int64_t GetTimeStamp();
    // The rounding of GetTimeStamp, from microseconds since the epoch.
    static int64_t RoundToWholeSeconds(int64_t microseconds);

    // Parses a member name, a decimal number or a comma-separated list of them (ORed)
    // for an enumeration registered in the TypeRegistry. A number must fit the
    // enumeration's own underlying type. Never throws: on failure result is T{} and
    // the answer false.
    template <class T>
    static bool TryParseEnum(std::string_view value, T& result) {
        using Underlying = std::underlying_type_t<T>;
        constexpr int64_t lowest = static_cast<int64_t>(std::numeric_limits<Underlying>::min());
        constexpr int64_t highest = std::numeric_limits<Underlying>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                        ? std::numeric_limits<int64_t>::max()
                                        : static_cast<int64_t>(std::numeric_limits<Underlying>::max());
        if (auto parsed = ParseEnumValue(Engine::FieldVisitor::EnumTypeName<T>(), value, lowest, highest)) {
            result = static_cast<T>(*parsed);
            return true;
        }
        result = T{};
        return false;
    }
    // The value of a member name, a number in [minValue, maxValue] or a list of names.
    static std::optional<int64_t> ParseEnumValue(const std::string& enumName, std::string_view value,
                                                 int64_t minValue = std::numeric_limits<int32_t>::min(),
                                                 int64_t maxValue = std::numeric_limits<int32_t>::max()) noexcept;

    // Instantiates the built-in UI template resName under UIRootController's UIRoot
    // (local placement kept) and names the copy resName. Null (logged) when there is
    // no such template; throws InvalidOperationException when there is no UI root.
    static Engine::Ref<Engine::GameObject> CreateUIByResName(const std::string& resName);

    // Hands url to the platform's opener (never a shell).
    static void OpenUrl(const std::string& url);
    static std::string ColorToHex(Engine::Color32 color);

    // Converts text to the type (invariant culture): bool, char, the integer types,
    // float, double, std::string. Another type throws InvalidOperationException
    // "Cannot convert string to <Name>."; text the converter rejects throws
    // FormatException (OverflowException when out of range).
    static std::any ConvertStrToType(const std::string& stringValue, const std::type_info& targetType);
    template <class T>
    static T ConvertStrToType(const std::string& stringValue) {
        return std::any_cast<T>(ConvertStrToType(stringValue, typeid(T)));
    }

    // -1, 0 or 1 comparing dot-separated integers, a missing piece counting as 0
    // ("1.2" equals "1.2.0"). A piece that is not a 32-bit integer throws
    // FormatException or OverflowException.
    static int CompareVersions(const std::string& version1, const std::string& version2);
    // False for "null", "nil" and any text holding @ + % " ' $ # ^ * or white space.
    static bool CheckStringLegal(const std::string& str);
    // Throws ArgumentNullException("input") for a null text.
    static bool CheckStringLegal(const char* str);
    // HMAC-SHA256 of the UTF-8 message keyed with the UTF-8 key, 64 lower-case hex digits.
    static std::string ComputeHmacSha256(const std::string& key, const std::string& message);

    // Parses a 32-bit integer as the platform's integer parser does: optional
    // surrounding white space and sign, decimal digits only.
    static int32_t ParseInt32(std::string_view text);
};

}  // namespace QXGame::Common
