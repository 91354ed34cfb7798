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
    // Clears and recycles every routine at once. From a routine's own step it also ends
    // the pass: what it starts afterwards first runs in the next pass.
    void StopAllCoroutine();
    // A snapshot, including routines that are done but not yet swept. The routines it
    // hands out are stepped through their own state from then on.
    std::vector<std::shared_ptr<BaseCoroutine>> AllCoroutine();

    // The pass. Called again from a routine's own step, it does nothing: a routine
    // advances at most once per pass, and the running one cannot be advanced again.
    void FixedUpdate();
    // Drops the routines and the pool without recycling.
    void OnDestroy();

private:
    // One routine of the list, with what the pass needs to step it without reading the
    // routine object: in the common case the pass touches only this and the enumerator.
    struct Entry {
        std::shared_ptr<NewCoroutine> routine;
        // The top enumerator while the next step is a plain advance (see PlainTop); null
        // when the step must go through the routine.
        Engine::IEnumerator* plainTop = nullptr;
        // Known to be done: it ended in its own step or was stopped. Only these, and
        // handed-out routines, need the sweep.
        bool done = false;
        bool handedOut = false;
    };
    // What code run by a step did to the pass: the list was emptied or dropped (the pass
    // ends), or the running routine was marked (see NewCoroutine::MarkAdvancing).
    enum StepEvent : uint8_t { kListReplaced = 1, kAdvancingMarked = 2 };

    void Sweep();
    // Steps list[i] through its routine; false when the pass must end.
    bool Step(size_t i);
    // After the advance of list[i]'s top: hands what it gave (the element, or null when
    // the enumerator ended) to the routine. False when the pass must end.
    bool Conclude(size_t i, NewCoroutine* routine, const Engine::Yield* element);
    // Re-reads the entry's plain top and done flag from its routine after a step.
    void Refresh(Entry& entry);
    // A step's code is about to clear or hand out the running routine.
    void MarkAdvancing();

    std::vector<Entry> list;
    ClassPool<NewCoroutine> corotinePool;
    bool isNeedProcess = false;
    int64_t coroutineID = 0;
    // Whether an entry may be done, so the pass must sweep first.
    bool m_SweepNeeded = false;
    size_t m_HandedOutInList = 0;

    bool m_InPass = false;
    NewCoroutine* m_Advancing = nullptr;  // the routine whose top runs now
    uint8_t m_StepEvents = 0;
    // A routine may tear its executor down from its own step: what OnDestroy drops
    // during a pass is kept here until the pass ends.
    std::vector<Entry> m_Dropped;
};

}  // namespace QXGame::Common
