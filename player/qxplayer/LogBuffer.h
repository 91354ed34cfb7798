#pragma once
// Collects engine log lines from any thread; the main thread takes them per frame.
// Keeps the last error so that a failed run can say why.
#include "engine/core/Debug.h"

#include <mutex>
#include <string>
#include <vector>

namespace QXPlayer {

class LogBuffer {
public:
    LogBuffer();
    ~LogBuffer();
    LogBuffer(const LogBuffer&) = delete;
    LogBuffer& operator=(const LogBuffer&) = delete;

    std::vector<std::string> Take();
    std::string LastError() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Pending;
    std::string m_LastError;
    int m_Token;
};

}  // namespace QXPlayer
