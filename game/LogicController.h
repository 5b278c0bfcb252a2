#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace spotfive {

// The screen state of the game; each state has one view of its own (UiController::GetViewByState).
enum class States : std::int32_t {
    Splash = 0,
    Main = 1,
    Settings = 2,
    Help = 3,
    Levels = 4,
    Loading = 5,
    Game = 6,
    Pause = 7,
    Win = 8,
    Lose = 9
};

// The game controller: screen flow, the rules of a game and its results. It sits on the main
// scene object with its companions (presentation, data store, audio, promotion, ads).
//
// This first cut carries the input lock and the tuning values that its companions read on
// creation; the screen flow and the rules build on it.
class LogicController : public engine::Component {
    SPOT_COMPONENT(LogicController)
public:
    // Stock of hints given on the very first run.
    int installHints = 9;
    // Background colour id chosen on the very first run.
    int defaultColor = 0;

    // The input lock: while false, every control handler does nothing.
    bool GetTakeInput() const { return takeInput; }
    void TakeInput(bool value) { takeInput = value; }

private:
    bool takeInput = true;
};

}  // namespace spotfive
