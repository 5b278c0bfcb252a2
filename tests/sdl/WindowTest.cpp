// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Engine.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// SDL's dummy video driver has windows (drawn by the software renderer) but no display.
TEST(SdlWindow, OpensPortraitLetterboxesOnResizeAndUpdatesTheScreen) {
    UseHeadlessSdl();
    Engine engine;
    std::string error;
    WindowOptions options;
    options.width = 450;
    options.height = 800;
    options.aspect = 9.f / 16.f;  // a window that keeps one shape (the game fills by default)
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    // Building the input already fills in the engine's screen, so the size can be checked before
    // any step has run.
    SdlInput input(window.get(), engine.screen);
    EXPECT_EQ(engine.screen.width, 450);
    EXPECT_EQ(engine.screen.height, 800);
    EXPECT_GT(engine.screen.dpi, 0.f);

    // The resize reaches the screen when Step polls the input. The view stays 800 * 9/16 = 450
    // wide, with bars of (1000 - 450) / 2 = 275 on each side.
    SDL_SetWindowSize(window->Window(), 1000, 800);
    engine.inputSource = &input;
    engine.Step(1.f / 60);
    EXPECT_EQ(engine.screen.width, 450) << "the game's screen stays 9:16";
    EXPECT_EQ(engine.screen.height, 800);
    EXPECT_EQ(window->Mapping().viewX, 275);

    // The renderer is handed the window, fonts and log, so it is declared after them and destroyed
    // first.
    FontLibrary fonts(engine.log);
    SdlRenderer renderer(*window, fonts, engine.log);
    DrawList list;
    // Nothing but a red background is drawn, so the first byte read back, the red of the first
    // pixel, must be 255.
    list.background = Color(1, 0, 0, 1);
    renderer.Draw(list);
    renderer.Present();
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    // The width read back is the 450 of the game's view and not the window's 1000, so the bars are
    // not part of the picture.
    ASSERT_TRUE(renderer.ReadPixels(w, h, px)) << "the frame can be read after presenting";
    EXPECT_EQ(w, 450);
    EXPECT_EQ(px[0], 255);
    engine.inputSource = nullptr;
}

TEST(SdlWindow, DefaultSizeSuitsTheShapeOfTheDisplay) {
    // On a landscape display the smaller of two limits wins. For 1920 x 1040, 80% of the height is
    // 832 and 832 * 16/9 = 1479. For 1280 x 800 the height would allow 640 and so a width of 1137,
    // but 85% of the width is 1088, giving 1088 * 9/16 = 612. In portrait, 1920 * 0.9 = 1728 and
    // 1728 * 9/16 = 972.
    struct Case {
        int usableW, usableH, w, h;
    } cases[] = {
        {1920, 1040, 1479, 832},  // landscape: 16:9, 80% of the height
        {1280, 800, 1088, 612},   // 85% of the width decides
        {2560, 1080, 1536, 864},  // an ultra-wide display: its height decides
        {1280, 1024, 1088, 612},  // nearly square: 85% of the width decides
        {1080, 1920, 972, 1728},  // portrait: 9:16, 90% of the height
        {800, 1280, 648, 1152},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        SdlWindow::DefaultSize(c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
    // The second half opens a window with default options and expects the size that DefaultSize
    // works out for the display at hand, which ties the table above to what Open does.
    UseHeadlessSdl();
    std::string error;
    auto window = SdlWindow::Open({}, error);
    if (!window) GTEST_SKIP() << error;
    SDL_Rect usable{};
    // The usable bounds leave out space the desktop keeps for itself, such as a task bar.
    SDL_GetDisplayUsableBounds(0, &usable);
    int w = 0, h = 0, wantW = 0, wantH = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    SdlWindow::DefaultSize(usable.w, usable.h, wantW, wantH);
    EXPECT_EQ(w, wantW);
    EXPECT_EQ(h, wantH);
    // The game fills the window: no letterbox.
    EXPECT_EQ(window->Mapping().viewWidth, window->Mapping().drawableWidth);
    EXPECT_EQ(window->Mapping().viewHeight, window->Mapping().drawableHeight);
}

TEST(SdlWindow, WithoutADisplayOpeningAWindowFailsAndSaysSo) {
    // With a real display the window would open and there would be no failure to check.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is there";
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copies the text because unsetenv may make the pointer from getenv invalid.
    const std::string keep = saved ? saved : "";
    // A driver named here, such as SDL's dummy, could open a window without a display, so the
    // variable has to go for this test.
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    auto window = SdlWindow::Open({}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    // Puts the variable back for the tests that follow, and leaves it unset if it was unset
    // before.
    if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    std::string offscreenError;
    EXPECT_TRUE(SdlWindow::OpenOffscreen(90, 160, offscreenError)) << "offscreen needs no display";
}

// OpenGL is left out only where it could not be a graphics card's, and never against the
// player's own choice.
TEST(SdlWindow, DrawsInSoftwareOnlyWithoutAGraphicsDevice) {
    namespace fs = std::filesystem;
    // The random suffix keeps two runs at the same time from sharing, and deleting, one directory.
    const fs::path root =
        fs::temp_directory_path() / ("spotfive-devices-" + std::to_string(std::random_device{}()));
    struct Case {
        const char* what;
        std::vector<std::string> files;  // under the fake /dev
        // A null pointer stands for a hint that is not set; the last row shows that an empty text
        // counts the same.
        const char* renderDriver;
        const char* framebuffer;
        bool software;
    } cases[] = {
        {"no device at all", {}, nullptr, nullptr, true},
        {"a display without a render node (simpledrm)", {"dri/card0"}, nullptr, nullptr, true},
        {"other devices", {"null", "snd/pcmC0D0p"}, nullptr, nullptr, true},
        {"a DRM render node", {"dri/card0", "dri/renderD128"}, nullptr, nullptr, false},
        {"NVIDIA's driver", {"nvidiactl", "nvidia0"}, nullptr, nullptr, false},
        {"the player names a render driver", {}, "opengl", nullptr, false},
        {"the player names framebuffer acceleration", {}, nullptr, "1", false},
        {"empty hints count as unset", {}, "", "", true},
    };
    for (const Case& c : cases) {
        // Starts from an empty directory in each case, so that a device file from one row cannot
        // decide the next.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& f : c.files) {
            // Names such as "dri/card0" need their folder before the file can be created.
            fs::create_directories((root / f).parent_path());
            // Plain files stand in for devices, so the choice has to rest on which names exist and
            // not on opening real hardware.
            std::ofstream(root / f).put('x');
        }
        for (const char* video : {"x11", "wayland"})
            EXPECT_EQ(SdlWindow::UseSoftwareRenderer(root, video, c.renderDriver, c.framebuffer),
                      c.software)
                << c.what << " under " << video;
        // Other video drivers (a browser's canvas, whose WebGL /dev knows nothing of) choose
        // for themselves.
        for (const char* video : {"emscripten", "offscreen", "", static_cast<const char*>(nullptr)})
            EXPECT_FALSE(SdlWindow::UseSoftwareRenderer(root, video, c.renderDriver, c.framebuffer))
                << c.what << " under " << (video ? video : "no driver");
    }
    // Besides tidying up, this sets the scene for the last check: the directory itself is missing,
    // which must count as no device and not raise an error.
    fs::remove_all(root);
    EXPECT_TRUE(SdlWindow::UseSoftwareRenderer(root, "x11", nullptr, nullptr)) << "no /dev at all";
}

TEST(SdlDevice, KeepsTheScreenAwakeStaysWindowedAndTracesVibration) {
    UseHeadlessSdl();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the device and the engine before the video subsystem is shut
        // down below.
        Engine engine;
        SdlDevice device(engine);
        EXPECT_FALSE(engine.version.empty());
        // -1 asks for the screen to stay on, and Apply turns that into switching SDL's screen
        // saver off. Setting the field does nothing by itself until Apply runs.
        engine.screen.sleepTimeout = -1;
        // A game's wish for full screen is not followed here: Apply sets the field back to false.
        engine.screen.fullScreen = true;
        device.Apply();
        EXPECT_TRUE(device.ScreenKeptAwake());
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
        EXPECT_FALSE(engine.screen.fullScreen);
        // -2 gives the screen back to the system's own setting, so the screen saver must be
        // allowed again after having been switched off.
        engine.screen.sleepTimeout = -2;
        device.Apply();
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        // The effect is checked through the log: the newest entry in the "device" trace has to be
        // "vibrate".
        device.Vibrate();
        EXPECT_EQ(engine.log.TraceOf("device").back(), "vibrate");
        EXPECT_GE(device.TimeSinceStart(), 0.0);
    }
    // Balances the SDL_InitSubSystem above, since SDL counts the starts of a subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
