// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Inspects, prints and converts the one argument of an operation called by name. KindOf turns the
// variant's index into an ArgKind, and the other functions build on that. ConvertArg switches on
// the wanted kind, then on the kind it was given, and leaves conversion to text to ArgToString.
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

ArgKind KindOf(const Arg& arg) {
    // Holds only while ArgKind lists its values in the order of Arg's alternatives: float has
    // index 3 and ArgKind::Float is 3.
    return static_cast<ArgKind>(arg.index());
}

std::string ArgToString(const Arg& arg) {
    switch (KindOf(arg)) {
        case ArgKind::None:
            return "";
        case ArgKind::Bool:
            return std::get<bool>(arg) ? "true" : "false";
        case ArgKind::Int:
            return std::to_string(std::get<int>(arg));
        case ArgKind::Float: {
            // std::to_string prints six decimals, so 1.5f gives "1.500000".
            std::string s = std::to_string(std::get<float>(arg));
            return s;
        }
        case ArgKind::String:
            return std::get<std::string>(arg);
    }
    return "";
}

bool ConvertArg(const Arg& arg, ArgKind kind, Arg& out) {
    const ArgKind from = KindOf(arg);
    if (from == kind) {
        out = arg;
        return true;
    }
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return from == ArgKind::None;
        case ArgKind::Bool:
            if (from == ArgKind::Int) {
                out = std::get<int>(arg) != 0;
                return true;
            }
            if (from == ArgKind::String) {
                const auto& s = std::get<std::string>(arg);
                if (s == "true" || s == "1") {
                    out = true;
                    return true;
                }
                if (s == "false" || s == "0") {
                    out = false;
                    return true;
                }
            }
            return false;
        case ArgKind::Int:
            if (from == ArgKind::Bool) {
                out = std::get<bool>(arg) ? 1 : 0;
                return true;
            }
            if (from == ArgKind::Float) {
                const float f = std::get<float>(arg);
                // Refuses a fraction instead of truncating it: 2.0 gives 2, 2.5 fails. NaN fails
                // too, as it differs from itself.
                if (std::floor(f) != f) return false;
                out = static_cast<int>(f);
                return true;
            }
            if (from == ArgKind::String) {
                const auto& s = std::get<std::string>(arg);
                int v = 0;
                auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
                // The whole string must be one int: "12px" leaves p short of the end, while "" and
                // values beyond int set ec.
                if (ec != std::errc() || p != s.data() + s.size()) return false;
                out = v;
                return true;
            }
            return false;
        case ArgKind::Float:
            if (from == ArgKind::Int) {
                out = static_cast<float>(std::get<int>(arg));
                return true;
            }
            if (from == ArgKind::String) {
                const auto& s = std::get<std::string>(arg);
                char* end = nullptr;
                const float v = std::strtof(s.c_str(), &end);
                // For "" strtof leaves end at the start, which is also the end, so only the test
                // for empty text keeps it from passing as 0.
                if (s.empty() || end != s.c_str() + s.size()) return false;
                out = v;
                return true;
            }
            return false;
        case ArgKind::String:
            // Without this, None would convert to "" through ArgToString.
            if (from == ArgKind::None) return false;
            out = ArgToString(arg);
            return true;
    }
    return false;
}

}  // namespace engine
