// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace spotfive {

// The one component of the start-up scene, the first scene the game opens. When first active
// it loads the game's scene, "main", in the background with the engine's default settings: main
// replaces the start-up scene as soon as it has loaded. Nothing is shown or logged meanwhile;
// the start-up scene itself shows what the player sees.
//
// AsynchronousLoad is a routine that loads a scene with its activation held back and logs its
// progress each frame; the start-up step does not use it.
class LoadAsync : public engine::Component {
    SPOT_COMPONENT(LoadAsync)
public:
    static constexpr const char* kMainScene = "main";

    // A new routine for `scene`, not started (StartRoutine steps it once per frame). Its first
    // step does nothing; the second starts the load with activation held back; from there each
    // step logs "Loading progress: " and the progress in percent, allows the activation once
    // the load holds at its loaded mark (the line then reads 100%), and the routine ends at
    // the first step that finds the load done.
    engine::Routine AsynchronousLoad(std::string scene);

    // "Loading progress: 45.5%": `percent` in the shortest text that reads back as that float.
    static std::string ProgressLine(float percent);

protected:
    void Start() override;
};

}  // namespace spotfive
