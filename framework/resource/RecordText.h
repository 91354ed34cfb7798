#pragma once
// A text field of a bundle record (name, MD5, hash): read-only, viewing bytes that the
// record keeps alive, either the manifest file it was read from or its own copy. So a
// manifest of many thousand records reads without one string allocation per field.
#include <fmt/format.h>

#include <ostream>
#include <string>
#include <string_view>

namespace QXGame::Resource {

class RecordText {
public:
    constexpr RecordText() = default;
    constexpr explicit RecordText(std::string_view text) : m_Text(text) {}

    constexpr operator std::string_view() const { return m_Text; }
    operator std::string() const { return std::string(m_Text); }
    std::string str() const { return std::string(m_Text); }
    constexpr std::string_view view() const { return m_Text; }
    constexpr const char* data() const { return m_Text.data(); }
    constexpr size_t size() const { return m_Text.size(); }
    constexpr bool empty() const { return m_Text.empty(); }

    friend constexpr bool operator==(const RecordText& a, const RecordText& b) { return a.m_Text == b.m_Text; }
    friend constexpr bool operator==(const RecordText& a, std::string_view b) { return a.m_Text == b; }
    friend bool operator==(const RecordText& a, const std::string& b) { return a.m_Text == b; }
    friend constexpr bool operator==(const RecordText& a, const char* b) { return a.m_Text == b; }
    friend std::string operator+(const std::string& a, const RecordText& b) { return a + std::string(b.m_Text); }
    friend std::string operator+(std::string&& a, const RecordText& b) { return std::move(a.append(b.m_Text)); }
    friend std::string operator+(const RecordText& a, const std::string& b) { return std::string(a.m_Text) + b; }
    friend std::string operator+(const char* a, const RecordText& b) { return std::string(a).append(b.m_Text); }
    friend std::string operator+(const RecordText& a, const char* b) { return std::string(a.m_Text).append(b); }
    friend std::ostream& operator<<(std::ostream& out, const RecordText& t) { return out << t.m_Text; }

private:
    std::string_view m_Text;
};

}  // namespace QXGame::Resource

template <>
struct fmt::formatter<QXGame::Resource::RecordText> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const QXGame::Resource::RecordText& t, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(t.view(), ctx);
    }
};
