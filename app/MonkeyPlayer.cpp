// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonkeyPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/LogicController.h"
#include "qa/ScriptProbe.h"

namespace spotfive {

namespace {

// Plays the game with random input. Each Poll first lets Observe bring the report up to date from
// the controller's view state and input lock, then either moves the running gesture on by one step
// or, once the pause is over, lets Choose pick a new action. A gesture spans several polls in
// `gesture`, and Emit turns its current step into touches. The random choices draw from the one
// generator behind Next, so an added, dropped or reordered draw changes what follows for a given
// seed. The log sink fills the shared counts, which Finish copies into the report before
// ReportText prints it.
constexpr int kFirstExceptionsKept = 5;
// ReportText compares these with the names StateName gave to Observe, so the spelling must match
// exactly or a state is listed as not reached. The order here is the order of that list.
constexpr const char* kAllStates[] = {"Splash",  "Main", "Settings", "Help", "Levels",
                                      "Loading", "Game", "Pause",    "Win",  "Lose"};

// One decimal, so 12.34 gives "12.3"; the pinch scale is written with it too.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// The scroll view around `o` whose visible part does not hold `point`, if any.
bool ScrolledOut(const engine::SceneObject& o, engine::Vec2 point) {
    // Starts at the parent, so a scroll view on `o` itself does not count. The nearest active
    // scroll view decides alone; one further out is not asked.
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) {
        const auto* scroll = p->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        // Without a viewport of its own, the scroll view's object is the visible part.
        const engine::SceneObject* view = scroll->viewport.Get() ? scroll->viewport.Get() : p;
        return !view->rect.WorldRect().Contains(point);
    }
    return false;
}

}  // namespace

// Shared with the log sink: the log may write after the player is gone.
struct MonkeyPlayer::Counts {
    int exceptions = 0;
    int errors = 0;
    std::vector<std::string> firstExceptions;
};

// The run is measured from the world's time at this moment, so a world that has already been
// running still gives the full `seconds` of play.
MonkeyPlayer::MonkeyPlayer(engine::Engine& world, double seconds, std::uint64_t seed)
    : world(world),
      seconds(seconds),
      start(world.time.time),
      state(seed ^ 0x6d6f6e6b6579ull),
      counts(std::make_shared<Counts>()) {
    report.seed = seed;
    // The sink holds its own copy of the shared pointer and not `this`, which keeps the counts
    // valid for as long as the log keeps the sink.
    world.log.AddSink([counts = counts](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) ++counts->errors;
        if (e.level != engine::LogLevel::Exception) return;
        ++counts->exceptions;
        // Later exceptions are still counted above; only their texts are dropped, so a long run
        // with many of them does not grow this list.
        if (static_cast<int>(counts->firstExceptions.size()) < kFirstExceptionsKept)
            counts->firstExceptions.push_back(e.text);
    });
}

MonkeyPlayer::~MonkeyPlayer() = default;

// splitmix64: small, and the same numbers on every platform (the standard distributions are
// not).
std::uint64_t MonkeyPlayer::Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The shift leaves the top 53 bits, as many as a double holds exactly, and the factor is 2 to the
// power -53. The largest result is therefore just under 1 and never 1 itself.
double MonkeyPlayer::Uniform() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double MonkeyPlayer::Uniform(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

// For n of 1 or less the answer is 0 and no number is drawn, so picking from a list of one does
// not advance the generator.
int MonkeyPlayer::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

// The small margin absorbs rounding in the summed frame times, which could otherwise cost one more
// frame at the very end.
bool MonkeyPlayer::Finished() const {
    return world.time.time - start + 1e-6 >= seconds;
}

// Searches the live roots only when the remembered reference yields nothing, and remembers what it
// finds. Callers must expect null when no root holds a controller.
LogicController* MonkeyPlayer::Controller() {
    if (LogicController* c = controller.Get()) return c;
    for (const auto& root : world.Roots()) {
        if (root->IsDestroyed()) continue;
        if (auto* c = root->GetComponentInChildren<LogicController>(true)) {
            controller = c;
            return c;
        }
    }
    return nullptr;
}

// Runs at the start of each Poll and once more from Finish. Screen changes are found by comparing
// with the state of the previous call, so a state entered and left between two calls goes unseen.
void MonkeyPlayer::Observe() {
    const double now = world.time.time;
    report.frames = world.time.frameCount;
    report.seconds = now - start;
    LogicController* logic = Controller();
    // Without a controller the state is the empty string. It still replaces `screen`, but is not
    // added to the states reached.
    const std::string seen = logic ? StateName(logic->GetViewState()) : "";
    if (seen != screen) {
        if (!seen.empty() && std::find(report.statesReached.begin(), report.statesReached.end(),
                                       seen) == report.statesReached.end())
            report.statesReached.push_back(seen);
        // Only the step from Loading to Game starts a game; coming back to Game from Pause does
        // not count again.
        if (seen == "Game" && screen == "Loading") {
            ++report.gamesStarted;
            // With a step of 100, samples are taken as games 100, 200, 300 and so on start.
            if (report.gamesStarted % kMemoryEveryGames == 0)
                report.memory.emplace_back(report.gamesStarted, ResidentKilobytes());
        }
        if (seen == "Win") ++report.gamesWon;
        if (seen == "Lose") ++report.gamesLost;
        world.log.Trace("monkey", "screen " + seen);
        screen = seen;
    }
    // A missing controller counts as an open lock, which also ends a stretch that was running.
    const bool locked = logic && !logic->GetTakeInput();
    if (!locked) {
        lockFrom = -1.0;
        return;
    }
    // The first call that sees the lock closed marks the start of the stretch and the screen it
    // began in. Later calls leave both alone, even if the screen changes meanwhile.
    if (lockFrom < 0.0) {
        lockFrom = now;
        lockState = seen;
    }
    // Updated while the lock is still closed, so a stretch that never ends is measured too. Closed
    // at 12.0 and still closed at 14.5 gives 2.5 seconds.
    if (now - lockFrom > report.longestLock) {
        report.longestLock = now - lockFrom;
        report.longestLockFrom = lockFrom;
        report.longestLockState = lockState;
    }
}

void MonkeyPlayer::Poll(engine::Input& input) {
    Observe();
    if (Finished()) return;
    // A running gesture comes before the pause check, since its touches must go on until Ended.
    // The pause is counted from the gesture's start, so after a long hold the next action may
    // follow at the very next poll.
    if (gesture) {
        StepGesture(input);
        return;
    }
    if (world.time.time < nextActionAt) return;
    Choose(input);
}

// The braces fix the order of evaluation: x is drawn before y on every compiler, which plain
// function arguments would not promise.
engine::Vec2 MonkeyPlayer::RandomPoint() {
    return {static_cast<float>(Uniform(0.0, world.screen.width)),
            static_cast<float>(Uniform(0.0, world.screen.height))};
}

// The upper limit is one less than the size because OnScreen treats the width and height
// themselves as outside.
engine::Vec2 MonkeyPlayer::Clamped(engine::Vec2 p) const {
    return {std::clamp(p.x, 0.f, static_cast<float>(world.screen.width - 1)),
            std::clamp(p.y, 0.f, static_cast<float>(world.screen.height - 1))};
}

bool MonkeyPlayer::OnScreen(engine::Vec2 p) const {
    return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(world.screen.width) &&
           p.y < static_cast<float>(world.screen.height);
}

std::string MonkeyPlayer::Where(engine::Vec2 p) const {
    // As scripts write points: from the top-left.
    char text[48];
    // World points count y from the bottom, so on a screen 1280 high a y of 1000 is written as
    // 280.
    std::snprintf(text, sizeof text, "@%.0f,%.0f", p.x, world.screen.height - p.y);
    return text;
}

// Groups the centres by the first operation of each button's click. Twenty buttons sharing one
// operation then weigh as much as a single button with another, and a long grid does not crowd out
// the rest. The map is sorted by name, which keeps the group order the same from run to run.
std::vector<std::vector<engine::Vec2>> MonkeyPlayer::VisibleButtons() {
    std::map<std::string, std::vector<engine::Vec2>> byOperation;
    engine::UiSystem* ui = engine::GetUiSystem(world);
    std::vector<engine::RaycastHit> hits;
    for (const auto& root : world.Roots()) {
        root->Walk([&](engine::SceneObject& o) {
            if (o.IsDestroyed() || !o.ActiveSelf()) return false;
            auto* button = o.GetComponent<engine::Button>();
            if (!button || !button->Enabled() || !button->IsInteractable() ||
                button->onClick.actions.empty())
                return true;
            const engine::Vec2 centre = o.rect.WorldRect().Center();
            if (ScrolledOut(o, centre) || EndsApplication(centre)) return true;
            if (ui) {
                // Visible: a tap at its centre reaches it, not something in front of it.
                ui->RaycastAll(world, centre, hits);
                // The front hit may be the button itself or something inside it, such as its
                // label; anything else covers the button.
                if (hits.empty() || !hits.front().object ||
                    !(hits.front().object == &o || hits.front().object->IsDescendantOf(o)))
                    return true;
            }
            byOperation[button->onClick.actions.front().operation].push_back(centre);
            return true;
        });
    }
    std::vector<std::vector<engine::Vec2>> out;
    for (auto& [operation, centres] : byOperation) out.push_back(std::move(centres));
    return out;
}

// Looks at the front-most hit only and climbs from it to the nearest button, whose actions decide.
// Without a UI system or a hit the answer is false.
bool MonkeyPlayer::EndsApplication(engine::Vec2 point) {
    engine::UiSystem* ui = engine::GetUiSystem(world);
    if (!ui) return false;
    std::vector<engine::RaycastHit> hits;
    ui->RaycastAll(world, point, hits);
    if (hits.empty() || !hits.front().object) return false;
    for (const engine::SceneObject* o = hits.front().object; o; o = o->Parent()) {
        const auto* button = o->GetComponent<engine::Button>();
        if (!button) continue;
        // All actions are searched, since "Quit" need not be the first.
        for (const auto& a : button->onClick.actions)
            if (a.operation == "Quit") return true;
        return false;  // the front-most button takes the click
    }
    return false;
}

// Only stores and traces the gesture; the first touch goes out when StepGesture runs at the end of
// Choose.
void MonkeyPlayer::Start(Gesture g, const char* what, const std::string& detail) {
    world.log.Trace("monkey", std::string(what) + " " + detail);
    gesture = std::move(g);
}

// Picks one action by weight, and starts a gesture or presses the back key. An action that would
// reach a quit control, or has no usable point, is dropped, but the pause after it still applies.
void MonkeyPlayer::Choose(engine::Input& input) {
    enum Action { TapButton, TapPoint, TapDifference, Hold, Drag, Pinch, Back, kActions };
    const bool inGame = screen == "Game";
    auto buttons = VisibleButtons();
    double weights[kActions] = {};
    // In a game mostly the pictures (so that games end, won or lost), elsewhere mostly the
    // controls (so that the screens change).
    weights[TapButton] = buttons.empty() ? 0.0 : (inGame ? 8.0 : 50.0);
    weights[TapPoint] = inGame ? 10.0 : 14.0;
    weights[TapDifference] = inGame ? 30.0 : 0.0;
    weights[Hold] = inGame ? 4.0 : 8.0;
    weights[Drag] = inGame ? 8.0 : 12.0;
    weights[Pinch] = inGame ? 8.0 : 4.0;
    weights[Back] = inGame ? 2.0 : 6.0;
    double total = 0.0;
    for (double w : weights) total += w;
    // Walks the weights, subtracting each one passed. In a game with buttons the total is 70: a
    // pick of 20 loses 8, then 10, and the 2 left is below 30, so a difference is tapped. A weight
    // of 0 is always passed over, which is why TapButton may use its button unchecked.
    double pick = Uniform() * total;
    int action = 0;
    while (action < kActions - 1 && pick >= weights[action]) pick -= weights[action++];

    // Draws the group first and then a button in it, so each operation has the same chance.
    auto button = [&]() -> std::optional<engine::Vec2> {
        if (buttons.empty()) return std::nullopt;
        const auto& group = buttons[Below(static_cast<int>(buttons.size()))];
        return group[Below(static_cast<int>(group.size()))];
    };
    // A tap has duration 0: Began goes out in this poll and Ended in the next.
    auto tap = [&](engine::Vec2 p, const char* what) {
        Gesture g;
        g.fingers.push_back(Finger{0, p, p, p});
        ++report.taps;
        Start(std::move(g), what, Where(p));
    };

    switch (action) {
        case TapButton:
            tap(*button(), "tap button at");
            break;
        case TapPoint: {
            const engine::Vec2 p = RandomPoint();
            if (!EndsApplication(p)) tap(p, "tap");
            break;
        }
        case TapDifference: {
            // One not found yet, when the controller tells.
            std::vector<int> hidden;
            if (LogicController* logic = Controller()) {
                const auto& found = logic->GetGameDiffStatus();
                for (int n = 1; n <= static_cast<int>(found.size()); ++n)
                    if (found[n - 1] == 0) hidden.push_back(n);
            }
            // Differences are numbered from 1. With none known to be hidden, a number from 1 to 5
            // is tried.
            const int n =
                hidden.empty() ? 1 + Below(5) : hidden[Below(static_cast<int>(hidden.size()))];
            std::string why;
            std::optional<engine::Vec2> p;
            if (auto* probe = world.services.Get<ScriptProbe>())
                p = probe->DifferencePoint(world, n, Below(2) ? 'b' : 'a', why);
            if (p && !EndsApplication(*p)) tap(*p, "tap difference at");
            break;
        }
        case Hold: {
            // Half the holds aim at a button; with no button to be had they too fall back to a
            // random point.
            const auto b = Below(2) ? button() : std::nullopt;
            const engine::Vec2 p = b ? *b : RandomPoint();
            if (EndsApplication(p)) break;
            Gesture g;
            g.fingers.push_back(Finger{0, p, p, p});
            // Mostly short; now and then past the three seconds of the longest hold control.
            const double u = Uniform();
            // Squaring favours short holds: u of 0.5 gives 1.15 seconds, and only u above about
            // 0.86 goes past three.
            g.duration = 0.2 + u * u * 3.8;
            ++report.holds;
            Start(std::move(g), "hold", Where(p) + " " + Seconds(g.duration));
            break;
        }
        case Drag: {
            engine::Vec2 from = RandomPoint(), to = RandomPoint();
            // One third are sideways swipes, one third mostly vertical strokes, and the last third
            // keep both random ends.
            if (Below(3) == 0) {
                // A swipe across the screen, as the help pages and the grids want.
                const float dx = static_cast<float>(Uniform(200.0, 520.0));
                to = {from.x + (Below(2) ? dx : -dx),
                      from.y + static_cast<float>(Uniform(-40, 40))};
            } else if (Below(2) == 0) {
                const float dy = static_cast<float>(Uniform(150.0, 700.0));
                to = {from.x + static_cast<float>(Uniform(-30, 30)),
                      from.y + (Below(2) ? dy : -dy)};
            }
            to = Clamped(to);
            if (EndsApplication(from) || EndsApplication(to)) break;
            Gesture g;
            g.fingers.push_back(Finger{0, from, to, from});
            g.duration = Uniform(0.05, 0.6);
            ++report.drags;
            Start(std::move(g), "drag", Where(from) + " " + Where(to));
            break;
        }
        case Pinch: {
            const engine::Vec2 c = RandomPoint();
            // Half a turn covers every direction, as the two fingers lie opposite each other.
            const double angle = Uniform(0.0, 3.14159265);
            // Half the distance between the fingers, so each starts 40 to 150 from the centre.
            // With 100 and a scale of 1.5 each ends 150 away; a scale below 1 brings them
            // together.
            const double spread = Uniform(80.0, 300.0) * 0.5;
            const double scale = Uniform(0.3, 3.0);
            const engine::Vec2 half{static_cast<float>(std::cos(angle) * spread),
                                    static_cast<float>(std::sin(angle) * spread)};
            const engine::Vec2 end = half * static_cast<float>(scale);
            // Dropped and not clamped, because moving one finger alone would spoil the symmetry
            // about the centre.
            if (!OnScreen(c - end) || !OnScreen(c + end)) break;
            if (EndsApplication(c - half) || EndsApplication(c + half)) break;
            Gesture g;
            g.fingers.push_back(Finger{0, c - half, c - end, c - half});
            g.fingers.push_back(Finger{1, c + half, c + end, c + half});
            g.duration = Uniform(0.2, 0.8);
            ++report.pinches;
            Start(std::move(g), "pinch", Where(c) + " " + Seconds(scale));
            break;
        }
        case Back:
            input.PressKey("escape");
            ++report.backKeys;
            world.log.Trace("monkey", "key escape");
            break;
    }
    // Sends Began in the same poll that chose the gesture; the back key and dropped actions leave
    // nothing to step.
    if (gesture) StepGesture(input);
    // A pause after each action: mostly short, sometimes a player who looks a while.
    const double u = Uniform();
    // In 85 of 100 cases the pause is under 0.43 seconds (u of 0.6 gives 0.3), otherwise 0.5 to 3
    // seconds.
    nextActionAt = world.time.time + (u < 0.85 ? u * 0.5 : Uniform(0.5, 3.0));
}

// Sends one phase per poll: Began, then Moved or Stationary while time remains, then Ended. Needs
// a gesture to be set.
void MonkeyPlayer::StepGesture(engine::Input& input) {
    Gesture& g = *gesture;
    if (!g.began) {
        g.began = true;
        Emit(input, engine::TouchPhase::Began);
        return;
    }
    g.elapsed += world.time.deltaTime;
    // The margin keeps a sum of frame times that falls just short of the duration from adding a
    // frame.
    if (g.elapsed + 1e-6 < g.duration) {
        const float t = static_cast<float>(g.elapsed / g.duration);
        bool moved = false;
        for (const Finger& f : g.fingers) {
            const engine::Vec2 at = f.from + (f.to - f.from) * t;
            // One moving finger makes the phase Moved for all of them.
            if (at.x != f.reported.x || at.y != f.reported.y) moved = true;
        }
        Emit(input, moved ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary);
        return;
    }
    Emit(input, engine::TouchPhase::Ended);
    // Must come after Emit, which reads the gesture; `g` is invalid from here on.
    gesture.reset();
}

// Places each finger on the line between its ends: 0.3 of 0.6 seconds is halfway. Ended always
// lands exactly on `to`, however long the last frame was.
void MonkeyPlayer::Emit(engine::Input& input, engine::TouchPhase phase) {
    Gesture& g = *gesture;
    const float t = phase == engine::TouchPhase::Began
                        ? 0.f
                        : (phase == engine::TouchPhase::Ended || g.duration <= 0.0
                               ? 1.f
                               : static_cast<float>(std::min(1.0, g.elapsed / g.duration)));
    for (Finger& f : g.fingers) {
        const engine::Vec2 at = f.from + (f.to - f.from) * t;
        engine::Touch touch;
        touch.fingerId = f.id;
        touch.phase = phase;
        touch.position = at;
        // Measured from the position last sent, so `reported` may only be overwritten after this.
        touch.deltaPosition = phase == engine::TouchPhase::Began ? engine::Vec2{} : at - f.reported;
        input.AddTouch(touch);
        f.reported = at;
    }
}

// Observes once more so that the final frame counts. The exception and error figures reach the
// report only here, so ReportText before this call would show them as zero.
void MonkeyPlayer::Finish(bool quitRequested) {
    Observe();
    report.quitRequested = quitRequested;
    report.lockStuckAtEnd = lockFrom >= 0.0;
    report.memoryAtEnd = ResidentKilobytes();
    report.exceptions = counts->exceptions;
    report.errors = counts->errors;
    report.firstExceptions = counts->firstExceptions;
}

// Reads the live count, so exceptions show here even before Finish. A lock of exactly the limit is
// not a finding.
bool MonkeyPlayer::Found() const {
    return counts->exceptions > 0 || report.longestLock > kStuckLockSeconds;
}

std::string MonkeyPlayer::ReportText() const {
    std::ostringstream out;
    const Report& r = report;
    out << "monkey: seed " << r.seed << ", " << Seconds(r.seconds) << " s of virtual time, "
        << r.frames << " frames\n";
    out << "monkey: gestures " << (r.taps + r.holds + r.drags + r.pinches) << ": taps " << r.taps
        << ", holds " << r.holds << ", drags " << r.drags << ", pinches " << r.pinches
        << "; back keys " << r.backKeys << "\n";
    out << "monkey: games played " << r.gamesStarted << " (won " << r.gamesWon << ", lost "
        << r.gamesLost << ")\n";
    out << "monkey: screen states reached " << r.statesReached.size() << " of "
        << std::size(kAllStates) << ":";
    for (const auto& s : r.statesReached) out << " " << s;
    std::string missing;
    for (const char* s : kAllStates)
        if (std::find(r.statesReached.begin(), r.statesReached.end(), s) == r.statesReached.end())
            missing += std::string(" ") + s;
    if (!missing.empty()) out << " (not reached:" << missing << ")";
    out << "\n";
    out << "monkey: longest input lock " << Seconds(r.longestLock) << " s";
    if (r.longestLock > 0.0)
        out << " (from " << Seconds(r.longestLockFrom) << " s, in " << r.longestLockState << ")";
    if (r.lockStuckAtEnd) out << "; still closed at the end";
    out << "\n";
    out << "monkey: exception entries " << r.exceptions << ", error entries " << r.errors << "\n";
    for (const auto& e : r.firstExceptions) out << "monkey: exception: " << e << "\n";
    out << "monkey: resident memory kB:";
    for (const auto& [games, kb] : r.memory) out << " " << games << ":" << kb;
    out << " end:" << r.memoryAtEnd << "\n";
    if (r.quitRequested) out << "monkey: the game asked to end before the time was up\n";
    std::string findings;
    if (r.exceptions > 0) findings += " " + std::to_string(r.exceptions) + " exception entries;";
    if (r.longestLock > kStuckLockSeconds)
        findings += " the input lock stayed closed " + Seconds(r.longestLock) + " s;";
    if (findings.empty())
        out << "monkey: findings none\n";
    else
        out << "monkey: findings" << findings.substr(0, findings.size() - 1) << "\n";
    return out.str();
}

long MonkeyPlayer::ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // Starts after the six characters of "VmRSS:"; strtol skips the blanks and stops at the
        // unit, so "VmRSS:  5120 kB" gives 5120.
        return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // Reached when the file cannot be opened, as on systems without /proc, or has no such line.
    return 0;
}

}  // namespace spotfive
