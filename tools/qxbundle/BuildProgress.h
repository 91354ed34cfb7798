#pragma once
// Progress of a long build on a stream (standard error for the command line): one line
// per step at most once a second, and nothing at all for a build that ends quickly.
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace QXTools {

class BuildProgress {
public:
    explicit BuildProgress(std::ostream* out, double intervalSeconds = 1.0);
    // `done` of `total` items of `step` are finished.
    void Report(const std::string& step, size_t done, size_t total);

private:
    std::ostream* m_Out;
    std::chrono::steady_clock::duration m_Interval;
    std::chrono::steady_clock::time_point m_Start, m_Last;
    std::string m_LastStep;
    size_t m_LastDone = 0;
};

}  // namespace QXTools
