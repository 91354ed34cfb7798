/*
 * Drops a report that comes before the interval has passed since the last printed line, counting
 * from construction at first, so a quick build stays silent.
 */
#include "tools/qxbundle/BuildProgress.h"

namespace QXTools {

BuildProgress::BuildProgress(std::ostream* out, double intervalSeconds)
    : m_Out(out),
      m_Interval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(intervalSeconds))),
      m_Start(std::chrono::steady_clock::now()),
      m_Last(m_Start) {}

void BuildProgress::Report(const std::string& step, size_t done, size_t total) {
    if (!m_Out) return;
    const auto now = std::chrono::steady_clock::now();
    // A step that was shown under way is also shown finished.
    const bool closes = done == total && step == m_LastStep && done != m_LastDone;
    if (now - m_Last < m_Interval && !closes) return;
    // Rounded down: 2 of 3 gives 66. A step with no items counts as 100, which also avoids
    // dividing by zero.
    const int percent = total ? static_cast<int>(done * 100 / total) : 100;
    const double seconds = std::chrono::duration<double>(now - m_Start).count();
    *m_Out << "qxbundle: " << step << " " << done << "/" << total << " (" << percent << "%, " << static_cast<int>(seconds) << " s)\n";
    m_Out->flush();
    m_Last = now;
    m_LastStep = step;
    m_LastDone = done;
}

}  // namespace QXTools
