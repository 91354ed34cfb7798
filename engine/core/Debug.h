#pragma once
// The engine log. Lines go to every installed sink; the default sink writes to stderr.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> f, Args&&... args) {
        Log(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> f, Args&&... args) {
        LogError(fmt::format(f, std::forward<Args>(args)...));
    }

    // Returns a token for RemoveSink. Sinks may be called from any thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // The stderr sink is on by default; the player and tests may silence it.
    static void SetConsoleEnabled(bool enabled);
    static void SetMinimumConsoleLevel(LogType level);
};

// Captures log lines for the lifetime of the object (tests, the player's log view).
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view fragment) const;
    bool ContainsExact(std::string_view line) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    int m_Token;
};

}  // namespace Engine
