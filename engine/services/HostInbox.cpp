/*
 * Holds messages from any thread until a later frame step. Each carries the step it was posted in,
 * and Deliver takes those with a lower number from the front: one stamped 5 stays through
 * Deliver(5) and leaves at Deliver(6).
 */
#include "engine/services/HostInbox.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

void HostInbox::Post(std::string message) {
    Post(std::move(message), currentFrame.load(std::memory_order_acquire));
}

void HostInbox::Post(std::string message, std::uint64_t frame) {
    std::lock_guard lock(mutex);
    queue.push_back(Pending{frame, std::move(message)});
}

std::size_t HostInbox::Deliver(std::uint64_t frame, Log* log) {
    affinity.Check("HostInbox::Deliver");
    // Stored before the listener runs, so what it posts without a frame gets this step's stamp and
    // waits.
    currentFrame.store(frame, std::memory_order_release);
    // Due messages are moved out first so the listener runs without the mutex and may post again
    // without deadlock.
    std::vector<std::string> due;
    {
        std::lock_guard lock(mutex);
        while (!queue.empty() && queue.front().frame < frame) {
            due.push_back(std::move(queue.front().message));
            queue.pop_front();
        }
    }
    if (!listener) return 0;
    for (const auto& message : due) {
        // Copy: the listener may replace itself while it runs.
        NativeHost::Listener current = listener;
        if (!current) break;
        try {
            current(message);
        } catch (const std::exception& e) {
            if (log) log->Exception("host listener", e.what());
        } catch (...) {
            if (log) log->Exception("host listener", "unknown exception");
        }
    }
    return due.size();
}

std::size_t HostInbox::QueuedCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace engine
