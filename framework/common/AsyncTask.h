#pragma once
// An asynchronous piece of work for AsyncTaskPool. Execute returns the routine that
// does the work; the routine calls callback(true) on success or callback(false) on
// failure before it ends (a routine that never calls it counts as failed).
#include "engine/runtime/IEnumerator.h"

#include <functional>
#include <memory>

namespace QXGame {

class AsyncTask {
public:
    virtual ~AsyncTask() = default;
    virtual std::shared_ptr<Engine::IEnumerator> Execute(std::function<void(bool)> callback) = 0;

protected:
    AsyncTask() = default;
};

}  // namespace QXGame
