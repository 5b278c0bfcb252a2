// SPDX-License-Identifier: GPL-3.0-or-later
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
    currentFrame.store(frame, std::memory_order_release);
    std::vector<std::string> due;
    {
        std::lock_guard lock(mutex);
        while (!queue.empty() && queue.front().frame < frame) {
            due.push_back(std::move(queue.front().message));
            queue.pop_front();
        }
    }
    if (!listener) return 0;
    std::size_t handed = 0;
    for (; handed < due.size(); ++handed) {
        // Each message goes to the listener of the moment: one may replace itself while it
        // runs (a copy, so that it lives to the end of its call) or remove itself.
        NativeHost::Listener current = listener;
        if (!current) break;
        try {
            current(due[handed]);
        } catch (const std::exception& e) {
            if (log) log->Exception("host listener", e.what());
        } catch (...) {
            if (log) log->Exception("host listener", "unknown exception");
        }
    }
    if (handed < due.size()) {
        // The listener went away with messages still due: they wait, in order and ahead of
        // later ones, for the next delivery, which hands them to the listener set by then.
        std::lock_guard lock(mutex);
        for (std::size_t i = due.size(); i-- > handed;)
            queue.push_front(Pending{0, std::move(due[i])});
    }
    return handed;
}

std::size_t HostInbox::QueuedCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace engine
