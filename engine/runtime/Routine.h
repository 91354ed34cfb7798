#pragma once
// Routine: a C++20 coroutine that is an IEnumerator.
//   Engine::Routine Blink() { for (;;) { co_yield Engine::WaitForSeconds(0.5f); Toggle(); } }
// A failure raised in the body leaves MoveNext() unchanged; the routine is then ended.
#include "engine/runtime/IEnumerator.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace Engine {

class Routine final : public IEnumerator {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield y) {
            current = std::move(y);
            return {};
        }
        // The common "next frame": no element to build, move and destroy. A template, so
        // that a literal 0 stays a boxed int instead of converting to null.
        template <class Null>
            requires std::same_as<Null, std::nullptr_t>
        std::suspend_always yield_value(Null) {
            if (!current.IsNull()) current = Yield();
            return {};
        }
        void return_void() { current = Yield(); }
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Destroy(); }

    bool MoveNext() override {
        if (!m_Handle || m_Handle.done()) return false;
        m_Handle.resume();
        if (auto e = m_Handle.promise().error) {
            m_Handle.promise().error = nullptr;
            Destroy();
            std::rethrow_exception(e);
        }
        return !m_Handle.done();
    }
    const Yield& Current() const override {
        static const Yield none;
        return m_Handle ? m_Handle.promise().current : none;
    }
    bool Done() const { return !m_Handle || m_Handle.done(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    void Destroy() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    std::coroutine_handle<promise_type> m_Handle;
};

}  // namespace Engine
