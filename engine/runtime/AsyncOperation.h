#pragma once
// Work that finishes in a later frame (web requests, bundle and asset loads, scene loads).
// Completion is always announced on the main thread.
#include "engine/core/Event.h"

#include <memory>

namespace Engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_Done; }
    virtual float Progress() const { return m_Done ? 1.0f : m_Progress; }
    int priority = 0;
    bool allowSceneActivation = true;

    // Called once on the main thread when the operation is done; added after that, never.
    Event<AsyncOperation*> completed;

    // Finishes the work now on the calling (main) thread, if it supports that.
    virtual void WaitForCompletion() {}

protected:
    void SetProgress(float p) { m_Progress = p; }
    // Main thread only.
    void MarkDone() {
        if (m_Done) return;
        m_Done = true;
        auto keep = shared_from_this();
        // They run once: taken out rather than copied, and what they captured goes with them.
        completed.InvokeAndClear(this);
    }

private:
    bool m_Done = false;
    float m_Progress = 0;
};

}  // namespace Engine
