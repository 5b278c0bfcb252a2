// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {

// Drains SDL's queue into the frame's input. Poll handles quitting, game pads, full-screen keys
// and window changes itself and puts the other events in `events`, which the emulator then takes
// from the front between BeginFrame and EndFrame. What it refuses stays there for the next Poll,
// and QuietSeconds and HasEvents report it meanwhile. `pads` holds the open controllers, which are
// closed on removal or in the destructor.
struct SdlInput::Pending {
    std::deque<SDL_Event> events;
    std::vector<SDL_GameController*> pads;
};

SdlInput::SdlInput(SdlWindow* window, Screen& screen)
    : window(window), screen(screen), pending(std::make_unique<Pending>()) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (window) {
        // Game pads play like the keyboard; the ones plugged in now come as "added" events.
        pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        // Refresh comes first, so that the screen and the emulator's mapping are taken from the
        // window's current state.
        window->Refresh();
        window->FillScreen(screen);
        emulator.SetMapping(window->Mapping());
    } else {
        emulator.SetMapping(
            ScreenMapping::Fit(screen.width, screen.height, screen.width, screen.height, 0.f));
    }
}

void SdlInput::RouteWheelThrough(Engine& engine) {
    Engine* world = &engine;
    emulator.SetWheelRouter([world](Vec2 at) {
        // Looked up at each call, so a router added to the engine later is found too. The engine
        // is held by pointer and must outlive the routing.
        WheelRouter* router = world->GetSystem<WheelRouter>();
        return router ? router->RouteWheel(*world, at) : WheelRoute::Pinch;
    });
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still up.
    for (SDL_GameController* pad : pending->pads) SDL_GameControllerClose(pad);
    if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

double SdlInput::QuietSeconds(double) const {
    return pending->events.empty() ? std::numeric_limits<double>::infinity() : 0.0;
}

bool SdlInput::HasEvents() const {
    return !pending->events.empty() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlInput::Poll(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit = true;
            continue;
        }
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // `which` is a device index in an added event but an instance id in a removed one,
            // hence the different lookup below.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pending->pads.push_back(pad);
            continue;
        }
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (pad) {
                // Taken off the list before closing, or the destructor would close it a second
                // time.
                std::erase(pending->pads, pad);
                SDL_GameControllerClose(pad);
            }
            continue;
        }
        // Reported in this very frame, ahead of any queued clicks, so that nothing of the
        // game runs on while the player is away. The emulator still sees the event.
        if ((e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                           e.window.event == SDL_WINDOWEVENT_MINIMIZED)) ||
            e.type == SDL_APP_WILLENTERBACKGROUND)
            input.LoseFocus();
        // Only notes the repaint: the event goes on to the checks below, so a size change also
        // refreshes the mapping.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_RESTORED ||
             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            repaint = true;
        // The desktop's full-screen keys are the window's, never the game's.
        if (window && SdlWindow::TogglesFullScreen(e)) {
            window->ToggleFullScreen();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && window &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_MOVED ||
             e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            window->Refresh();
            window->FillScreen(screen);
            emulator.SetMapping(window->Mapping());
            continue;
        }
        pending->events.push_back(e);
    }
    emulator.BeginFrame(static_cast<double>(SDL_GetPerformanceCounter()) /
                        static_cast<double>(SDL_GetPerformanceFrequency()));
    // Stops at the first event the emulator refuses. With a press and its release in the queue, a
    // refused release stays at the front and holds back everything behind it, so nothing overtakes
    // it.
    while (!pending->events.empty() && emulator.Feed(pending->events.front(), input))
        pending->events.pop_front();
    emulator.EndFrame(input);
}

}  // namespace engine
