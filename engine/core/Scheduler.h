// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;

// Delayed calls of a component's own operation by name. A call is due once its delay has
// passed, and never runs in the frame step that asked for it. Calls due in the same step run
// in order of due time, then of request. A call cancelled, or whose owner is destroyed, while
// the scheduler runs is dropped.
class Scheduler {
public:
    void Invoke(Component& owner, std::string operation, double dueTime, std::uint64_t frame);
    void Cancel(const Component& owner, const std::string& operation);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& operation) const;
    std::size_t PendingCount() const;
    // The due time of the earliest call still waiting (none: nothing waits).
    std::optional<double> NextDue() const;
    // Runs the calls due at `now` in frame step `frame`.
    void RunDue(double now, std::uint64_t frame);

private:
    struct Entry {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string operation;
        double due;
        std::uint64_t sequence;
        std::uint64_t frameAsked;
        bool cancelled = false;
    };
    std::vector<Entry> entries;
    std::uint64_t nextSequence = 0;
    bool running = false;
};

}  // namespace engine
