/*
 * Registers a sink with the engine's log and queues each line, prefixed by severity, until Take
 * empties the queue. One mutex guards both the queue and the last error.
 */
#include "player/qxplayer/LogBuffer.h"

namespace QXPlayer {

namespace {
const char* Prefix(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Warning: return "[warning] ";
        case Engine::LogType::Error: return "[error] ";
        case Engine::LogType::Exception: return "[exception] ";
        default: return "[log] ";
    }
}
}  // namespace

LogBuffer::LogBuffer() {
    m_Token = Engine::Debug::AddSink([this](Engine::LogType type, const std::string& text) {
        std::lock_guard lock(m_Mutex);
        m_Pending.push_back(Prefix(type) + text);
        // Stored without the prefix, ready to be put into a sentence.
        if (type == Engine::LogType::Error || type == Engine::LogType::Exception) m_LastError = text;
    });
}

// The sink holds this, so it must go before the members do.
LogBuffer::~LogBuffer() { Engine::Debug::RemoveSink(m_Token); }

std::vector<std::string> LogBuffer::Take() {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    // Swapping keeps the lock short and leaves the queue empty.
    out.swap(m_Pending);
    return out;
}

std::string LogBuffer::LastError() const {
    std::lock_guard lock(m_Mutex);
    return m_LastError;
}

}  // namespace QXPlayer
