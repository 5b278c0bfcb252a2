// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "qa/LogRecorder.h"
#include "qa/Script.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace spotfive {

// Plays a QA script as the world's input source: each Poll (the start of a frame step) it
// runs the script's checks that are due and produces this frame's fingers and keys exactly as
// a touch screen would report them (Began, then Moved or Stationary every frame while down,
// then Ended). Timing follows the world's clock (engine.time), so it is exact under a virtual
// clock and still right under a real one.
//
// Frame rules: checks (expect, screenshot) run at the start of a frame and see the world as
// the previous frame left it; a wait, a key and every gesture take frames of their own, and
// the command after a gesture starts in the frame after its fingers lifted. Targets are
// resolved when their command starts.
//
// A failed check or a target that cannot be resolved stops the script: Failed() is then true
// and Failure() names the script line and what was seen. No input is produced after that.
class ScriptPlayer : public engine::InputSource {
public:
    // `recorder` must be attached to `engine.log` and outlive the player.
    ScriptPlayer(engine::Engine& engine, Script script, const LogRecorder& recorder);

    void Poll(engine::Input& input) override;
    // Until the current wait is over; 0 while a gesture or the next command is to come.
    double QuietSeconds(double worldTime) const override;

    // Every command has run (successfully or not).
    bool Finished() const { return finished; }
    bool Failed() const { return !failure.empty(); }
    // "<file>:<line>: <command as written>: <what went wrong>".
    const std::string& Failure() const { return failure; }
    // Commands run so far, and the checks among them that passed.
    std::size_t CommandsRun() const { return next; }
    // Script line of the command running now (or the last one started); 0 before the first.
    int CurrentLine() const { return next == 0 ? 0 : script.commands[next - 1].line; }
    std::size_t ChecksPassed() const { return checksPassed; }

    // Initial distance between the two fingers of a pinch, screen pixels.
    static constexpr float kPinchSpread = 200.f;
    // An `arrows` line that needs more presses than this fails.
    static constexpr int kMaxArrowPresses = 400;

private:
    struct Finger {
        int id = 0;
        engine::Vec2 from, to;  // screen pixels, y up
        engine::Vec2 last;      // where it is now
        engine::Vec2 reported;  // where the last emitted frame had it
    };
    struct Gesture {
        std::vector<Finger> fingers;
        float duration = 0.f;  // seconds of Moved/Stationary frames before the lift
        double elapsed = 0.0;  // seconds of such frames so far
        bool began = false;
    };

    // Runs one command that starts now; false when it takes this frame (a wait, a key, a
    // gesture) or failed.
    bool Start(const ScriptCommand& cmd, engine::Input& input);
    void Advance(engine::Input& input);
    void StepGesture(engine::Input& input);
    // One frame of an `arrows` line: true once the object is at its target (the next command
    // may start in this frame).
    bool StepArrows(engine::Input& input);
    void LogStart(const ScriptCommand& cmd) const;
    void Emit(engine::Input& input, engine::TouchPhase phase);
    void Fail(const ScriptCommand& cmd, const std::string& what);

    // Screen point (pixels, y up) of a target, or nothing with `error` set.
    std::optional<engine::Vec2> Resolve(const ScriptTarget& target, std::string& error) const;
    engine::SceneObject* FindObject(const ScriptTarget& target, std::string& error) const;
    // The button whose click calls `operation` (with `argument`, when given).
    std::optional<engine::Vec2> ResolveButton(const std::string& operation,
                                              const std::optional<std::string>& argument,
                                              std::string& error) const;
    // Empty when the check passes; else what was seen.
    std::string Check(const ScriptCommand& cmd);
    // Entries of `channel` since `cursor` that match `wanted`: one must (the cursor then moves
    // on to now), or, negated, none may (the cursor stays).
    std::string CheckTraces(const char* channel, std::size_t& cursor, const std::string& wanted,
                            bool wholeWord, bool negated);

    engine::Engine& engine;
    Script script;
    const LogRecorder& recorder;
    std::size_t next = 0;  // the command to start next
    std::optional<Gesture> gesture;
    // An `arrows` line: one press every other frame on the axis farther from the target; each
    // press's movement is that axis's step, and the line ends within half a step of it.
    struct Arrows {
        const ScriptCommand* cmd = nullptr;
        int presses = 0;
        int axis = -1;      // of the last press: 0 x, 1 y
        engine::Vec2 from;  // where the object was before it
        float step[2] = {0.f, 0.f};
        bool pressed = false;
    };
    std::optional<Arrows> arrows;
    std::string heldKey;  // a `key NAME SECONDS` held until keyUntil (engine time)
    double keyUntil = 0.0;
    double waitUntil = -1.0;  // engine time at which the current wait ends
    bool finished = false;
    std::string failure;
    std::size_t checksPassed = 0;
    // Recorder entries already looked at by `expect sound` / `expect host`: the first check
    // looks back to the start of the recording.
    std::size_t soundCursor = 0;
    std::size_t hostCursor = 0;
};

}  // namespace spotfive
