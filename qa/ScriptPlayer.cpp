// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/core/Calendar.h"
#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "qa/ColourCheck.h"
#include "qa/LayoutCheck.h"
#include "qa/SceneProbe.h"
#include "qa/ScriptDisk.h"
#include "qa/ScriptProbe.h"

namespace spotfive {

namespace {

using Kind = ScriptCommand::Kind;
using engine::Vec2;

// Engine times are sums of float frame lengths; this much slack keeps a wait of N frames
// from taking N + 1.
constexpr double kTimeSlack = 1e-6;

// Folds one byte at a time, so "Menu" equals "MENU", while letters that take several bytes are not
// folded as letters. The casts are needed because std::tolower is undefined for a negative char.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The extra characters make "click" and "click.wav", or "tap" and "tap-hard", different names for
// ContainsWord. As with tolower, a negative char must be cast before std::isalnum sees it.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// `word` stands in `text` on its own: not as a part of a longer name.
bool ContainsWord(std::string_view text, std::string_view word) {
    // A hit inside a longer name does not end the search: for "tap" in "tapped tap" the hit at 0
    // fails on its right side, and the one at 7 counts. The start and the end of the text are word
    // borders too.
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const bool left = at == 0 || !IsWordChar(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool right = end == text.size() || !IsWordChar(text[end]);
        if (left && right) return true;
    }
    return false;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// The inverse of the flip in Resolve: on a screen 1080 high, the engine's (10, 1060) prints as
// @10,20. Values are rounded to a tenth of a pixel.
std::string Point(Vec2 p, const engine::Screen& screen) {
    // Shown in the script's own convention (from the top-left), so it can be pasted back.
    auto num = [](float v) {
        char buf[32];
        auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, std::round(v * 10.f) / 10.f);
        return ec == std::errc() ? std::string(buf, end) : std::string("?");
    };
    return "@" + num(p.x) + "," + num(static_cast<float>(screen.height) - p.y);
}

// The first object on the way up from `o` (itself included) that is switched off.
const engine::SceneObject* FirstInactive(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->Parent())
        if (!p->ActiveSelf()) return p;
    return nullptr;
}

// Gives the words that follow an object's path in a message. "is active" is a real answer as well:
// Check uses it when an object was expected to be inactive.
std::string WhyInactive(const engine::SceneObject& o) {
    const engine::SceneObject* off = FirstInactive(o);
    if (!off) return "is active";
    if (off == &o) return "is inactive";
    return "is inactive (its ancestor " + off->Path() + " is switched off)";
}

// The whole string must be the number: "12px" gives nothing, because the parse stops before its
// end. An empty string gives nothing either.
std::optional<double> ParseDouble(const std::string& s) {
    double v = 0;
    const char* b = s.data();
    // The '+' is stepped over by hand because, as with std::from_chars, the number itself may
    // start only with a minus.
    if (!s.empty() && *b == '+') ++b;
    auto [p, ec] = engine::FromChars(b, s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, Script script, const LogRecorder& recorder)
    : engine(engine), script(std::move(script)), recorder(recorder) {}

// The first failure is the one that is kept; later calls change nothing. Setting `finished` stops
// Poll from sending further input. A gesture under way is dropped without an Ended record.
void ScriptPlayer::Fail(const ScriptCommand& cmd, const std::string& what) {
    if (!failure.empty()) return;
    failure = script.sourceName + ":" + std::to_string(cmd.line) + ": " + cmd.source + ": " + what;
    gesture.reset();
    finished = true;
}

// Runs once per frame and hands the work to Advance. The code after the try block is reached only
// when something was thrown, and turns it into a failure of the script.
void ScriptPlayer::Poll(engine::Input& input) {
    if (finished) return;
    // The engine polls its input outside the exception boundary, and a probe is the game's
    // code: nothing thrown here may take the run down.
    std::string what;
    try {
        Advance(input);
        return;
    } catch (const std::exception& e) {
        what = std::string("stopped by an exception: ") + e.what();
    } catch (...) {
        what = "stopped by an unknown exception";
    }
    // Advance raises `next` before it starts a command, so the one that was running is at next -
    // 1. At 0 no command has started, and the message can name only the script.
    if (next > 0) {
        Fail(script.commands[next - 1], what);
    } else {
        failure = script.sourceName + ": " + what;
        finished = true;
    }
}

// Tells how long the player needs no frame of its own: 0 while input is being fed or a command is
// due, the rest of a wait otherwise. With waitUntil at 10 and worldTime at 4 that is just under 6.
double ScriptPlayer::QuietSeconds(double worldTime) const {
    // This test must come first: Fail clears the gesture but leaves arrows, heldKey and waitUntil
    // as they were, and a script that has ended must not seem busy because of them.
    if (finished) return std::numeric_limits<double>::infinity();
    if (gesture || arrows || !heldKey.empty() || waitUntil < 0.0) return 0.0;
    // Subtracting the slack matches the comparison in Advance, so the answer does not reach past
    // the frame in which the wait counts as over.
    return std::max(0.0, waitUntil - kTimeSlack - worldTime);
}

// One frame of the script. Whatever an earlier command left running (gesture, held key, arrows or
// wait) is carried on first; only when it is over do new commands start. Start returns false for a
// command that takes time, so no second one begins beside it.
void ScriptPlayer::Advance(engine::Input& input) {
    if (gesture) {
        StepGesture(input);
        return;  // the next command starts in the frame after the fingers lifted
    }
    if (!heldKey.empty()) {
        // The frame's start time is compared, as for a wait. With frames of 0.125 s, a key held
        // for 0.25 s is pressed in its first frame, held in the second and up in the third.
        if (engine.time.time - engine.time.deltaTime + kTimeSlack < keyUntil) {
            input.HoldKey(heldKey);
            return;
        }
        heldKey.clear();  // up in this frame, with the next command
    }
    // A false result means that the arrows still need frames or that the line has failed. True
    // means the object has arrived, and the next command starts in this same frame.
    if (arrows && !StepArrows(input)) return;
    // A negative waitUntil stands for no wait. With frames of 0.125 s, a wait of 0.25 begun in the
    // frame from 10 to 10.125 ends at 10.25: the frame that starts at 10.125 still returns here,
    // the one that starts at 10.25 goes on.
    if (waitUntil >= 0.0) {
        // Compared with the time at the start of this frame: the wait's frames are over.
        if (engine.time.time - engine.time.deltaTime + kTimeSlack < waitUntil) return;
        waitUntil = -1.0;
    }
    while (next < script.commands.size()) {
        // `next` moves on before the command runs: a command that spans frames is not started
        // twice, and Poll finds it at next - 1 if it throws.
        const ScriptCommand& cmd = script.commands[next++];
        // False means either that the command uses up this frame or that it failed. Commands that
        // return true, such as checks and screenshots, run one after another within a single
        // frame.
        if (!Start(cmd, input)) return;
    }
    finished = true;
}

// Begins one command. True lets the next command start in the same frame; false ends the frame's
// work, either because the command needs more frames or because Fail has been called.
bool ScriptPlayer::Start(const ScriptCommand& cmd, engine::Input& input) {
    std::string error;
    // Reports the failure itself, so a caller that gets nothing back only has to return false.
    auto resolve = [&](const ScriptTarget& t) -> std::optional<Vec2> {
        auto p = Resolve(t, error);
        if (!p) Fail(cmd, error);
        return p;
    };
    switch (cmd.kind) {
        case Kind::Wait:
            // A wait of zero takes no frame at all.
            if (cmd.seconds <= 0.f) return true;
            // This frame is the wait's first; the next command starts in the first frame that
            // begins `seconds` later.
            waitUntil = engine.time.time - engine.time.deltaTime + cmd.seconds;
            return false;
        case Kind::Key:
            // Even a key without a duration uses up its frame, so two key lines in a row become
            // presses in two separate frames.
            input.PressKey(cmd.name);
            if (cmd.seconds > 0.f) {
                // A non-empty heldKey is what makes Advance go on holding the key; this first
                // frame counts towards the duration.
                heldKey = cmd.name;
                keyUntil = engine.time.time - engine.time.deltaTime + cmd.seconds;
            }
            return false;
        case Kind::Arrows: {
            // Both ends are looked up before any arrow state exists, so a wrong name fails without
            // a key press. The results are not kept: StepArrows looks both up again before each
            // press.
            if (!FindObject(cmd.target, error)) {
                Fail(cmd, error);
                return false;
            }
            if (!resolve(cmd.target2)) return false;
            arrows = Arrows{};
            // Points into script.commands, so that list must not change while the arrows run.
            arrows->cmd = &cmd;
            // Presses the first key in this frame, or returns true without any press when the
            // object is already close enough.
            return StepArrows(input);
        }
        case Kind::Tap:
        case Kind::Hold: {
            auto p = resolve(cmd.target);
            if (!p) return false;
            Gesture g;
            // After the id come from, to, last and reported. With all four the same, the finger
            // has arrived from the start, and only the duration keeps it down.
            g.fingers.push_back(Finger{0, *p, *p, *p, *p});
            g.duration = cmd.kind == Kind::Hold ? cmd.seconds : 0.f;
            // The gesture must be in place before the next two calls, since LogStart and
            // StepGesture both read it. StepGesture then puts the finger down in this very frame.
            gesture = std::move(g);
            LogStart(cmd);
            StepGesture(input);
            return false;
        }
        case Kind::Drag: {
            // Both ends are fixed before the finger goes down; an object that moves during the
            // drag does not bend its path.
            auto a = resolve(cmd.target);
            if (!a) return false;
            auto b = resolve(cmd.target2);
            if (!b) return false;
            Gesture g;
            g.fingers.push_back(Finger{0, *a, *b, *a, *a});
            g.duration = cmd.seconds;
            gesture = std::move(g);
            LogStart(cmd);
            StepGesture(input);
            return false;
        }
        case Kind::Pinch: {
            auto c = resolve(cmd.target);
            if (!c) return false;
            // The fingers lie on a level line through the centre. With a spread of 200 and a scale
            // of 2 they start 100 pixels to either side and end 200 to either side; a scale below
            // 1 brings them together.
            const Vec2 half0{kPinchSpread * 0.5f, 0.f};
            const Vec2 half1 = half0 * cmd.scale;
            // The fingers stay on the screen, as on a phone's: the line fails otherwise.
            const float w = static_cast<float>(engine.screen.width);
            // Checking the four end points is enough: each finger moves in a straight line, and a
            // line between two points of a rectangle stays inside it. Writing the test as a
            // negated "inside" also refuses a NaN, for which every comparison is false.
            for (const Vec2 end : {*c - half0, *c + half0, *c - half1, *c + half1})
                if (!(end.x >= 0.f && end.x <= w && end.y >= 0.f &&
                      end.y <= static_cast<float>(engine.screen.height))) {
                    char where[64];
                    // The height is turned round so that the message counts from the top, as the
                    // script does.
                    std::snprintf(where, sizeof where, "@%.0f,%.0f", end.x,
                                  static_cast<float>(engine.screen.height) - end.y);
                    Fail(cmd, std::string("a finger would leave the screen (") +
                                  std::to_string(engine.screen.width) + " x " +
                                  std::to_string(engine.screen.height) + " pixels) at " + where);
                    return false;
                }
            // The left finger comes first, so the pointer follows it in Emit. The ids differ so
            // that the two touches can be told apart from frame to frame.
            Gesture g;
            g.fingers.push_back(Finger{0, *c - half0, *c - half1, *c - half0, *c - half0});
            g.fingers.push_back(Finger{1, *c + half0, *c + half1, *c + half0, *c + half0});
            g.duration = cmd.seconds;
            gesture = std::move(g);
            LogStart(cmd);
            StepGesture(input);
            return false;
        }
        case Kind::Screenshot: {
            auto* renderer = engine.services.Get<engine::Renderer>();
            if (!renderer) {
                Fail(cmd, "nothing draws the screen in this run (no renderer)");
                return false;
            }
            std::error_code ec;
            const std::filesystem::path file(cmd.name);
            // The error_code overload keeps a folder that cannot be made from throwing; whether
            // the line fails is decided by the result of SaveScreenshot below.
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            if (!renderer->SaveScreenshot(cmd.name)) {
                Fail(cmd, "the screenshot could not be written to " + cmd.name);
                return false;
            }
            engine.log.Info("script: screenshot " + cmd.name);
            return true;
        }
        case Kind::Screen: {
            // The screen of the run turns or is resized, as a phone turned or a window dragged:
            // the game sees the new size in this frame; the renderer draws it from the next.
            auto* renderer = engine.services.Get<engine::Renderer>();
            // The renderer is asked before engine.screen changes, so a refused size leaves the old
            // one in place. A run without a renderer just takes the new size.
            if (renderer && !renderer->Resize(cmd.width, cmd.height)) {
                Fail(cmd, "the renderer of this run cannot draw a screen of that size");
                return false;
            }
            engine.screen.width = cmd.width;
            engine.screen.height = cmd.height;
            engine.log.Info("script: screen " + std::to_string(cmd.width) + "x" +
                            std::to_string(cmd.height));
            return true;
        }
        case Kind::Date: {
            auto* calendar = engine.services.Get<engine::Calendar>();
            if (!calendar) {
                Fail(cmd, "this run has no calendar to set");
                return false;
            }
            calendar->SetToday(*engine::Date::Parse(cmd.name));
            engine.log.Info("script: date " + cmd.name);
            return true;
        }
        case Kind::Disk: {
            auto* disk = engine.services.Get<ScriptDisk>();
            if (!disk) {
                Fail(cmd, "this run has no data folder to act on (no ScriptDisk)");
                return false;
            }
            // An empty answer means that the action was done; any other text is the reason for the
            // failure.
            const std::string error = disk->Apply(cmd.name);
            if (!error.empty()) {
                Fail(cmd, error);
                return false;
            }
            engine.log.Info("script: disk " + cmd.name + " (" + disk->Folder() + ")");
            return true;
        }
        default: {
            // The kinds without a case of their own end up here. Check answers with an empty
            // string when the expectation holds and with what it saw instead otherwise. A passed
            // check takes no frame.
            const std::string seen = Check(cmd);
            if (!seen.empty()) {
                Fail(cmd, seen);
                return false;
            }
            ++checksPassed;
            return true;
        }
    }
}

// Needs the gesture to be set already. It logs the resolved start points, so a line that names a
// button also shows which pixel was touched; a pinch logs two.
void ScriptPlayer::LogStart(const ScriptCommand& cmd) const {
    std::string where;
    for (const Finger& f : gesture->fingers) where += " " + Point(f.from, engine.screen);
    engine.log.Info("script line " + std::to_string(cmd.line) + ": " + cmd.source + " (at" + where +
                    ")");
}

// Moves the gesture on by one frame: Began, then Moved or Stationary, then Ended in a frame of its
// own. A tap takes two frames. A drag of 0.25 s with frames of 0.125 s takes four: down, half way,
// at the end, up.
void ScriptPlayer::StepGesture(engine::Input& input) {
    Gesture& g = *gesture;
    if (!g.began) {
        g.began = true;
        Emit(input, engine::TouchPhase::Began);
        return;
    }
    // Both conditions count: a hold has arrived at once but must last its time, and a drag of zero
    // seconds has used its time but must still report its move before it lifts.
    const bool arrived = std::all_of(g.fingers.begin(), g.fingers.end(),
                                     [](const Finger& f) { return f.last == f.to; });
    if (arrived && g.elapsed >= g.duration) {
        Emit(input, engine::TouchPhase::Ended);
        gesture.reset();
        return;
    }
    g.elapsed += engine.time.deltaTime;
    // A duration of zero goes straight to the end and avoids a division by zero. The upper bound
    // keeps a long frame from carrying the finger past its target.
    const double t = g.duration > 0.f ? std::min(1.0, g.elapsed / g.duration) : 1.0;
    bool moved = false;
    for (Finger& f : g.fingers) {
        // At the end the target itself is taken, not an interpolated value: the exact comparison
        // in `arrived` could miss a rounded one, and the finger would then not lift.
        const Vec2 now = t >= 1.0 ? f.to : Vec2::Lerp(f.from, f.to, static_cast<float>(t));
        moved = moved || !(now == f.last);
        f.last = now;  // Emit reports the movement from the frame before
    }
    // The phase is shared: if one finger of a pinch moved, both are reported as Moved.
    Emit(input, moved ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary);
}

void ScriptPlayer::Emit(engine::Input& input, engine::TouchPhase phase) {
    // Every finger that is down reports one record per frame, as a touch screen does.
    for (Finger& f : gesture->fingers) {
        engine::Touch touch;
        touch.fingerId = f.id;
        touch.phase = phase;
        touch.position = f.last;
        // The movement is measured from the last record sent, so `reported` may be updated only
        // after this line. A finger that has just come down has no earlier record and reports
        // zero.
        touch.deltaPosition = phase == engine::TouchPhase::Began ? Vec2{} : f.last - f.reported;
        touch.tapCount = 1;
        f.reported = f.last;
        input.AddTouch(touch);
    }
    // The pointer can follow only one finger and takes the first, so a gesture must have at least
    // one.
    input.SetPointer(gesture->fingers.front().last);
}

// Turns a target into a point in the engine's coordinates, whose y grows upwards. When there is
// none, `error` says why, and the caller adds the script line.
std::optional<Vec2> ScriptPlayer::Resolve(const ScriptTarget& target, std::string& error) const {
    const engine::Screen& screen = engine.screen;
    switch (target.kind) {
        case ScriptTarget::Kind::Point: {
            // The right and bottom edges themselves still count as on the screen: x may equal the
            // width.
            if (target.point.x > static_cast<float>(screen.width) ||
                target.point.y > static_cast<float>(screen.height)) {
                error = target.source + " lies off the screen (" + std::to_string(screen.width) +
                        " x " + std::to_string(screen.height) + " pixels)";
                return std::nullopt;
            }
            // The script counts y from the top: on a screen 1080 high, @10,20 becomes (10, 1060).
            return Vec2{target.point.x, static_cast<float>(screen.height) - target.point.y};
        }
        case ScriptTarget::Kind::Path:
        case ScriptTarget::Kind::Name: {
            engine::SceneObject* o = FindObject(target, error);
            if (!o) return std::nullopt;
            // FindObject also hands back inactive objects, so this has to be tested here before a
            // touch is aimed at one.
            if (!o->ActiveInHierarchy()) {
                error = o->Path() + " " + WhyInactive(*o) + ", so it cannot be touched";
                return std::nullopt;
            }
            return o->rect.WorldRect().Center();
        }
        case ScriptTarget::Kind::Button:
            return ResolveButton(target.text, target.argument, error);
        case ScriptTarget::Kind::Difference:
        case ScriptTarget::Kind::Picture: {
            auto* probe = engine.services.Get<ScriptProbe>();
            if (!probe) {
                error = target.source +
                        ": the game has registered no ScriptProbe, so pictures and differences "
                        "cannot be found";
                return std::nullopt;
            }
            std::string why;
            auto p = target.kind == ScriptTarget::Kind::Difference
                         ? probe->DifferencePoint(engine, target.number, target.picture, why)
                         : probe->PicturePoint(engine, target.picture, target.point, why);
            // The probe may return nothing without giving a reason; the message then falls back on
            // a general one.
            if (!p) error = target.source + ": " + (why.empty() ? "not on the screen" : why);
            return p;
        }
    }
    error = "unknown target";
    return std::nullopt;
}

// Steers by looking: press a key, see how far the object went, choose the next key. Say it stands
// at 100 and the target is at 340. A press moves it to 200, which teaches a step of 100, and
// another to 300. The 40 that are left are within half a step, so it stops there and returns true.
bool ScriptPlayer::StepArrows(engine::Input& input) {
    Arrows& a = *arrows;
    const ScriptCommand& cmd = *a.cmd;
    // Because of this frame each press takes two, and the effect of a press is measured only in
    // the frame after the release.
    if (a.pressed) {
        a.pressed = false;  // a frame with the key up between two presses
        return false;
    }
    std::string error;
    // Both are looked up anew for each press, as the game may have moved, switched off or
    // destroyed either since the last one.
    engine::SceneObject* o = FindObject(cmd.target, error);
    const auto to = o ? Resolve(cmd.target2, error) : std::nullopt;
    if (!o || !to) {
        Fail(cmd, error);
        return false;
    }
    const Vec2 at = o->rect.WorldRect().Center();
    // The axis is negative until the first press, when there is no movement to measure yet.
    if (a.axis >= 0) {
        // What the last press did: its step on that axis.
        const float moved = std::abs(a.axis == 0 ? at.x - a.from.x : at.y - a.from.y);
        // A press that moves nothing fails the line at once; the other axis is not tried instead.
        if (moved < 0.25f) {
            Fail(cmd, o->Path() + " no longer moves with the arrows: it stays at " +
                          Point(at, engine.screen) + ", the target is at " +
                          Point(*to, engine.screen));
            return false;
        }
        a.step[a.axis] = moved;
    }
    const float gap[2] = {to->x - at.x, to->y - at.y};
    int axis = -1;
    // Picks the axis with the larger gap among those still outside their slack; on a tie, x goes
    // first. An axis that has not been pressed yet has no known step and uses half a pixel.
    for (int i = 0; i < 2; ++i) {
        // Within half a step of the target, one more press would take it no nearer.
        const float slack = a.step[i] > 0.f ? a.step[i] * 0.5f : 0.5f;
        if (std::abs(gap[i]) > slack && (axis < 0 || std::abs(gap[i]) > std::abs(gap[axis])))
            axis = i;
    }
    if (axis < 0) {
        arrows.reset();
        return true;
    }
    // Counted before the key is sent, so exactly kMaxArrowPresses presses are allowed, and the
    // result of the last one is still judged above before the line fails.
    if (++a.presses > kMaxArrowPresses) {
        Fail(cmd, std::to_string(kMaxArrowPresses) + " arrow presses left " + o->Path() + " at " +
                      Point(at, engine.screen) + ", the target is at " + Point(*to, engine.screen));
        return false;
    }
    // Axis and position are kept from before the press; the next measurement compares with them.
    a.axis = axis;
    a.from = at;
    a.pressed = true;
    input.PressKey(axis == 0 ? (gap[0] > 0 ? "right" : "left") : (gap[1] > 0 ? "up" : "down"));
    return false;
}

// An inactive object is a valid result, since Check must be able to look at one; callers that want
// to touch it test that themselves. `error` is set whenever nothing is returned.
engine::SceneObject* ScriptPlayer::FindObject(const ScriptTarget& target,
                                              std::string& error) const {
    engine::SceneObject* o = target.kind == ScriptTarget::Kind::Path
                                 ? engine.Find(target.text)
                                 : engine.FindByName(target.text);
    // An object that can still be found but is already destroyed counts as missing.
    if (!o || o->IsDestroyed()) {
        error = target.kind == ScriptTarget::Kind::Path ? "no object at " + target.text
                                                        : "no object named '" + target.text + "'";
        return nullptr;
    }
    return o;
}

namespace {

// True when some bound action of `click` calls `operation`, and, with `argument`, passes it: the
// script's text read as the bound argument's kind (12 matches the int 12, "es" the text "es").
bool Calls(const engine::Event& click, const std::string& operation,
           const std::optional<std::string>& argument) {
    // An action with the right operation but another argument does not end the search, since a
    // button may call the same operation several times. An action bound without an argument cannot
    // match when the script names one.
    for (const auto& a : click.actions) {
        if (a.operation != operation) continue;
        if (!argument) return true;
        engine::Arg wanted;
        if (engine::KindOf(a.arg) != engine::ArgKind::None &&
            engine::ConvertArg(engine::Arg(*argument), engine::KindOf(a.arg), wanted) &&
            wanted == a.arg)
            return true;
    }
    return false;
}

// The nearest scroll view around `o`, when `point` lies outside what it shows.
const engine::ScrollRect* ScrolledOutOf(const engine::SceneObject& o, Vec2 point) {
    // Starts at the parent, so a scroll view on the object itself does not count. Disabled views
    // are passed over, and the first one in use decides; those further out are not looked at.
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) {
        const auto* scroll = p->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        // A scroll view without a viewport of its own is taken to show its whole object.
        const engine::SceneObject* view = scroll->viewport.Get() ? scroll->viewport.Get() : p;
        return view->rect.WorldRect().Contains(point) ? nullptr : scroll;
    }
    return nullptr;
}

}  // namespace

// Finds where to tap for a button known by what it calls. Buttons that make the call but cannot be
// tapped are gathered in `refused` with the first reason that applies, so a failure can explain
// each of them.
std::optional<Vec2> ScriptPlayer::ResolveButton(const std::string& operation,
                                                const std::optional<std::string>& argument,
                                                std::string& error) const {
    engine::UiSystem* ui = engine::GetUiSystem(engine);
    std::vector<engine::RaycastHit> hits;
    std::vector<std::string> refused;
    std::optional<Vec2> found;
    for (const auto& root : engine.Roots()) {
        root->Walk([&](engine::SceneObject& o) {
            // Once a button is found, further visits return at once and the loop over the roots
            // stops: the first usable button in walking order wins, even if others make the same
            // call.
            if (found || o.IsDestroyed()) return false;
            auto* button = o.GetComponent<engine::Button>();
            // Buttons that call something else are passed over without a note; `refused` lists
            // only those that make the wanted call.
            if (!button || !Calls(button->onClick, operation, argument)) return true;
            const std::string path = o.Path();
            if (!o.ActiveInHierarchy()) {
                refused.push_back(path + " " + WhyInactive(o));
                return true;
            }
            if (!button->Enabled()) {
                refused.push_back(path + ": its Button is disabled");
                return true;
            }
            if (!button->IsInteractable()) {
                refused.push_back(path + " is not interactable");
                return true;
            }
            const Vec2 centre = o.rect.WorldRect().Center();
            // Tested before the raycast, so a button scrolled out of view gets the advice to drag
            // and is not reported as covered.
            if (const engine::ScrollRect* scroll = ScrolledOutOf(o, centre)) {
                refused.push_back(path + " is scrolled out of its view " + scroll->Object().Path() +
                                  " (drag the view to bring it in)");
                return true;
            }
            if (ui) {
                // Visible means a tap at its centre reaches it: the front-most element there
                // is the button or a part of it.
                ui->RaycastAll(engine, centre, hits);
                // A label or icon below the button in the hierarchy may be the front-most hit and
                // still counts as the button. Without a UI system this test is left out.
                if (hits.empty() || !hits.front().object ||
                    !(hits.front().object == &o || hits.front().object->IsDescendantOf(o))) {
                    refused.push_back(path + " is covered or not hit at its centre" +
                                      (hits.empty() || !hits.front().object
                                           ? std::string(" (nothing there takes touches)")
                                           : " (by " + hits.front().object->Path() + ")"));
                    return true;
                }
            }
            found = centre;
            return false;
        });
        if (found) break;
    }
    if (found) return found;
    const std::string calls =
        "'" + operation + "'" + (argument ? " with " + *argument : std::string());
    // Tells a call that no button makes apart from one whose buttons all had a reason against
    // them.
    if (refused.empty()) {
        error = "no button in the scene calls " + calls;
    } else {
        error = "no visible, interactable button calls " + calls + ":";
        for (const auto& r : refused) error += " " + r + ";";
        // Each reason ends in ';' and there is at least one here, so this takes off just the last
        // semicolon.
        error.pop_back();
    }
    return std::nullopt;
}

// Looks through the trace entries of one channel from `cursor` on. Sound and host have a cursor
// each, so a check on one does not use up the entries of the other.
std::string ScriptPlayer::CheckTraces(const char* channel, std::size_t& cursor,
                                      const std::string& wanted, bool wholeWord, bool negated) {
    const auto& entries = recorder.Entries();
    std::vector<std::string> seen;
    std::optional<std::string> hit;
    // The bound keeps the loop within the list even if the cursor lies past its end.
    for (std::size_t i = std::min(cursor, entries.size()); i < entries.size(); ++i) {
        const engine::LogEntry& e = entries[i];
        if (e.level != engine::LogLevel::Trace || e.channel != channel) continue;
        // Every entry of the channel is noted, matching or not, because a failure lists what was
        // seen instead.
        seen.push_back(e.text);
        if (!hit && (wholeWord ? (e.text == wanted || ContainsWord(e.text, wanted))
                               : e.text.find(wanted) != std::string::npos))
            hit = e.text;
    }
    const std::string since = " since " + (cursor == 0 ? std::string("the start")
                                                       : "the last expect " + std::string(channel));
    if (negated && !hit) return {};  // the stretch stays open for the next expect
    if (hit && !negated) {
        // Jumps to the end of the log, not just past the hit. With sounds a, b and c logged,
        // expecting a uses up all three, and expecting b right after it finds none.
        cursor = entries.size();
        return {};
    }
    if (negated)
        return std::string("a ") + channel + " entry " + (wholeWord ? "named " : "containing ") +
               Quote(wanted) + since + "; seen " + Quote(*hit);
    std::string what = std::string("no ") + channel + " entry " +
                       (wholeWord ? "named " : "containing ") + Quote(wanted) + since;
    if (seen.empty()) return what + " (none at all)";
    what += "; seen:";
    // Only the last eight entries are listed, to keep the message short after a long stretch.
    const std::size_t shown = std::min<std::size_t>(seen.size(), 8);
    for (std::size_t i = seen.size() - shown; i < seen.size(); ++i) what += " " + Quote(seen[i]);
    if (shown < seen.size()) what += " (the last " + std::to_string(shown) + ")";
    return what;
}

// Returns an empty string when the expectation holds, otherwise the reason, which Start passes on
// to Fail. Apart from the sound and host cursors it leaves the player's own state alone.
std::string ScriptPlayer::Check(const ScriptCommand& cmd) {
    std::string error;
    switch (cmd.kind) {
        case Kind::ExpectState: {
            auto* probe = engine.services.Get<ScriptProbe>();
            if (!probe)
                return "the game has registered no ScriptProbe, so its screen state is unknown";
            auto state = probe->ScreenState(engine);
            if (!state) return "the game reports no screen state (its ScriptProbe tells none)";
            if (!EqualsIgnoreCase(*state, cmd.name)) return "the screen state is " + *state;
            return {};
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            engine::SceneObject* o = FindObject(cmd.target, error);
            if (!o) return error;
            const bool active = o->ActiveInHierarchy();
            // One comparison serves both kinds: the state passes when it equals the one asked for.
            if (active == (cmd.kind == Kind::ExpectActive)) return {};
            return o->Path() + " " + WhyInactive(*o);
        }
        case Kind::ExpectText: {
            engine::SceneObject* o = FindObject(cmd.target, error);
            if (!o) return error;
            auto* text = o->GetComponent<engine::Text>();
            if (!text) return o->Path() + " has no Text";
            if (text->text != cmd.text) return o->Path() + " reads " + Quote(text->text);
            return {};
        }
        case Kind::ExpectPref: {
            auto* prefs = engine.services.Get<engine::Preferences>();
            if (!prefs) return "this world has no preference store";
            // The negated form asks only whether the key exists; a value of whatever kind or
            // content fails it.
            if (cmd.negated) {
                if (!prefs->HasKey(cmd.name)) return {};
                return "a value is stored under '" + cmd.name + "'";
            }
            if (!prefs->HasKey(cmd.name)) return "no value is stored under '" + cmd.name + "'";
            // A key holds one kind; a read as another kind answers the default.
            const std::string marker = "\x01 not a string";
            // Getting the marker back means that the key holds something other than a string, so
            // the number kinds are tried next.
            const std::string s = prefs->GetString(cmd.name, marker);
            if (s != marker) {
                if (s == cmd.text) return {};
                return cmd.name + " is the string " + Quote(s);
            }
            // Reading with two different defaults shows whether an integer is stored: a real one
            // answers the same both times, even if it is INT_MIN or INT_MAX, while another kind
            // gives back the two defaults.
            const int lo = prefs->GetInt(cmd.name, INT_MIN);
            const int hi = prefs->GetInt(cmd.name, INT_MAX);
            const auto wanted = ParseDouble(cmd.text);
            if (lo == hi) {
                // Compared as numbers, not as text: "3.0" matches a stored 3, "3.5" does not.
                if (wanted && *wanted == static_cast<double>(lo)) return {};
                return cmd.name + " is the integer " + std::to_string(lo);
            }
            const float f = prefs->GetFloat(cmd.name, 0.f);
            // A float rarely equals the decimal in the script: 0.1 is stored as about
            // 0.1000000015. The tolerance is 0.00001 up to a size of 1 and grows with the wanted
            // value beyond that, to 0.01 at 1000.
            if (wanted && std::fabs(*wanted - f) <= 1e-5 * std::max(1.0, std::fabs(*wanted)))
                return {};
            char buf[32];
            auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, f);
            return cmd.name + " is the number " + (ec == std::errc() ? std::string(buf, end) : "?");
        }
        case Kind::ExpectSound:
            // A sound must match as a whole word, so "tap" is not satisfied by "tap-hard"; a host
            // entry need only contain the text.
            return CheckTraces("sound", soundCursor, cmd.name, true, cmd.negated);
        case Kind::ExpectHost:
            return CheckTraces("host", hostCursor, cmd.text, false, cmd.negated);
        case Kind::ExpectLog: {
            std::optional<std::string> found;
            // Unlike sound and host, this has no cursor: each check searches the recorder from its
            // first entry, whatever the channel or level.
            for (const auto& e : recorder.Entries())
                if (e.text.find(cmd.text) != std::string::npos) {
                    found = e.text;
                    break;
                }
            // The engine's own log is asked as well. It only answers yes or no, so the wanted text
            // stands in for the entry in a message.
            if (!found && engine.log.Contains(cmd.text)) found = cmd.text;
            if (cmd.negated)
                return found ? "a log entry contains " + Quote(cmd.text) + ": " + Quote(*found)
                             : std::string();
            return found ? std::string() : "no log entry contains " + Quote(cmd.text);
        }
        case Kind::ExpectLayout: {
            if (cmd.name == "buttons") return LayoutCheck::Buttons(engine, cmd.number);
            if (cmd.name == "texts") return LayoutCheck::Texts(engine, cmd.number);
            if (cmd.name == "pictures") {
                // The picture names come from the game's probe if it is a SceneProbe; otherwise,
                // or without a probe, those of a freshly made SceneProbe are used.
                const auto* scene = dynamic_cast<SceneProbe*>(engine.services.Get<ScriptProbe>());
                const SceneProbe names;
                return LayoutCheck::Pictures(engine, cmd.number, (scene ? *scene : names).pictureA,
                                             (scene ? *scene : names).pictureB);
            }
            auto* renderer = engine.services.Get<engine::Renderer>();
            int w = 0, h = 0;
            std::vector<std::uint8_t> rgba;
            // What is left after the three names is the letterbox check, which needs the pixels of
            // a drawn frame and so fails without a renderer.
            if (!renderer || !renderer->ReadPixels(w, h, rgba))
                return "the renderer of this run cannot read its frame back";
            const float share = LayoutCheck::LetterboxPercent(w, h, rgba);
            // The limit is inclusive: a share exactly equal to the number passes.
            if (share <= cmd.number) return {};
            char buf[96];
            std::snprintf(buf, sizeof buf, "%.1f%% of the screen is letterbox, more than %.1f%%",
                          share, cmd.number);
            return buf;
        }
        case Kind::ExpectContrast:
            return ColourCheck::Contrast(engine, cmd.number);
        case Kind::ExpectDistinct:
            return ColourCheck::Distinct(engine, cmd.name, cmd.text, cmd.number);
        case Kind::ExpectFocus: {
            engine::SceneObject* o = FindObject(cmd.target, error);
            if (!o) return error;
            engine::EventSystem* events = engine::EventSystem::Current(engine);
            if (!events) return "the scene has no event system, so nothing has the focus";
            const engine::SceneObject* focused = events->Focus().Current();
            if (!focused) return "no control has the focus";
            // The focus must be on this very object; a child or parent that has it does not count.
            if (focused != o) return "the focus is on " + focused->Path();
            // Having the focus is not enough: the ring that shows it must be visible too.
            if (!events->Focus().Shown())
                return o->Path() + " has the focus, but its ring is hidden";
            return {};
        }
        default:
            // Start sends every kind it does not handle to this function, so one that is unknown
            // here as well fails its line and does not count as passed.
            return "not a check";
    }
}

}  // namespace spotfive
