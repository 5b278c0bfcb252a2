#pragma once

#include <memory>
#include <string>

#include "platform/sdl/ScreenMapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Screen;

struct WindowOptions {
    std::string title = "Spot Five";
    // Window size in points; 0 x 0: portrait 9:16, as tall as 90% of the display's usable area.
    int width = 0;
    int height = 0;
    // Width / height of the game's screen; other window shapes are letterboxed. 0 fills.
    float aspect = 9.f / 16.f;
    bool vsync = true;
};

// Where frames go: a resizable high-DPI window with an accelerated (or software) renderer, or
// an offscreen software surface that needs no display at all (headless runs, screenshots).
class SdlWindow {
public:
    // Null, with `error` set, when no window can be opened (no display, no video driver).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    // Never needs a display: SDL's software renderer drawing into a surface in memory.
    static std::unique_ptr<SdlWindow> OpenOffscreen(int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Window* Window() const { return window; }
    bool Offscreen() const { return window == nullptr; }
    bool VsyncActive() const { return vsync; }
    // Display refresh rate in Hz (60 when unknown or offscreen).
    int RefreshRate() const;

    // Recomputes the drawable size and letterbox after a resize (SdlInput calls it).
    void Refresh();
    const ScreenMapping& Mapping() const { return mapping; }
    // The game's screen: size of the letterboxed rectangle in drawable pixels, and the
    // display's dots per inch. The desktop stays windowed.
    void FillScreen(Screen& screen) const;
    float Dpi() const;

private:
    SdlWindow() = default;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    ScreenMapping mapping;
    float aspect = 9.f / 16.f;
    bool vsync = false;
    bool videoInit = false;
};

}  // namespace engine
