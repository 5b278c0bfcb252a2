// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Compat.h"

namespace engine {

class Engine;

// A resumable routine (C++20 coroutine) that the engine steps once per frame, after the delayed
// calls. Inside one:
//   co_await NextFrame{};          resume at the next frame step
//   co_await Seconds{0.5f};        resume at the first step at least that much later
//   co_await WaitUntil{pred};      resume at the first step where pred() is true
//   co_await op;                   any object (or pointer to one) with IsDone(): wait for it
//   co_await OtherRoutine();       run a nested routine to its end
// A routine runs synchronously from its start to its first wait. An exception escaping it ends
// the routine and is logged as an exception entry.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Engine* engine = nullptr;
        std::function<bool()> ready;  // wait condition; empty: next frame step
        std::uint64_t suspendedAtFrame = 0;
        std::exception_ptr error;
        std::unique_ptr<Routine> child;  // nested routine being awaited

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class A>
        decltype(auto) await_transform(A&& awaitable);
        std::function<bool()> MakeDeadline(float seconds) const;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    // Binds the routine to a world and runs it to its first wait. Rethrows its exception.
    void Begin(Engine& engine);
    // Resumes the routine when its wait is over. Returns true once it has finished.
    // Rethrows an exception that escaped it.
    bool Step();

private:
    explicit Routine(Handle h) : handle(h) {}
    void Resume();
    bool WaitOver();

    Handle handle;
};

struct NextFrame {};
struct Seconds {
    float seconds = 0.f;
};
struct WaitUntil {
    std::function<bool()> condition;
};

namespace detail {
template <class T>
concept HasIsDone = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept PointerToIsDone = requires(const T& t) {
    { t->IsDone() } -> std::convertible_to<bool>;
};

struct ConditionAwaiter {
    Routine::promise_type* promise;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

template <class A>
decltype(auto) Routine::promise_type::await_transform(A&& awaitable) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, NextFrame>) {
        return detail::ConditionAwaiter{this, {}};
    } else if constexpr (std::is_same_v<T, Seconds>) {
        return detail::ConditionAwaiter{this, MakeDeadline(awaitable.seconds)};
    } else if constexpr (std::is_same_v<T, WaitUntil>) {
        return detail::ConditionAwaiter{this, awaitable.condition};
    } else if constexpr (std::is_same_v<T, Routine>) {
        child = std::make_unique<Routine>(std::move(awaitable));
        child->Begin(*engine);
        Routine* c = child.get();
        return detail::ConditionAwaiter{this, [c] { return c->Step(); }};
    } else if constexpr (std::is_lvalue_reference_v<A> && detail::HasIsDone<T>) {
        const T* p = &awaitable;
        return detail::ConditionAwaiter{this, [p] { return p->IsDone(); }};
    } else if constexpr (detail::PointerToIsDone<T>) {
        T copy = awaitable;
        return detail::ConditionAwaiter{this, [copy] { return copy->IsDone(); }};
    } else {
        static_assert(sizeof(T) == 0, "not something a routine can wait for");
    }
}

}  // namespace engine
