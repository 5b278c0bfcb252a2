// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace spotfive {

class LogicController;

// A random player (`spotfive --monkey SECONDS`): the world's input source, it taps, holds,
// drags and pinches at random visible buttons and random points of whatever screen is shown,
// taps the current level's differences now and then so that games are also won, and presses
// the back key at random, for `seconds` of the world's time from when it takes over. Its
// choices come from its own generator seeded with `seed`, so a headless run (virtual clock,
// seeded world) repeats exactly.
//
// It never touches a control that ends the application (a click bound to "Quit"): a soak
// must keep playing. Everything it sees goes into its report: games played, screen states
// reached, the longest stretch with the game's input lock closed, the log's exception and
// error entries, and the resident memory every hundred games.
class MonkeyPlayer : public engine::InputSource {
public:
    // A lock closed for longer than this (virtual seconds) is stuck: a finding.
    static constexpr double kStuckLockSeconds = 10.0;
    // Resident memory is sampled each time this many more games have started.
    static constexpr int kMemoryEveryGames = 100;

    struct Report {
        std::uint64_t seed = 0;
        double seconds = 0.0;  // virtual time played
        std::uint64_t frames = 0;
        int taps = 0, holds = 0, drags = 0, pinches = 0, backKeys = 0;
        int gamesStarted = 0, gamesWon = 0, gamesLost = 0;
        std::vector<std::string> statesReached;  // in the order first seen
        double longestLock = 0.0;                // seconds with the input lock closed
        double longestLockFrom = 0.0;            // when that stretch began
        std::string longestLockState;            // the screen state it began in
        bool lockStuckAtEnd = false;             // the run ended with the lock closed
        int exceptions = 0, errors = 0;
        std::vector<std::string> firstExceptions;  // the first few texts
        std::vector<std::pair<int, long>> memory;  // (games started, resident kB)
        long memoryAtEnd = 0;                      // resident kB after the last game
        bool quitRequested = false;                // the game asked to end early
    };

    MonkeyPlayer(engine::Engine& world, double seconds, std::uint64_t seed);
    ~MonkeyPlayer() override;
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    void Poll(engine::Input& input) override;
    // It plays on at every frame.
    double QuietSeconds(double) const override { return 0.0; }

    // The clock reached the length of the run.
    bool Finished() const;
    // Closes the report (the last memory sample, a lock still closed); call once at the end.
    void Finish(bool quitRequested);
    const Report& GetReport() const { return report; }
    // Exception entries in the log, or an input lock closed for over kStuckLockSeconds.
    bool Found() const;
    // Lines starting "monkey: ", one figure each, for people and for the test scripts.
    std::string ReportText() const;

    // The process's resident set in kB (VmRSS of /proc/self/status), 0 when unknown.
    static long ResidentKilobytes();

private:
    struct Finger {
        int id = 0;
        engine::Vec2 from, to, reported;
    };
    struct Gesture {
        std::vector<Finger> fingers;
        double duration = 0.0;
        double elapsed = 0.0;
        bool began = false;
    };
    struct Counts;

    // Random numbers: 64 bits, [0, 1), [lo, hi), 0..n-1.
    std::uint64_t Next();
    double Uniform();
    double Uniform(double lo, double hi);
    int Below(int n);

    void Observe();
    LogicController* Controller();
    void Choose(engine::Input& input);
    void StepGesture(engine::Input& input);
    void Emit(engine::Input& input, engine::TouchPhase phase);
    void Start(Gesture g, const char* what, const std::string& detail);
    engine::Vec2 RandomPoint();
    engine::Vec2 Clamped(engine::Vec2 p) const;  // moved onto the screen
    bool OnScreen(engine::Vec2 p) const;
    // The visible, interactable buttons, one list per operation their click calls first.
    std::vector<std::vector<engine::Vec2>> VisibleButtons();
    // A tap there would reach a control that ends the application.
    bool EndsApplication(engine::Vec2 point);
    std::string Where(engine::Vec2 p) const;

    engine::Engine& world;
    double seconds;
    double start;         // the world's time when the monkey took over
    std::uint64_t state;  // generator state (splitmix64)
    std::optional<Gesture> gesture;
    double nextActionAt = 0.0;
    engine::Ref<LogicController> controller;
    std::string screen;      // the state seen at the last poll
    double lockFrom = -1.0;  // when the input lock closed; < 0 while open
    std::string lockState;
    std::shared_ptr<Counts> counts;  // filled by the log sink, which may outlive the player
    Report report;
};

}  // namespace spotfive
