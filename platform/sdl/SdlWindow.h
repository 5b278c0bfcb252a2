// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/ScreenMapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

struct Screen;

struct WindowOptions {
    std::string title = "Spot Five";
    // The desktop's name for the program (the X11 window class, the Wayland app id): the name
    // of its desktop entry, so that the shell pairs the window with the menu's entry and icon.
    std::string appId = "example.spotfive.SpotFive";
    // Window size in points; 0 x 0: DefaultSize for the display it opens on.
    int width = 0;
    int height = 0;
    // Top-left corner of the frame on the desktop, in points (as WindowPlacement gives it);
    // none, or a place no display shows: centred.
    std::optional<int> x;
    std::optional<int> y;
    // The size comes from an earlier run: larger than every display there is now, it shrinks.
    bool remembered = false;
    bool maximized = false;
    bool fullScreen = false;  // the desktop's full screen, at the display's own mode
    // Width / height of the game's screen; other window shapes are letterboxed. 0 fills: the
    // game lays itself out for the window's shape.
    float aspect = 0.f;
    bool vsync = true;
};

// Where the window stands: its size, and the corner of its frame (title bar included), when it
// is neither full screen nor maximized (what it returns to); and whether it is either.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool fullScreen = false;
};

// Where frames go: a resizable high-DPI window with an accelerated (or software) renderer, or
// an offscreen software surface that needs no display at all (headless runs, screenshots).
class SdlWindow {
public:
    // F11, or Alt+Enter, pressed (not a key's repeat).
    static bool TogglesFullScreen(const SDL_Event& event);

    // Null, with `error` set, when no window can be opened (no display, no video driver).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    // The size of a first window on a display whose usable area is `usableWidth` x
    // `usableHeight` points: on a landscape display a 16:9 window 80% as tall as the area (and
    // at most 85% as wide); on a portrait one a 9:16 window 90% as tall (at most 90% as wide).
    static void DefaultSize(int usableWidth, int usableHeight, int& width, int& height);
    // Whether a window draws with SDL's software renderer straight into the window's shared
    // memory rather than through OpenGL: when `devices` (/dev) shows no graphics device (no
    // DRM render node, no NVIDIA device), OpenGL could only be Mesa's software rasterizer, which
    // loads LLVM (some 80 MB resident, tens of milliseconds at start) to draw the same frames.
    // A render driver or framebuffer acceleration that the player names (SDL_RENDER_DRIVER,
    // SDL_FRAMEBUFFER_ACCELERATION; null when unset) leaves the choice to SDL. Only the X11
    // and Wayland video drivers (`videoDriver`) are judged by /dev: elsewhere (a browser's
    // canvas, whose WebGL /dev knows nothing of) SDL chooses.
    static bool UseSoftwareRenderer(const std::filesystem::path& devices, const char* videoDriver,
                                    const char* renderDriver, const char* framebufferAcceleration);
    // The renderer draws in software (chosen so, or no other could be made).
    bool SoftwareRenderer() const { return software; }
    // Never needs a display: SDL's software renderer drawing into a surface in memory.
    // The surface holds `roomWidth` x `roomHeight` when larger, so that the screen can be resized
    // up to that later (ResizeOffscreen).
    static std::unique_ptr<SdlWindow> OpenOffscreen(int width, int height, std::string& error,
                                                    int roomWidth = 0, int roomHeight = 0);
    // Offscreen: the game's screen becomes the top-left `width` x `height` of the surface; false
    // when the surface is smaller (or there is none).
    bool ResizeOffscreen(int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Window* Window() const { return window; }
    bool Offscreen() const { return window == nullptr; }
    bool VsyncActive() const { return vsync; }
    // Display refresh rate in Hz (60 when unknown or offscreen).
    int RefreshRate() const;

    // Recomputes the drawable size and letterbox after a resize or a move (SdlInput calls it),
    // and notes the windowed placement.
    void Refresh();
    // The desktop's full screen on and off; the window comes back where it was.
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!FullScreen()); }
    bool FullScreen() const;
    // To be remembered for the next run. Offscreen: all zero.
    WindowPlacement Placement() const;
    // The window's icon, from `width` x `height` straight RGBA pixels; false when SDL refuses.
    bool SetIcon(int width, int height, const std::uint8_t* rgba);
    const ScreenMapping& Mapping() const { return mapping; }
    // The game's screen: size of the letterboxed rectangle in drawable pixels, and the
    // display's dots per inch. The game's own full-screen flag stays off: full screen is the
    // player's choice on the desktop (F11), not the game's.
    void FillScreen(Screen& screen) const;
    float Dpi() const;

private:
    SdlWindow() = default;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    ScreenMapping mapping;
    WindowPlacement windowed;  // the last size and corner neither full screen nor maximized
    float aspect = 0.f;
    bool vsync = false;
    bool software = false;
    bool videoInit = false;
};

}  // namespace engine
