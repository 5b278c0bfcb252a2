// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the desktop: full screen by F11 or Alt+Enter, and a placement that opens the
// next run where this one closed. SDL's dummy driver has windows and one display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// Checks which key presses switch the window to full screen and how its place and size survive
// that switch and the next start. Options go into SdlWindow::Open, and Placement gives back what
// would be kept for another run; tests that need a window skip when Open returns none. The last
// test pushes keys through SDL's queue and Engine::Step to see that the window and the game do not
// both act on one press. The events carry modifier, press state and repeat flag because the toggle
// depends on more than the key.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool down = true, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlWindow, F11AndAltEnterToggleFullScreen) {
    struct Case {
        SDL_Event event;
        bool toggles;
    };
    // F11 toggles with or without Shift, while Enter needs Alt, on either side and on either Enter
    // key. The negative rows mostly change one thing from a row that toggles, so a failure points
    // at the condition that broke.
    const Case cases[] = {
        {Key(SDLK_F11), true},
        {Key(SDLK_F11, KMOD_LSHIFT), true},
        {Key(SDLK_RETURN, KMOD_LALT), true},
        {Key(SDLK_RETURN, KMOD_RALT), true},
        {Key(SDLK_KP_ENTER, KMOD_LALT), true},
        {Key(SDLK_F11, KMOD_NONE, false), false},       // the release
        {Key(SDLK_F11, KMOD_NONE, true, true), false},  // held down: once only
        {Key(SDLK_RETURN, KMOD_LALT, true, true), false},
        {Key(SDLK_RETURN), false},
        {Key(SDLK_RETURN, KMOD_LCTRL), false},
        {Key(SDLK_F10), false},
        {Key(SDLK_a, KMOD_LALT), false},
    };
    // The check is static and looks only at the event, so this test needs no window.
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::TogglesFullScreen(c.event), c.toggles)
            << SDL_GetKeyName(c.event.key.keysym.sym) << " mod " << c.event.key.keysym.mod
            << (c.event.type == SDL_KEYUP ? " up" : "") << (c.event.key.repeat ? " repeat" : "");
}

TEST(SdlWindow, OpensWhereItWasAndComesBackFromFullScreenThere) {
    UseHeadlessSdl();
    std::string error;
    WindowOptions options;
    options.x = 30;
    options.y = 40;
    options.width = 300;
    options.height = 500;
    // Open returns null on failure and puts the reason into error, which becomes the skip message.
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    WindowPlacement place = window->Placement();
    EXPECT_EQ(place.x, 30);
    EXPECT_EQ(place.y, 40);
    EXPECT_EQ(place.width, 300);
    EXPECT_EQ(place.height, 500);
    EXPECT_FALSE(place.fullScreen);

    // In full screen the window covers the display, yet Placement has to go on giving 300 x 500;
    // storing the display's size would leave nothing to come back to.
    window->ToggleFullScreen();
    EXPECT_TRUE(window->FullScreen());
    place = window->Placement();
    EXPECT_TRUE(place.fullScreen);
    EXPECT_EQ(place.width, 300) << "the size to come back to, not the display's";
    EXPECT_EQ(place.height, 500);

    window->ToggleFullScreen();
    EXPECT_FALSE(window->FullScreen());
    // Asks SDL for the size and not Placement, which could give the remembered numbers even if the
    // window itself had not shrunk back.
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
}

TEST(SdlWindow, APlaceNoDisplayShowsIsCentredAndASizeTooLargeShrinks) {
    UseHeadlessSdl();
    std::string error;
    WindowOptions options;
    options.x = -20000;  // a monitor unplugged since
    options.y = 40;
    options.width = 50000;
    options.height = 300;
    // Marks the place as one kept from an earlier run, which may no longer fit the displays there
    // are now.
    options.remembered = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    SDL_Rect display{};
    // The limits come from the display SDL reports, so no size of the dummy display is written
    // into the test.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    const WindowPlacement place = window->Placement();
    EXPECT_LE(place.width, display.w);
    // The width is cut to fit, but 300 fits already and must stay as it was.
    EXPECT_EQ(place.height, 300);
    // Checks that the left edge lies on the display, not the exact centre.
    EXPECT_GE(place.x, display.x);
    EXPECT_LT(place.x, display.x + display.w);
}

TEST(SdlWindow, OpensInFullScreenWhenItClosedSo) {
    UseHeadlessSdl();
    std::string error;
    WindowOptions options;
    options.width = 300;
    options.height = 500;
    // The size is given along with full screen, because it is what the window returns to when full
    // screen ends.
    options.fullScreen = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    EXPECT_TRUE(window->FullScreen());
    EXPECT_TRUE(window->Placement().fullScreen);
    EXPECT_EQ(window->Placement().width, 300);
    // 4 x 4 pixels of four bytes each make 64 bytes; the first is 255 and the rest are zero.
    const std::uint8_t rgba[4 * 4 * 4] = {255};
    EXPECT_TRUE(window->SetIcon(4, 4, rgba));
    // A width of zero is refused with false.
    EXPECT_FALSE(window->SetIcon(0, 4, rgba));
}

// Through SDL's queue: the keys switch the window and never reach the game.
TEST(SdlInput, TheFullScreenKeysAreTheWindowsNotTheGames) {
    UseHeadlessSdl();
    Engine engine;
    std::string error;
    WindowOptions options;
    options.width = 300;
    options.height = 500;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    // The input is given the window here, so a full-screen key it polls can act on the window.
    SdlInput input(window.get(), engine.screen);
    engine.inputSource = &input;

    // Step polls SDL's queue, so one push and one step make one key press. The window must have
    // switched by the end of that step, with the key missing from the game's list.
    SDL_Event f11 = Key(SDLK_F11);
    SDL_PushEvent(&f11);
    engine.Step(1.f / 60);
    EXPECT_TRUE(window->FullScreen());
    EXPECT_TRUE(engine.input.KeysDown().empty());
    // The second toggle leads back to a window. Enter's name for the game is "return", so that
    // name must not show up.
    SDL_Event altEnter = Key(SDLK_RETURN, KMOD_LALT);
    SDL_PushEvent(&altEnter);
    engine.Step(1.f / 60);
    EXPECT_FALSE(window->FullScreen());
    EXPECT_FALSE(engine.input.GetKeyDown("return"));
    // The same key without Alt takes the other path: the window stays as it is and the game gets
    // the key.
    SDL_Event enter = Key(SDLK_RETURN);
    SDL_PushEvent(&enter);
    engine.Step(1.f / 60);
    EXPECT_FALSE(window->FullScreen());
    EXPECT_TRUE(engine.input.GetKeyDown("return")) << "Enter alone is the game's";
    // input is destroyed before engine, being declared later, so the pointer is taken back first.
    engine.inputSource = nullptr;
}

}  // namespace
