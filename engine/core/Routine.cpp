// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

namespace detail {
// Steps coroutines through waits kept in their promise: an awaiter stores its condition and the
// current frame, Step asks WaitOver, and Resume runs the body to its next wait or its end.
void ConditionAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    promise->ready = std::move(condition);
    promise->suspendedAtFrame = promise->engine ? promise->engine->time.frameCount : 0;
}
}  // namespace detail

std::function<bool()> Routine::promise_type::MakeDeadline(float seconds) const {
    Engine* e = engine;
    const double deadline = e ? e->time.time + seconds : 0.0;
    // The small tolerance absorbs rounding in the summed time. Without an engine the wait is over
    // at once.
    return [e, deadline] { return !e || e->time.time + 1e-9 >= deadline; };
}

void Routine::Begin(Engine& engine) {
    if (!handle) return;
    handle.promise().engine = &engine;
    Resume();
}

void Routine::Resume() {
    auto& p = handle.promise();
    // Cleared before the child, since the condition may point to it.
    p.ready = nullptr;
    p.child.reset();
    handle.resume();
    if (p.error) {
        auto e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
}

bool Routine::WaitOver() {
    auto& p = handle.promise();
    // Never resume in the frame step in which the routine went to sleep.
    if (p.engine && p.engine->time.frameCount <= p.suspendedAtFrame) return false;
    return !p.ready || p.ready();
}

bool Routine::Step() {
    if (Done()) return true;
    if (WaitOver()) Resume();
    return Done();
}

}  // namespace engine
