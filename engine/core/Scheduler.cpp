// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// Holds delayed calls in one list until RunDue runs them through the owner's Call. Cancelling only
// marks an entry; marked entries, and those whose owner is gone, are erased at the end of RunDue.
// The sequence number breaks ties between equal due times and finds an entry again after the list
// has changed.
void Scheduler::Invoke(Component& owner, std::string operation, double dueTime,
                       std::uint64_t frame) {
    entries.push_back(Entry{Handle<Component>(&owner), &owner, std::move(operation), dueTime,
                            nextSequence++, frame});
}

void Scheduler::Cancel(const Component& owner, const std::string& operation) {
    // The address alone isn't enough: a new component may be allocated where a dead one was. The
    // handle confirms it is still the one that asked.
    for (auto& e : entries)
        if (e.ownerKey == &owner && e.operation == operation && e.owner.Get() == &owner)
            e.cancelled = true;
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& e : entries)
        if (e.ownerKey == &owner && e.owner.Get() == &owner) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& operation) const {
    for (const auto& e : entries)
        if (!e.cancelled && e.ownerKey == &owner && e.operation == operation &&
            e.owner.Get() == &owner)
            return true;
    return false;
}

std::size_t Scheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& e) { return !e.cancelled && e.owner; }));
}

std::optional<double> Scheduler::NextDue() const {
    std::optional<double> first;
    for (const auto& e : entries)
        if (!e.cancelled && e.owner && (!first || e.due < *first)) first = e.due;
    return first;
}

void Scheduler::RunDue(double now, std::uint64_t frame) {
    // An operation that calls RunDue again returns here, and the outer run carries on.
    if (running) return;
    running = true;
    // Sequences of the calls due now, in running order. Entries may be added (and the vector
    // reallocated) while calls run, so they are found again by sequence.
    std::vector<std::pair<double, std::uint64_t>> due;
    // A call asked for in frame 7 runs in frame 8 at the earliest. The small tolerance lets a due
    // time of 0.1 + 0.2, slightly above 0.3 in doubles, run at 0.3.
    for (const auto& e : entries)
        if (!e.cancelled && e.frameAsked < frame && e.due <= now + 1e-9)
            due.emplace_back(e.due, e.sequence);
    // Pairs sort by time, then sequence: (1.0, 5), (0.5, 9), (1.0, 2) run as 9, 2, 5.
    std::sort(due.begin(), due.end());
    for (const auto& [time, seq] : due) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [seq = seq](const Entry& e) { return e.sequence == seq; });
        if (it == entries.end() || it->cancelled) continue;
        // Marked before the call, so IsInvoking no longer counts it and the operation can schedule
        // itself again.
        it->cancelled = true;
        Component* owner = it->owner.Get();
        if (!owner || owner->IsDestroyed()) continue;
        // Copied because the call may add entries and leave `it` dangling.
        const std::string operation = it->operation;
        owner->Call(operation);
    }
    std::erase_if(entries, [](const Entry& e) { return e.cancelled || !e.owner; });
    running = false;
}

}  // namespace engine
