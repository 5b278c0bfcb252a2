// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Identity;

// Slots of every live scene object and component of one world. A slot's generation grows when
// its occupant is destroyed, so stale handles read as none.
class IdentityTable {
public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };
    Id Add(Identity* who);
    void Remove(Id id);
    Identity* Find(Id id) const {
        if (id.generation == 0) return nullptr;
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.who : nullptr;
    }
    std::size_t LiveCount() const { return live; }

private:
    struct Slot {
        Identity* who = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

// Base of everything a handle can point at.
class Identity {
public:
    Identity() = default;
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;
    virtual ~Identity();

    IdentityTable* Table() const { return table; }
    IdentityTable::Id Id() const { return id; }

protected:
    void Register(IdentityTable& t) {
        table = &t;
        id = t.Add(this);
    }
    // Makes every handle to this read as none; called before destruction begins.
    void Unregister() {
        if (table) table->Remove(id);
        table = nullptr;
    }

private:
    IdentityTable* table = nullptr;
    IdentityTable::Id id;
};

// A weak reference across frames: reads as none once the target is destroyed. T may also be an
// interface (a polymorphic class) that components implement beside their engine base.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(const T* target) {  // NOLINT: implicit from a pointer is the point
        const Identity* who = AsIdentity(target);
        if (who && who->Table()) {
            table = who->Table();
            id = who->Id();
        }
    }
    T* Get() const {
        if (!table) return nullptr;
        return dynamic_cast<T*>(table->Find(id));
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return table != nullptr; }
    void Reset() { table = nullptr; }
    bool operator==(const Handle& o) const {
        return table == o.table && id.index == o.id.index && id.generation == o.id.generation;
    }

private:
    static const Identity* AsIdentity(const T* target) {
        if constexpr (std::is_base_of_v<Identity, T>)
            return target;
        else
            return dynamic_cast<const Identity*>(target);  // across, from the interface
    }

    IdentityTable* table = nullptr;
    IdentityTable::Id id;
};

}  // namespace engine
