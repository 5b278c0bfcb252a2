// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "qa/ScriptCommand.h"

namespace spotfive {

// A parsed QA script: its commands in file order.
struct Script {
    std::string sourceName;  // the file, for messages
    std::vector<ScriptCommand> commands;
};

}  // namespace spotfive
