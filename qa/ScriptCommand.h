// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "qa/ScriptTarget.h"

namespace spotfive {

// One line of a QA script.
struct ScriptCommand {
    enum class Kind {
        Wait,            // wait SECONDS
        Tap,             // tap TARGET
        Hold,            // hold TARGET SECONDS
        Drag,            // drag FROM TO [SECONDS]
        Pinch,           // pinch TARGET SCALE [SECONDS]
        Key,             // key NAME [SECONDS]
        Arrows,          // arrows OBJECT TARGET: arrow presses until OBJECT is at TARGET
        Screenshot,      // screenshot FILE
        Disk,            // disk full|readonly|remove|ok
        Screen,          // screen WxH: the screen turns or is resized
        Date,            // date YYYY-MM-DD: today's date for the game from now on
        ExpectState,     // expect state NAME
        ExpectActive,    // expect active OBJECT
        ExpectInactive,  // expect inactive OBJECT
        ExpectText,      // expect text OBJECT "TEXT"
        ExpectPref,      // expect pref KEY VALUE; expect no pref KEY
        ExpectSound,     // expect [no] sound NAME
        ExpectHost,      // expect [no] host SUBSTRING
        ExpectLog,       // expect [no] log SUBSTRING
        ExpectLayout,    // expect buttons DP | texts DP | pictures PERCENT | letterbox PERCENT
        ExpectContrast,  // expect contrast RATIO: every label against what it stands on
        ExpectDistinct,  // expect distinct OBJECT OBJECT DELTA: two marks, also colour-blind
        ExpectFocus,     // expect focus OBJECT
    };

    // Defaults of the optional durations, seconds.
    static constexpr float kDefaultDragSeconds = 0.25f;
    static constexpr float kDefaultPinchSeconds = 0.5f;

    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line of the script
    std::string source;    // the line as written, trimmed
    ScriptTarget target;   // Tap, Hold, Pinch, Drag (from), Arrows (what moves);
                           // ExpectActive/Inactive/Text/Focus (object)
    ScriptTarget target2;  // Drag (to), Arrows (where to)
    float seconds = 0.f;   // Wait, Hold, Drag, Pinch, Key (held; 0: one frame)
    float scale = 1.f;     // Pinch: final finger spread / initial spread
    std::string name;      // Key, ExpectState, ExpectSound, ExpectPref (key), Screenshot (file),
                           // Disk (the fault), Date (YYYY-MM-DD)
    std::string text;      // ExpectText, ExpectPref (value), ExpectHost, ExpectLog
    bool negated = false;  // "expect no ...": holds when nothing of the kind is there
    int width = 0;         // Screen: pixels
    int height = 0;
    float number = 0.f;  // ExpectLayout: the least dp (buttons, texts) or percent (pictures),
                         // the most percent (letterbox); `name` says which. ExpectContrast:
                         // the least ratio; ExpectDistinct: the least CIEDE2000 difference
                         // between the objects `name` and `text`

    // True for the commands that check the world instead of producing input.
    bool IsExpect() const { return kind >= Kind::ExpectState; }
};

}  // namespace spotfive
