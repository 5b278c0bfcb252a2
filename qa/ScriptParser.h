// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qa/Script.h"

namespace spotfive {

// Reads the text of a QA script (format: docs/qa-scripts.md). Pure: it looks at nothing but
// the text, so a whole script is checked before a single frame runs.
class ScriptParser {
public:
    // The longest duration a line may give (wait, hold, drag, pinch): a script must end, and
    // `wait 1e30` would never let it.
    static constexpr float kMaxSeconds = 600.f;
    // The largest pinch scale: its fingers end 80 x 200 pixels apart, about the widest screen
    // there is (16384). Beyond it they leave every screen; 3e38 overflowed their end points.
    static constexpr float kMaxPinchScale = 80.f;

    struct Result {
        Script script;
        // "<source>:<line>: <what is wrong>", in line order; empty when the script is good.
        std::vector<std::string> errors;
        bool Ok() const { return errors.empty(); }
    };

    static Result Parse(std::string_view text, std::string sourceName);

    // One target as written ("@10,20", "/A/B", "name:x", "button:Op", "diff:2:b",
    // "picture:a:1,2"); nothing, with `error` set, when it is not one.
    static std::optional<ScriptTarget> ParseTarget(std::string_view word, std::string& error);

    // Splits a line into words: blanks separate them, "double quotes" make one word of text
    // with blanks (\" and \\ inside), a '#' that starts a word ends the line. False, with
    // `error` set, for an unterminated quote.
    static bool SplitWords(std::string_view line, std::vector<std::string>& words,
                           std::string& error);
};

}  // namespace spotfive
