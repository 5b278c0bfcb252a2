// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// A corner no display shows (a monitor unplugged since): the window is centred instead. The
// window counts as shown when a strip along its top, where the title bar is, lies on a display.
bool OnSomeDisplay(int x, int y, int width) {
    const SDL_Rect strip{x, y, std::max(1, width), 32};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_IntersectRect(&strip, &bounds, &overlap) && overlap.w >= std::min(64, strip.w))
            return true;
    }
    return false;
}

// The corner of the window's frame, title bar included: where SDL_CreateWindow puts it under
// an X11 window manager, so a window reopened there does not creep down by its title bar on
// every run. Without decorations (or a driver that does not know them) the window's own corner.
void FrameCorner(SDL_Window* window, int& x, int& y) {
    SDL_GetWindowPosition(window, &x, &y);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
}

}  // namespace

bool SdlWindow::TogglesFullScreen(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) return true;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

bool SdlWindow::UseSoftwareRenderer(const std::filesystem::path& devices, const char* videoDriver,
                                    const char* renderDriver, const char* framebufferAcceleration) {
    const std::string video = videoDriver ? videoDriver : "";
    if (video != "x11" && video != "wayland") return false;
    if ((renderDriver && *renderDriver) || (framebufferAcceleration && *framebufferAcceleration))
        return false;
    std::error_code ec;
    if (std::filesystem::exists(devices / "nvidiactl", ec)) return false;
    for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

void SdlWindow::DefaultSize(int usableWidth, int usableHeight, int& width, int& height) {
    const double uw = std::max(usableWidth, 320), uh = std::max(usableHeight, 320);
    const bool landscape = uw >= uh;
    const double aspect = landscape ? 16.0 / 9.0 : 9.0 / 16.0;
    double h = uh * (landscape ? 0.8 : 0.9);
    double w = h * aspect;
    const double widest = uw * (landscape ? 0.85 : 0.9);
    if (w > widest) {
        w = widest;
        h = w / aspect;
    }
    width = std::max(180, static_cast<int>(std::lround(w)));
    height = std::max(180, static_cast<int>(std::lround(h)));
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // Read by SDL's X11 and Wayland drivers when video starts; the player's own values win.
    if (!options.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the game decides (sleepTimeout)
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches stay touches, not a mouse
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->videoInit = true;
    w->aspect = options.aspect;
    // Without a display SDL quietly falls back to a driver that shows nothing: a window
    // there is no window, unless it was asked for by name (tests, CI).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
        error = "no display to open a window on (SDL found only its \"" + driver + "\" driver)";
        return nullptr;
    }

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        DefaultSize(usable.w, usable.h, width, height);
    } else if (options.remembered) {
        // A size remembered from a larger display than any there is now.
        int widest = 0, tallest = 0;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(i, &usable) != 0 &&
                SDL_GetDisplayBounds(i, &usable) != 0)
                continue;
            widest = std::max(widest, usable.w);
            tallest = std::max(tallest, usable.h);
        }
        if (widest > 0 && tallest > 0) {
            width = std::min(width, widest);
            height = std::min(height, tallest);
        }
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.x && options.y && OnSomeDisplay(*options.x, *options.y, width)) {
        x = *options.x;
        y = *options.y;
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.maximized) windowFlags |= SDL_WINDOW_MAXIMIZED;
    if (options.fullScreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, windowFlags);
    if (!w->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (UseSoftwareRenderer("/dev", SDL_GetCurrentVideoDriver(),
                            SDL_GetHint(SDL_HINT_RENDER_DRIVER),
                            SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))) {
        // Without this SDL would still load OpenGL, to present the software frames through it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer = SDL_CreateRenderer(w->window, -1, flags);
    }
    if (!w->renderer)  // no GPU: the software renderer still shows the game
        w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer, &info);
    w->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // What the window returns to from full screen or maximized, until it has been seen so.
    w->windowed = {x, y, width, height, false, false};
    if (x == SDL_WINDOWPOS_CENTERED)
        SDL_GetWindowPosition(w->window, &w->windowed.x, &w->windowed.y);
    w->Refresh();
    return w;
}

std::unique_ptr<SdlWindow> SdlWindow::OpenOffscreen(int width, int height, std::string& error,
                                                    int roomWidth, int roomHeight) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    width = std::max(1, width);
    height = std::max(1, height);
    // The format SDL's software blitters are quickest into (SdlRenderer uploads in it too).
    w->surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, roomWidth), std::max(height, roomHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!w->surface) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer = SDL_CreateSoftwareRenderer(w->surface);
    if (!w->renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    w->aspect = 0.f;
    w->mapping = ScreenMapping::Fit(width, height, width, height, 0.f);
    return w;
}

bool SdlWindow::ResizeOffscreen(int width, int height) {
    if (!surface || width < 1 || height < 1 || width > surface->w || height > surface->h)
        return false;
    mapping = ScreenMapping::Fit(width, height, width, height, 0.f);
    return true;
}

SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::RefreshRate() const {
    if (!window) return 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

void SdlWindow::Refresh() {
    if (!window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        windowed.width = ww;
        windowed.height = wh;
        FrameCorner(window, windowed.x, windowed.y);
    }
    if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    mapping = ScreenMapping::Fit(ww, wh, dw, dh, aspect);
}

float SdlWindow::Dpi() const {
    float ddpi = 0.f;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.f)
        return 96.f;
    // Drawable pixels per point (high-DPI) make the same inch hold more pixels.
    const float scale = static_cast<float>(mapping.drawableWidth) / mapping.windowWidth;
    return std::clamp(ddpi * (scale > 1.f && ddpi < 150.f ? scale : 1.f), 48.f, 960.f);
}

void SdlWindow::FillScreen(Screen& screen) const {
    screen.width = mapping.viewWidth;
    screen.height = mapping.viewHeight;
    screen.dpi = Dpi();
    screen.fullScreen = false;
}

bool SdlWindow::FullScreen() const {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    if (!window || on == FullScreen()) return;
    if (on) Refresh();  // the place to come back to
    // The desktop's resolution, not a mode change: quick, and the other screens stay as they are.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!on && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) &&
        (w != windowed.width || h != windowed.height)) {
        // Not every video driver gives the window its size back; the place is the window
        // manager's to restore.
        SDL_SetWindowSize(window, windowed.width, windowed.height);
    }
    Refresh();
}

WindowPlacement SdlWindow::Placement() const {
    if (!window) return {};
    WindowPlacement place = windowed;
    const Uint32 flags = SDL_GetWindowFlags(window);
    place.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    place.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        SDL_GetWindowSize(window, &place.width, &place.height);
        FrameCorner(window, place.x, place.y);
    }
    return place;
}

bool SdlWindow::SetIcon(int width, int height, const std::uint8_t* rgba) {
    if (!window || !rgba || width <= 0 || height <= 0) return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace engine
