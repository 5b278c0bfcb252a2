// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Handle.h"

namespace engine {

// Hands out the slots that handles point at and takes them back. Add reuses the slot freed last
// before the table grows; Remove ignores an Id whose generation no longer matches, so a repeated
// Remove can't put one slot into freeSlots twice.
IdentityTable::Id IdentityTable::Add(Identity* who) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].who = who;
    ++live;
    return {index, slots[index].generation};
}

void IdentityTable::Remove(Id id) {
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].who = nullptr;
    ++slots[id.index].generation;
    freeSlots.push_back(id.index);
    --live;
}

Identity::~Identity() {
    Unregister();
}

}  // namespace engine
