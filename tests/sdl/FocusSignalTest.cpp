// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlInput.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Losing the focus or being minimised reaches the game in that frame, and only in that frame;
// other window events do not count.
TEST(SdlInput, ReportsFocusLostAndMinimisedForOneFrame) {
    UseHeadlessSdl();
    Engine engine;
    SdlInput input(nullptr, engine.screen);
    engine.inputSource = &input;

    const SDL_WindowEventID lost[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED};
    for (SDL_WindowEventID id : lost) {
        SDL_Event e = WindowEvent(id);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        engine.Step(1.f / 60);
        EXPECT_TRUE(engine.input.FocusLost()) << int(id);
        engine.Step(1.f / 60);
        EXPECT_FALSE(engine.input.FocusLost()) << "the next frame";
    }
    SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    engine.Step(1.f / 60);
    EXPECT_FALSE(engine.input.FocusLost());
    engine.inputSource = nullptr;
}

}  // namespace
