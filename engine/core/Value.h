// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

namespace engine {

// The one argument an operation called by name may take.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Arg& arg);
std::string ArgToString(const Arg& arg);

// Converts `arg` to `kind` where that makes sense (int <-> float, bool <-> int, numbers from
// numeric strings). Returns false when it does not.
bool ConvertArg(const Arg& arg, ArgKind kind, Arg& out);

}  // namespace engine
