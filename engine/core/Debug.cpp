#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Engine {
namespace {
struct SinkTable {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int next = 1;
};
SinkTable& Sinks() {
    static SinkTable* table = new SinkTable;  // never destroyed: a Player kept in a static may outlive it at exit
    return *table;
}
std::atomic<bool> g_Console{true};
std::atomic<int> g_ConsoleLevel{0};
const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Exception: return "[exception] ";
    }
    return "";
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    std::string line(message);
    if (g_Console.load() && static_cast<int>(type) >= g_ConsoleLevel.load()) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), line.c_str());
    }
    auto& table = Sinks();
    std::vector<Sink> copy;
    {
        std::lock_guard lock(table.mutex);
        copy.reserve(table.sinks.size());
        for (auto& [token, sink] : table.sinks) copy.push_back(sink);
    }
    for (auto& sink : copy) sink(type, line);
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }

int Debug::AddSink(Sink sink) {
    auto& table = Sinks();
    std::lock_guard lock(table.mutex);
    int token = table.next++;
    table.sinks.emplace(token, std::move(sink));
    return token;
}

void Debug::RemoveSink(int token) {
    auto& table = Sinks();
    std::lock_guard lock(table.mutex);
    table.sinks.erase(token);
}

void Debug::SetConsoleEnabled(bool enabled) { g_Console = enabled; }
void Debug::SetMinimumConsoleLevel(LogType level) { g_ConsoleLevel = static_cast<int>(level); }

LogCapture::LogCapture() {
    m_Token = Debug::AddSink([this](LogType type, const std::string& text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back({type, text});
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(m_Token); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (auto& l : m_Lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::ContainsExact(std::string_view line) const {
    std::lock_guard lock(m_Mutex);
    for (auto& l : m_Lines)
        if (l.text == line) return true;
    return false;
}

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(m_Mutex);
    size_t n = 0;
    for (auto& l : m_Lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

}  // namespace Engine
