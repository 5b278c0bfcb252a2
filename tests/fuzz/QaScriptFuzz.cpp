// SPDX-License-Identifier: GPL-3.0-or-later
// The QA script parser: a script file as a tester writes it, checked before a frame runs.
#include <cmath>

#include "qa/ScriptParser.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::ScriptCommand;
using spotfive::ScriptParser;

// Parses the input as a script named fuzz.qa and checks either outcome: errors that begin with the
// script's name, or commands in rising line order with usable numbers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = ScriptParser::Parse(fuzz::AsText(data, size), "fuzz.qa");
    if (!result.Ok()) {
        for (const auto& e : result.errors)
            FUZZ_CHECK(e.rfind("fuzz.qa:", 0) == 0, "an error does not name the script: " + e);
        return 0;
    }
    // Starting at 0 with a strict comparison means lines count from 1 and no two commands share
    // one.
    int lastLine = 0;
    for (const ScriptCommand& c : result.script.commands) {
        FUZZ_CHECK(c.line > lastLine, "commands out of line order");
        lastLine = c.line;
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0.f,
                   "a duration that is not a finite number of seconds: " + c.source);
        FUZZ_CHECK(c.seconds <= ScriptParser::kMaxSeconds,
                   "a duration beyond the limit: " + c.source);
        // Infinity is greater than 0, so the sign test alone would let it through.
        FUZZ_CHECK(std::isfinite(c.scale) && c.scale > 0.f, "a pinch scale out of range");
    }
    return 0;
}
