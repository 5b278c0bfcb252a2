// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Calendar.h"
#include "engine/core/Compat.h"

namespace spotfive {

namespace {

// Turns the program's words into an Options record, or into an error text. Parse walks the words
// once from left to right: each is split at its equals sign, matched against the known flags, and
// its value is checked before it is stored. The first bad word ends the walk. Flags that exclude
// each other are compared only after it, so their order on the line makes no difference. Usage
// builds the help text on its own; nothing here prints or exits.
constexpr int kMaxWindowSide = 16384;
// One day, 86400 seconds; the bound itself is still accepted.
constexpr float kMaxSeconds = 24.f * 3600.f;

// Accepts one side of the window only when the whole text is a number from 1 to kMaxWindowSide.
// from_chars stops at the first character that does not fit, so the end pointer must be compared
// too: "540px" reads 540 but stops at the p and is refused. A number too large for an int comes
// back as an error code.
std::optional<int> ParseSide(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v <= 0 || v > kMaxWindowSide)
        return std::nullopt;
    return v;
}

// Checks the shape only: a code made of the right characters passes even when it is not one of the
// languages the error message lists.
bool ValidLanguage(std::string_view s) {
    if (s.size() < 2 || s.size() > 16) return false;
    // isalnum is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

// A repeated flag overwrites its earlier value, so "--seed 1 --seed 2" ends with 2. On an error
// the options read so far stay in the result; the action is what tells it apart from a good one.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    bool help = false, version = false;
    // Fills in the shared result and returns a copy of it, so a failing branch can end Parse in
    // one statement.
    auto fail = [&](std::string what) {
        r.action = Action::Error;
        r.error = std::move(what);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // rfind from position 0 tests the prefix alone. Only words with two dashes are split, at
        // their first equals sign: "--log=a=b" gives the flag --log and the value a=b, while
        // "-h=1" stays whole and ends as an unknown option.
        if (flag.rfind("--", 0) == 0) {
            const auto eq = flag.find('=');
            if (eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
        }
        auto isSwitch = [&](const char* name) { return flag == name; };
        // The value of a flag that takes one; nothing (and the error set) when it is missing.
        std::string error;
        // Prefers the inline value, else takes the next word and advances i, so that the loop does
        // not read that word as a flag. A next word with two dashes counts as a missing value;
        // such a value has to be written after an equals sign. One dash is let through, so "--seed
        // -5" fails at the number check instead.
        auto value = [&]() -> std::optional<std::string> {
            std::string v;
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size() && !(args[i + 1].rfind("--", 0) == 0)) {
                v = args[++i];
            } else {
                error = flag + " needs a value";
                return std::nullopt;
            }
            if (v.empty()) {
                error = flag + " needs a non-empty value";
                return std::nullopt;
            }
            return v;
        };
        // A switch written with a value, such as "--headless=1", is an error.
        auto noValue = [&]() -> bool {
            if (inlineValue) error = flag + " takes no value";
            return !inlineValue;
        };

        if (isSwitch("--help") || isSwitch("-h")) {
            if (!noValue()) return fail(error);
            // Only remembered here, so a bad word later on the line still ends in an error.
            help = true;
        } else if (isSwitch("--version")) {
            if (!noValue()) return fail(error);
            version = true;
        } else if (isSwitch("--headless")) {
            if (!noValue()) return fail(error);
            r.options.headless = true;
        } else if (isSwitch("--trace")) {
            if (!noValue()) return fail(error);
            r.options.trace = true;
        } else if (isSwitch("--debug-keys")) {
            if (!noValue()) return fail(error);
            r.options.debugKeys = true;
        } else if (isSwitch("--data-dir") || isSwitch("--assets") || isSwitch("--script") ||
                   isSwitch("--screenshot") || isSwitch("--log")) {
            auto v = value();
            if (!v) return fail(error);
            std::filesystem::path p(*v);
            if (flag == "--data-dir")
                r.options.dataDir = p;
            else if (flag == "--assets")
                r.options.assets = p;
            else if (flag == "--script")
                r.options.script = p;
            else if (flag == "--screenshot")
                r.options.screenshot = p;
            else
                r.options.logFile = p;
        } else if (isSwitch("--lang")) {
            auto v = value();
            if (!v) return fail(error);
            if (!ValidLanguage(*v))
                return fail("--lang: '" + *v +
                            "' is not a language code (en-US, es, ru, de, fr, pt)");
            r.options.lang = *v;
        } else if (isSwitch("--date")) {
            auto v = value();
            if (!v) return fail(error);
            const auto date = engine::Date::Parse(*v);
            if (!date)
                return fail("--date: '" + *v + "' is not a day written YYYY-MM-DD (from 2000)");
            r.options.date = *date;
        } else if (isSwitch("--seed")) {
            auto v = value();
            if (!v) return fail(error);
            // For an unsigned type from_chars takes no minus sign, and it reports 2^64 as out of
            // range, so neither wraps round to some other seed.
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || p != v->data() + v->size())
                return fail("--seed: '" + *v + "' is not a whole number from 0 to 2^64-1");
            r.options.seed = seed;
        } else if (isSwitch("--window")) {
            auto v = value();
            if (!v) return fail(error);
            // "540x960" splits into 540 and 960. "540x" leaves an empty height and "1x2x3" the
            // height "2x3"; ParseSide refuses both.
            const auto x = v->find_first_of("xX");
            auto w = x == std::string::npos ? std::nullopt
                                            : ParseSide(std::string_view(*v).substr(0, x));
            auto h = x == std::string::npos ? std::nullopt
                                            : ParseSide(std::string_view(*v).substr(x + 1));
            if (!w || !h)
                return fail("--window: '" + *v +
                            "' is not WIDTHxHEIGHT in pixels (for example 540x960)");
            r.options.windowWidth = *w;
            r.options.windowHeight = *h;
        } else if (isSwitch("--dpi")) {
            auto v = value();
            if (!v) return fail(error);
            // The finite test is needed beside the range: a NaN is neither below 40 nor above 1000
            // and would get past both comparisons.
            float d = 0.f;
            auto [p, ec] = engine::FromChars(v->data(), v->data() + v->size(), d);
            if (ec != std::errc() || p != v->data() + v->size() || !std::isfinite(d) || d < 40.f ||
                d > 1000.f)
                return fail("--dpi: '" + *v + "' is not a density from 40 to 1000 dots per inch");
            r.options.dpi = d;
        } else if (isSwitch("--seconds") || isSwitch("--monkey")) {
            auto v = value();
            if (!v) return fail(error);
            // Both flags share this check, and the flag's name then picks the field that receives
            // the number.
            float s = 0.f;
            auto [p, ec] = engine::FromChars(v->data(), v->data() + v->size(), s);
            if (ec != std::errc() || p != v->data() + v->size() || !std::isfinite(s) || s <= 0.f ||
                s > kMaxSeconds)
                return fail(flag + ": '" + *v +
                            "' is not a number of seconds (more than 0, at most a day)");
            (flag == "--seconds" ? r.options.seconds : r.options.monkey) = s;
        } else if (args[i].rfind("-", 0) == 0) {
            // Quotes args[i] and not flag, so the message shows the word as it was typed, inline
            // value included.
            return fail("unknown option '" + args[i] + "'");
        } else {
            return fail("unexpected argument '" + args[i] + "'");
        }
    }
    if (r.options.seconds && r.options.script)
        return fail("--seconds and --script do not go together: a script runs until its end");
    // A script together with seconds has already failed above, so at most one of them is set here
    // and the message names the right one.
    if (r.options.monkey && (r.options.script || r.options.seconds))
        return fail(std::string("--monkey and ") + (r.options.script ? "--script" : "--seconds") +
                    " do not go together: the monkey plays for its own seconds");
    // Help wins when both were asked for.
    if (help)
        r.action = Action::Help;
    else if (version)
        r.action = Action::Version;
    return r;
}

// The limits and defaults in this text are plain words that nothing ties to the parser, so a
// change to a flag has to be repeated here.
std::string CommandLine::Usage(std::string_view program) {
    std::string p(program.empty() ? "spotfive" : program);
    return "usage: " + p +
           " [options]\n"
           "Spot Five: find the five differences.\n"
           "\n"
           "  --help               this text\n"
           "  --version            the game's version\n"
           "  --headless           no window: a virtual clock at 60 frames a second\n"
           "  --script FILE        play a QA script (docs/qa-scripts.md); exit 1 when it fails\n"
           "  --screenshot FILE    save what the screen shows at the end of the run (PNG)\n"
           "  --seconds S          without a script: stop after S seconds (headless default 3)\n"
           "  --monkey S           a random player for S seconds (seeded by --seed); prints\n"
           "                       what it saw, exit 1 on an exception or a stuck input lock\n"
           "  --data-dir DIR       saved progress and settings (default: XDG data home/spotfive)\n"
           "  --assets DIR         the game's assets folder (default: ../share/spotfive\n"
           "                       from the program's folder)\n"
           "  --lang CODE          first language: en-US, es, ru, de, fr, pt (default: the "
           "locale)\n"
           "  --seed N             seed of the random numbers (headless default: 1)\n"
           "  --date YYYY-MM-DD    today's date for the daily puzzle (default: the local date)\n"
           "  --window WxH         window size in pixels (headless: the screen size)\n"
           "  --dpi N              headless: the screen's dots per inch (default 320; 160\n"
           "                       makes a pixel a dp, as a browser's CSS pixel)\n"
           "  --trace              write trace and debug entries (screen, sound, host, store)\n"
           "                       to the log\n"
           "  --debug-keys         in a running game Q finds a difference, W shows a hint\n"
           "                       for free, E costs a life\n"
           "  --log FILE           write the log to FILE too\n"
           "\n"
           "In a window F11 or Alt+Enter switches full screen; the window opens where it\n"
           "last closed (XDG config home/spotfive/window.conf).\n"
           "\n"
           "Exit codes: 0 done, 1 failed (a script check, no display, no scene), 2 bad "
           "arguments.\n";
}

}  // namespace spotfive
