// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/WheelRouter.h"
#include "platform/sdl/ScreenMapping.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse, keyboard and touch events into the fingers and keys of one frame, as a
// touch screen reports them: every finger down gives one record per frame (Began, then Moved
// or Stationary, then Ended or Canceled), with its movement since the last frame.
//
//  - The left mouse button is a finger (id 0 when no other finger is down).
//  - Ctrl while that button is held adds a second finger mirrored about the screen's centre,
//    so dragging away from the centre spreads the two fingers and towards it pinches.
//  - The wheel pinches at the pointer: a first finger there (or the held button's finger) and
//    a second one beside it, towards the screen's middle, whose distance grows with each notch
//    away from the player and shrinks with each notch towards. Both lift once the wheel has
//    rested for `wheelIdleSeconds`. Asked at the start of each wheel gesture, a router may
//    send it to scrolling instead, or to nothing.
//  - Fingers that only the emulation puts down (the mirrored and the wheel's) lift as
//    Canceled rather than Ended: a pinch is never a click on what lies under them.
//  - Real touches are real fingers, numbered with the lowest free ids.
//  - Keys reach the game by name (SdlKeyName) when they go down, and as held every frame until
//    they come up; Escape is the device back key. A game controller's buttons are the keys
//    they stand for (SdlPadButtonName), its left stick the arrows.
//
// A finger changes phase at most once per frame: an event that would change it again (a click
// shorter than a frame) is refused, and the caller feeds it again in the next frame.
class TouchEmulator {
public:
    struct Options {
        float wheelStartSpread = 0.5f;  // first distance of the wheel's fingers, of screen width
        float wheelStep = 0.025f;       // distance change per notch, of screen height
        double wheelIdleSeconds = 0.35;
        float minSpread = 8.f;  // pixels
    };

    TouchEmulator() : TouchEmulator(Options{}) {}
    explicit TouchEmulator(Options options) : options(options) {}

    void SetMapping(const ScreenMapping& value) { mapping = value; }
    const ScreenMapping& Mapping() const { return mapping; }
    // Asked with the screen point at each notch that does not go on a pinch already begun:
    // pinch, scroll or nothing (SdlPlatform asks the engine's hit test, see WheelRouter).
    // Unset, the wheel always pinches.
    void SetWheelRouter(std::function<WheelRoute(Vec2)> router) { wheelRouter = std::move(router); }

    // `now` in seconds, from any steady clock.
    void BeginFrame(double now);
    // False: feed the same event again next frame (it waits for a finger's phase change).
    bool Feed(const SDL_Event& event, Input& input);
    // Reports the fingers of this frame to `input`.
    void EndFrame(Input& input);
    // Focus lost: every finger is cancelled.
    void CancelAll();

    int FingersDown() const;

private:
    enum class Change { None, Began, Ended, Canceled };
    struct Finger {
        Vec2 position;
        Vec2 reported;  // position at the last frame
        Change change = Change::None;
    };

    int Allocate() const;
    bool Free(int id) const;  // no finger, or one that can change this frame
    void Begin(int id, Vec2 at);
    void Move(int id, Vec2 to);
    void End(int id);
    // Virtual fingers lift as cancelled, so the user interface never takes them for a click.
    void Lift(int id);
    Vec2 Mirror(Vec2 p) const;
    Vec2 WheelPosition() const;
    bool OnWheel(float notches, float horizontal, Input& input);
    void ResetGestures();
    void Hold(const std::string& name, bool down);

    Options options;
    ScreenMapping mapping;
    std::function<WheelRoute(Vec2)> wheelRouter;
    std::map<int, Finger> fingers;
    std::map<std::pair<std::int64_t, std::int64_t>, int> touchIds;
    double now = 0.0;
    Vec2 pointer;
    bool mouseDown = false;
    bool ctrlDown = false;
    int mouseFinger = -1;
    int ctrlFinger = -1;
    int wheelFinger = -1;
    int wheelFirst = -1;  // the wheel's own first finger, when no button is held
    Vec2 wheelDirection{1, 0};
    float wheelSpread = 0.f;
    double lastWheel = 0.0;
    std::vector<std::string> keysHeld;
};

}  // namespace engine
