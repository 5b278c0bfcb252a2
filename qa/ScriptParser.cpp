// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Calendar.h"
#include "engine/core/Compat.h"

namespace spotfive {

namespace {

using Kind = ScriptCommand::Kind;

// The conversion must use up the whole word, so "12px" is refused rather than read as 12. Infinity
// and NaN are refused too, which lets callers test ranges with plain comparisons.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // One leading plus is dropped before the conversion, so "+5" reads as 5.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0.f;
    auto [p, ec] = engine::FromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Unlike ParseNumber this takes no leading plus, as std::from_chars accepts only a minus sign. A
// value too large for int comes back as an error code and is refused, not wrapped.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// "x,y" with two finite numbers.
std::optional<engine::Vec2> ParsePair(std::string_view s) {
    // The split is at the first comma. In "1,2,3" the second part is "2,3", which ParseNumber does
    // not read to its end, so the pair is refused.
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = ParseNumber(s.substr(0, comma));
    auto y = ParseNumber(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return engine::Vec2{*x, *y};
}

// Both cases are accepted but the result is lower case, so later code needs to compare with 'a'
// and 'b' only.
std::optional<char> ParsePicture(std::string_view s) {
    if (s == "a" || s == "A") return 'a';
    if (s == "b" || s == "B") return 'b';
    return std::nullopt;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr cuts the length to what is there, so a text shorter than the prefix compares unequal
    // instead of being read past its end.
    return s.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

constexpr const char* kTargetHelp =
    "a target is @x,y  /path/of/object  name:NAME  button:OPERATION[:ARG]  diff:N:a|b  "
    "picture:a|b:X,Y";

// "expect no sound NAME", "expect no host TEXT", "expect no log TEXT", "expect no pref KEY".
std::string ParseNegatedExpect(const std::vector<std::string>& w, ScriptCommand& cmd) {
    constexpr const char* usage = "usage: expect no sound NAME|host TEXT|log TEXT|pref KEY";
    // The count includes "expect" and "no", and has to come before w[2] and w[3] are read.
    if (w.size() != 4) return usage;
    const std::string what = Lower(w[2]);
    cmd.negated = true;
    if (what == "sound") {
        cmd.kind = Kind::ExpectSound;
        cmd.name = w[3];
    } else if (what == "host" || what == "log") {
        cmd.kind = what == "host" ? Kind::ExpectHost : Kind::ExpectLog;
        cmd.text = w[3];
    } else if (what == "pref") {
        cmd.kind = Kind::ExpectPref;
        // Only the key is stored. The value in `text` stays empty, and `negated` tells this form
        // from "expect pref KEY VALUE".
        cmd.name = w[3];
    } else {
        return "'expect no " + w[2] + "' is not a check (" + usage + ")";
    }
    // A quoted "" counts as a word and so passes the size test above; it has to be refused by
    // itself.
    if (w[3].empty()) return "expect no " + what + " needs a non-empty text";
    return {};
}

// Parses one line's words into `cmd`; returns an error text or "".
std::string ParseCommand(const std::vector<std::string>& w, ScriptCommand& cmd) {
    // `w` must hold at least one word; Parse skips lines that have none. Commands and kinds of
    // check are matched in any case, while object names, texts and file names keep theirs.
    const std::string verb = Lower(w[0]);
    const std::size_t n = w.size();
    // The limits count the command word too: "tap TARGET" is 2 words, and "drag FROM TO [SECONDS]"
    // is 3 to 4.
    auto count = [&](std::size_t min, std::size_t max, const char* usage) -> std::string {
        if (n < min || n > max) return std::string("usage: ") + usage;
        return {};
    };
    // `out` is written only when the word parses; otherwise the caller gets ParseTarget's message
    // to pass on.
    auto target = [&](std::size_t i, ScriptTarget& out) -> std::string {
        std::string error;
        auto t = ScriptParser::ParseTarget(w[i], error);
        if (!t) return error;
        out = *t;
        return {};
    };
    // With allowZero false a duration of 0 is refused, as for hold. Where it is true, as for wait,
    // drag, pinch and key, 0 is a valid duration. Negative values and those above kMaxSeconds fail
    // in both cases.
    auto seconds = [&](std::size_t i, bool allowZero, float& out) -> std::string {
        auto v = ParseNumber(w[i]);
        if (!v || *v < 0.f || (!allowZero && *v == 0.f) || *v > ScriptParser::kMaxSeconds) {
            const std::string most = std::to_string(static_cast<int>(ScriptParser::kMaxSeconds));
            return "'" + w[i] + "' is not a number of seconds" +
                   (allowZero ? " (0 or more)" : " (more than 0)") + ", at most " + most;
        }
        out = *v;
        return {};
    };
    // Holds the message of the latest check. Each branch assigns it and returns at once if it is
    // not empty. The word count has to be the first check, since the later ones index into `w`
    // without testing its size.
    std::string e;
    if (verb == "wait") {
        cmd.kind = Kind::Wait;
        if (!(e = count(2, 2, "wait SECONDS")).empty()) return e;
        return seconds(1, true, cmd.seconds);
    }
    if (verb == "tap") {
        cmd.kind = Kind::Tap;
        if (!(e = count(2, 2, "tap TARGET")).empty()) return e;
        return target(1, cmd.target);
    }
    if (verb == "hold") {
        cmd.kind = Kind::Hold;
        if (!(e = count(3, 3, "hold TARGET SECONDS")).empty()) return e;
        if (!(e = target(1, cmd.target)).empty()) return e;
        return seconds(2, false, cmd.seconds);
    }
    if (verb == "drag") {
        cmd.kind = Kind::Drag;
        // The default goes in first; the optional fourth word overwrites it below.
        cmd.seconds = ScriptCommand::kDefaultDragSeconds;
        if (!(e = count(3, 4, "drag FROM TO [SECONDS]")).empty()) return e;
        if (!(e = target(1, cmd.target)).empty()) return e;
        if (!(e = target(2, cmd.target2)).empty()) return e;
        return n == 4 ? seconds(3, true, cmd.seconds) : std::string();
    }
    if (verb == "pinch") {
        cmd.kind = Kind::Pinch;
        cmd.seconds = ScriptCommand::kDefaultPinchSeconds;
        if (!(e = count(3, 4, "pinch TARGET SCALE [SECONDS]")).empty()) return e;
        if (!(e = target(1, cmd.target)).empty()) return e;
        auto s = ParseNumber(w[2]);
        // The scale is a ratio of finger spreads, so zero and negative values mean nothing. The
        // limit in the message is written out by hand and must change together with
        // kMaxPinchScale.
        if (!s || *s <= 0.f || *s > ScriptParser::kMaxPinchScale)
            return "'" + w[2] + "' is not a pinch scale (a number more than 0, at most 80)";
        cmd.scale = *s;
        return n == 4 ? seconds(3, true, cmd.seconds) : std::string();
    }
    if (verb == "key") {
        cmd.kind = Kind::Key;
        if (!(e = count(2, 3, "key NAME [SECONDS]")).empty()) return e;
        // The name is lowered but not looked up, so a misspelt key still parses here.
        cmd.name = Lower(w[1]);
        return n == 3 ? seconds(2, true, cmd.seconds) : std::string();
    }
    if (verb == "arrows") {
        cmd.kind = Kind::Arrows;
        if (!(e = count(3, 3, "arrows OBJECT TARGET")).empty()) return e;
        if (!(e = target(1, cmd.target)).empty()) return e;
        // What moves must be an object, so a point, button, difference or picture target is
        // refused. The destination below may be a target of any kind.
        if (cmd.target.kind != ScriptTarget::Kind::Path &&
            cmd.target.kind != ScriptTarget::Kind::Name)
            return "'" + w[1] + "' is not an object (use /path/of/object or name:NAME)";
        return target(2, cmd.target2);
    }
    if (verb == "screenshot") {
        cmd.kind = Kind::Screenshot;
        if (!(e = count(2, 2, "screenshot FILE")).empty()) return e;
        cmd.name = w[1];
        return cmd.name.empty() ? "screenshot needs a file name" : std::string();
    }
    if (verb == "disk") {
        cmd.kind = Kind::Disk;
        if (!(e = count(2, 2, "disk full|readonly|remove|ok")).empty()) return e;
        cmd.name = Lower(w[1]);
        // A known fault returns from inside the loop; falling out of it means that no name
        // matched.
        for (const char* fault : {"full", "readonly", "remove", "ok"})
            if (cmd.name == fault) return {};
        return "'" + w[1] + "' is not a disk fault (full, readonly, remove or ok)";
    }
    if (verb == "date") {
        cmd.kind = Kind::Date;
        if (!(e = count(2, 2, "date YYYY-MM-DD")).empty()) return e;
        cmd.name = w[1];
        // The date is parsed only to check it. The command keeps the text as written, so whoever
        // runs it has to parse it again.
        return engine::Date::Parse(cmd.name) ? std::string()
                                             : "'" + w[1] + "' is not a day written YYYY-MM-DD";
    }
    if (verb == "screen") {
        cmd.kind = Kind::Screen;
        if (!(e = count(2, 2, "screen WxH")).empty()) return e;
        const std::string& v = w[1];
        // "1280x720" splits into 1280 and 720. A second x stays in the height part, which then
        // fails to parse as a number.
        const std::size_t x = v.find_first_of("xX");
        // Without an x both sides must be empty here: npos + 1 wraps to 0, so the height would
        // otherwise be read from the whole word.
        const auto wide = x == std::string::npos ? std::nullopt : ParseNumber(v.substr(0, x));
        const auto high = x == std::string::npos ? std::nullopt : ParseNumber(v.substr(x + 1));
        constexpr float kMaxSide = 16384.f;
        // ParseNumber also lets fractions through, so "720.5" is caught by comparing with its
        // floor. The range is tested before the casts below, because converting a float that does
        // not fit an int is undefined.
        if (!wide || !high || *wide < 1.f || *high < 1.f || *wide > kMaxSide || *high > kMaxSide ||
            std::floor(*wide) != *wide || std::floor(*high) != *high)
            return "'" + v + "' is not a screen size (WxH, whole pixels from 1 to 16384)";
        cmd.width = static_cast<int>(*wide);
        cmd.height = static_cast<int>(*high);
        return {};
    }
    if (verb != "expect") return "unknown command '" + w[0] + "'";

    if (n < 2) return "usage: expect state|active|inactive|text|pref|sound|host|log ...";
    // The negated form is split off before the other checks because its words are shifted by one:
    // the kind of check stands in w[2], not w[1].
    if (Lower(w[1]) == "no") return ParseNegatedExpect(w, cmd);
    const std::string what = Lower(w[1]);
    // Parses word `i` into the command's first target and accepts only a path or a name, so
    // "expect active @10,20" is an error. It reuses the outer `e`.
    auto objectTarget = [&](std::size_t i) -> std::string {
        if (!(e = target(i, cmd.target)).empty()) return e;
        if (cmd.target.kind != ScriptTarget::Kind::Path &&
            cmd.target.kind != ScriptTarget::Kind::Name)
            return "'" + w[i] + "' is not an object (use /path/of/object or name:NAME)";
        return {};
    };
    if (what == "state") {
        cmd.kind = Kind::ExpectState;
        if (!(e = count(3, 3, "expect state NAME")).empty()) return e;
        cmd.name = w[2];
        return {};
    }
    if (what == "active" || what == "inactive") {
        cmd.kind = what == "active" ? Kind::ExpectActive : Kind::ExpectInactive;
        if (!(e = count(3, 3, what == "active" ? "expect active OBJECT" : "expect inactive OBJECT"))
                 .empty())
            return e;
        return objectTarget(2);
    }
    if (what == "focus") {
        cmd.kind = Kind::ExpectFocus;
        if (!(e = count(3, 3, "expect focus OBJECT")).empty()) return e;
        return objectTarget(2);
    }
    if (what == "text") {
        cmd.kind = Kind::ExpectText;
        if (!(e = count(4, 4, "expect text OBJECT \"TEXT\"")).empty()) return e;
        if (!(e = objectTarget(2)).empty()) return e;
        // An empty text is allowed here, unlike for sound, host and log: "" can state that the
        // object shows no text.
        cmd.text = w[3];
        return {};
    }
    if (what == "pref") {
        cmd.kind = Kind::ExpectPref;
        if (!(e = count(4, 4, "expect pref KEY VALUE")).empty()) return e;
        cmd.name = w[2];
        cmd.text = w[3];
        return {};
    }
    if (what == "sound" || what == "host" || what == "log") {
        cmd.kind = what == "sound"  ? Kind::ExpectSound
                   : what == "host" ? Kind::ExpectHost
                                    : Kind::ExpectLog;
        // Kept in a named string because `count` takes a pointer, which must stay valid during the
        // call.
        const std::string usage = "expect " + what + (what == "sound" ? " NAME" : " TEXT") +
                                  " (quote a text with blanks)";
        if (!(e = count(3, 3, usage.c_str())).empty()) return e;
        (what == "sound" ? cmd.name : cmd.text) = w[2];
        if (w[2].empty()) return "expect " + what + " needs a non-empty text";
        return {};
    }
    // Four checks share one kind, so `name` has to carry the word that tells them apart.
    if (what == "buttons" || what == "texts" || what == "pictures" || what == "letterbox") {
        cmd.kind = Kind::ExpectLayout;
        const bool dp = what == "buttons" || what == "texts";
        const std::string usage = "expect " + what + (dp ? " DP" : " PERCENT");
        if (!(e = count(3, 3, usage.c_str())).empty()) return e;
        const auto v = ParseNumber(w[2]);
        // Percentages end at 100, while a size in dp has no upper limit. Zero is accepted for
        // both.
        if (!v || *v < 0.f || (!dp && *v > 100.f))
            return "'" + w[2] + "' is not " + (dp ? "a size in dp" : "a percentage (0 to 100)");
        cmd.name = what;
        cmd.number = *v;
        return {};
    }
    if (what == "contrast") {
        cmd.kind = Kind::ExpectContrast;
        if (!(e = count(3, 3, "expect contrast RATIO")).empty()) return e;
        const auto v = ParseNumber(w[2]);
        // A contrast ratio runs from 1, for two equal colours, to 21, for black on white, so a
        // value outside that range could not be a sensible demand.
        if (!v || *v < 1.f || *v > 21.f) return "'" + w[2] + "' is not a contrast ratio (1 to 21)";
        cmd.number = *v;
        return {};
    }
    if (what == "distinct") {
        cmd.kind = Kind::ExpectDistinct;
        if (!(e = count(5, 5, "expect distinct OBJECT OBJECT DELTA")).empty()) return e;
        const auto v = ParseNumber(w[4]);
        if (!v || *v < 0.f || *v > 100.f)
            return "'" + w[4] + "' is not a colour difference (0 to 100)";
        // The two objects are stored as plain words, not run through ParseTarget, so a mistake in
        // them is not reported by the parser.
        cmd.name = w[2];
        cmd.text = w[3];
        cmd.number = *v;
        return {};
    }
    return "unknown expectation '" + w[1] +
           "' (state, active, inactive, text, pref, sound, host, log, buttons, texts, pictures, "
           "letterbox, contrast, distinct; no sound|host|log|pref)";
}

}  // namespace

// Splits at blanks, with quotes to keep blanks inside a word. Quotes count only at the start of a
// word: name:"A B" gives the two words name:"A and B", while "name:A B" in quotes is one. On
// failure `words` may hold the words before the mistake, so callers must not use it then.
bool ScriptParser::SplitWords(std::string_view line, std::vector<std::string>& words,
                              std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so lines from files with CRLF endings do not
        // carry it into their last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start. Inside a word, as in a#b, or inside
        // quotes the sign is kept.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash makes the next character literal, apart from n and t, so \" puts a
                // quote in the text without closing it. As the last character of the line the
                // backslash is kept, and the text is then reported as not closed.
                if (d == '\\' && i < line.size()) {
                    const char esc = line[i++];
                    word += esc == 'n' ? '\n' : esc == 't' ? '\t' : esc;
                    continue;
                }
                word += d;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Without this test "a"b would silently become two words.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a blank must follow a quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // Reached for a quoted "" as well, so empty words are possible and count as arguments.
        words.push_back(std::move(word));
    }
    return true;
}

// Tells the forms apart by the first character for @ and /, then by the text before the first
// colon. The schemes are matched in lower case only. On failure `error` is set and nullopt
// returned; on success `error` is left alone.
std::optional<ScriptTarget> ScriptParser::ParseTarget(std::string_view word, std::string& error) {
    ScriptTarget t;
    t.source = std::string(word);
    auto fail = [&](const std::string& what) -> std::optional<ScriptTarget> {
        error = what;
        return std::nullopt;
    };
    if (StartsWith(word, "@")) {
        auto p = ParsePair(word.substr(1));
        if (!p) return fail("'" + t.source + "' is not a screen point (@x,y in pixels)");
        // Only the lower bounds can be tested, as the parser does not know the size of the screen.
        if (p->x < 0 || p->y < 0) return fail("'" + t.source + "' lies off the screen");
        t.kind = ScriptTarget::Kind::Point;
        t.point = *p;
        return t;
    }
    if (StartsWith(word, "/")) {
        // A lone slash, a double one or one at the end would each leave an empty object name in
        // the path.
        if (word.size() < 2 || word.find("//") != std::string_view::npos || word.back() == '/')
            return fail("'" + t.source + "' is not an object path (/Root/child/...)");
        t.kind = ScriptTarget::Kind::Path;
        t.text = t.source;
        return t;
    }
    const auto colon = word.find(':');
    // Without a colon the whole word is the scheme and `rest` is empty. So "name" fails with
    // "names nothing", and a bare word such as "Play" reaches the last message, which lists the
    // valid forms.
    const std::string_view scheme = colon == std::string_view::npos ? word : word.substr(0, colon);
    const std::string_view rest =
        colon == std::string_view::npos ? std::string_view() : word.substr(colon + 1);
    if (scheme == "name" || scheme == "button") {
        if (rest.empty()) return fail("'" + t.source + "' names nothing");
        if (scheme == "name" && rest.find('/') != std::string_view::npos)
            return fail("'" + t.source + "': a name has no '/' (use a /path instead)");
        t.kind = scheme == "name" ? ScriptTarget::Kind::Name : ScriptTarget::Kind::Button;
        t.text = std::string(rest);
        if (scheme == "button") {
            // button:OPERATION:ARG; the argument is the rest, colons and all.
            if (const auto c2 = rest.find(':'); c2 != std::string_view::npos) {
                // "button:Open:a:b" gives the operation "Open" and the argument "a:b". With
                // "button:Open" this block is skipped and the argument stays unset, which differs
                // from an empty one; the empty one is refused.
                t.text = std::string(rest.substr(0, c2));
                t.argument = std::string(rest.substr(c2 + 1));
                if (t.text.empty()) return fail("'" + t.source + "' names no operation");
                if (t.argument->empty())
                    return fail("'" + t.source + "' names no argument after the operation");
            }
        }
        return t;
    }
    if (scheme == "diff") {
        const auto c2 = rest.find(':');
        // "diff:3:b" gives number 3 and picture 'b'. With no second colon, c2 is npos and the
        // number part is all of `rest`, but the picture stays empty and the target is refused.
        auto num = ParseInt(rest.substr(0, c2));
        auto pic = c2 == std::string_view::npos ? std::nullopt : ParsePicture(rest.substr(c2 + 1));
        if (!num || !pic)
            return fail("'" + t.source + "' is not a difference (diff:N:a or diff:N:b)");
        if (*num < 1) return fail("'" + t.source + "': differences are numbered from 1");
        t.kind = ScriptTarget::Kind::Difference;
        t.number = *num;
        t.picture = *pic;
        return t;
    }
    if (scheme == "picture") {
        const auto c2 = rest.find(':');
        auto pic = ParsePicture(rest.substr(0, c2));
        // Negative coordinates are fine here, unlike for @x,y: "picture:a:10,-5" is a valid target
        // with the point 10,-5.
        auto p = c2 == std::string_view::npos ? std::nullopt : ParsePair(rest.substr(c2 + 1));
        if (!pic || !p)
            return fail("'" + t.source +
                        "' is not a picture point (picture:a:X,Y or picture:b:X,Y)");
        t.kind = ScriptTarget::Kind::Picture;
        t.picture = *pic;
        t.point = *p;
        return t;
    }
    return fail("'" + t.source + "' is not a target; " + kTargetHelp);
}

// Goes on after a bad line, so one run reports the mistakes of the whole script, each as
// "source:line: message". The commands that did parse are returned along with the errors, so
// callers must look at `errors` before they run the script.
ScriptParser::Result ScriptParser::Parse(std::string_view text, std::string sourceName) {
    Result result;
    result.script.sourceName = sourceName;
    // Editors on some desktops start UTF-8 files with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    std::size_t start = 0;
    std::vector<std::string> words;
    // `<=` matters: after a final newline `start` equals the size, which substr accepts, and the
    // last pass sees an empty line that adds nothing.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Blank and comment lines are counted too, so the numbers match those in an editor.
        ++lineNo;
        std::string error;
        if (!SplitWords(line, words, error)) {
            result.errors.push_back(sourceName + ":" + std::to_string(lineNo) + ": " + error);
        } else if (!words.empty()) {
            ScriptCommand cmd;
            cmd.line = lineNo;
            // Trimmed from the raw line, so `source` keeps quotes, escapes and any comment at the
            // end just as written.
            std::string_view trimmed = line;
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
                trimmed.remove_prefix(1);
            while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
                trimmed.remove_suffix(1);
            cmd.source = std::string(trimmed);
            // On an error `cmd` may be half filled, so it joins the script only when the message
            // is empty.
            error = ParseCommand(words, cmd);
            if (!error.empty())
                result.errors.push_back(sourceName + ":" + std::to_string(lineNo) + ": " + error);
            else
                result.script.commands.push_back(std::move(cmd));
        }
        // The last line has no newline after it; going on would compute npos + 1, which is 0, and
        // start over from the top.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace spotfive
