#pragma once
// CoroutineExecutor: a self-driven scheduler. Its owner calls FixedUpdate() once per
// fixed step; every live routine advances at most one step per pass. Routine objects
// come from a pool, so starting routines allocates nothing once the pool is warm
// (beyond the caller's own enumerators). Main thread only.
#include "engine/runtime/IEnumerator.h"
#include "engine/runtime/Routine.h"
#include "framework/common/BaseCoroutine.h"
#include "framework/common/ClassPool.h"
#include "framework/common/NewCoroutine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXGame::Common {

class CoroutineExecutor {
public:
    // Returns the new ID, or -1 for a null item. Nothing runs before the next pass.
    int64_t StartCoroutine(std::shared_ptr<Engine::IEnumerator> item);
    int64_t StartCoroutine(Engine::Routine&& routine);
    // Cancels the first routine with that ID, even a finished one; removed by the next pass.
    void StopCoroutine(int64_t ID);
    // Clears and recycles every routine at once.
    void StopAllCoroutine();
    // A snapshot, including routines that are done but not yet swept.
    std::vector<std::shared_ptr<BaseCoroutine>> AllCoroutine() const;

    void FixedUpdate();
    // Drops the routines and the pool without recycling.
    void OnDestroy();

private:
    std::vector<std::shared_ptr<NewCoroutine>> list;
    ClassPool<NewCoroutine> corotinePool;
    // A routine may tear its executor down from its own step: what OnDestroy drops
    // during a pass is kept here until the pass ends.
    bool m_InPass = false;
    std::vector<std::shared_ptr<NewCoroutine>> m_Dropped;
    ClassPool<NewCoroutine> m_DroppedPool;
    bool isNeedProcess = false;
    int64_t coroutineID = 0;
    // The sweep at the start of a pass is skipped when no entry can be done: an entry
    // becomes done only in its own step (checked right after it), by StopCoroutine, or
    // through a pointer handed out by AllCoroutine, after which every pass sweeps.
    bool m_SweepNeeded = false;
    mutable bool m_Exposed = false;
};

}  // namespace QXGame::Common
