// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

// Converts enumerations to and from scene JSON through a table that pairs each value with its
// name. SPOT_ENUM_FIELD declares a FieldCodec for one enumeration and SPOT_ENUM_CODEC defines it
// by passing the table to ReadEnum and WriteEnum. Reading accepts nothing outside the table and
// throws instead, leaving the target unchanged.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

// Scene files give the UI's enumerations by name ("Sliced", "FixedColumnCount") or by number.
template <class E, std::size_t N>
void ReadEnum(E& v, const Json& j, const EnumName<E> (&names)[N]) {
    // A number such as 1.5 is not an integer and not a string, so it ends in the "expected a name
    // or a number" error.
    if (j.is_number_integer()) {
        const int n = j.get<int>();
        for (const auto& e : names)
            if (static_cast<int>(e.value) == n) {
                v = e.value;
                return;
            }
        throw std::runtime_error("no value " + std::to_string(n));
    }
    if (!j.is_string()) throw std::runtime_error("expected a name or a number");
    const std::string s = j.get<std::string>();
    std::string known;
    for (const auto& e : names) {
        if (s == e.name) {
            v = e.value;
            return;
        }
        // Collects the names passed so far; after a full miss the error can list them all, as in
        // "None, ColorTint, SpriteSwap".
        known += known.empty() ? "" : ", ";
        known += e.name;
    }
    throw std::runtime_error("unknown value \"" + s + "\" (one of " + known + ")");
}

template <class E, std::size_t N>
Json WriteEnum(const E& v, const EnumName<E> (&names)[N]) {
    for (const auto& e : names)
        if (e.value == v) return e.name;
    // A value without a name is written as its number.
    return static_cast<std::underlying_type_t<E>>(v);
}

}  // namespace engine

// Declares the scene codec of a UI enumeration; define it with SPOT_ENUM_CODEC in a .cpp.
#define SPOT_ENUM_FIELD(E)                                       \
    template <>                                                  \
    struct FieldCodec<E> {                                       \
        static void Read(E& v, const Json& j, LoadContext& ctx); \
        static Json Write(const E& v, SaveContext& ctx);         \
    };

// TABLE must be a real array, not a pointer, because its length N is deduced from the type.
#define SPOT_ENUM_CODEC(E, TABLE)                                 \
    void FieldCodec<E>::Read(E& v, const Json& j, LoadContext&) { \
        ReadEnum(v, j, TABLE);                                    \
    }                                                             \
    Json FieldCodec<E>::Write(const E& v, SaveContext&) {         \
        return WriteEnum(v, TABLE);                               \
    }
