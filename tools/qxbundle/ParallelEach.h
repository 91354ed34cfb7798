#pragma once
// Runs one task per index on a few threads, taking indices in order, so the work of a
// build spreads over the machine's cores while only `jobs` items are in memory at once.
// The calling thread waits and reports progress. A failure stops the handing out of
// new indices; once every running task has ended, the failure of the lowest index is
// rethrown, which is the one a run in index order would have met first.
#include <cstddef>
#include <functional>

namespace QXTools {

class ParallelEach {
public:
    // The number of threads to use when the caller gives none: one per core.
    static unsigned DefaultJobs();
    // work(i) for every i below count; progress(done) on the calling thread as tasks end
    // and every half second while they run (always once all are done). With jobs <= 1
    // everything runs on the calling thread, progress after every task.
    static void Run(size_t count, unsigned jobs, const std::function<void(size_t index)>& work,
                    const std::function<void(size_t done)>& progress = {});
};

}  // namespace QXTools
