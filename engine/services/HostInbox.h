// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/ThreadAffinity.h"
#include "engine/services/NativeHost.h"

namespace engine {

class Log;

// The queue between a host's threads and the game's main thread, with the one listener.
// Post is thread-safe; SetListener and Deliver are main-thread only (the thread that made the
// inbox; debug builds stop at a call from another).
class HostInbox {
public:
    void SetListener(NativeHost::Listener value) {
        affinity.Check("HostInbox::SetListener");
        listener = std::move(value);
    }
    bool HasListener() const { return static_cast<bool>(listener); }

    // Queues a message, stamped with the frame step last delivered (see NativeHost). Any thread.
    void Post(std::string message);
    // Queues a message produced on the main thread during frame step `frame`.
    void Post(std::string message, std::uint64_t frame);
    // Delivers, in order, the messages posted before frame step `frame`. Messages posted
    // while it runs wait for a later step. A listener that throws is logged to `log` (when
    // given) and the rest are still delivered. With no listener the messages are dropped; a
    // listener that removes itself while it runs leaves the rest queued, first in line, for the
    // next delivery. Returns the number handed over.
    std::size_t Deliver(std::uint64_t frame, Log* log = nullptr);
    std::size_t QueuedCount() const;

private:
    struct Pending {
        std::uint64_t frame;
        std::string message;
    };
    mutable std::mutex mutex;
    std::deque<Pending> queue;
    std::atomic<std::uint64_t> currentFrame{0};
    NativeHost::Listener listener;
    ThreadAffinity affinity;
};

}  // namespace engine
