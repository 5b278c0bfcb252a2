// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

// One finger as a touch screen reports it, in screen pixels (origin lower-left, y up).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame
    int tapCount = 1;
};

// What the player did this frame. Filled by the platform's input source at the start of the
// frame; read by everything else during it.
class Input {
public:
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch* FindTouch(int fingerId) const;
    // Keys pressed this frame: "escape" (the device back key), "a".."z", "0".."9", "space",
    // "return", "left", "right", "up", "down", ...
    bool GetKeyDown(std::string_view key) const;
    const std::vector<std::string>& KeysDown() const { return keysDown; }
    // Keys held down in this frame, those that went down in it included ("tab" held with Shift
    // is "shift+tab"; a game pad's buttons come as the keys they stand for).
    bool GetKey(std::string_view key) const;
    const std::vector<std::string>& KeysHeld() const { return keysHeld; }
    // Wheel movement this frame (y > 0: away from the player) and where the pointer is.
    Vec2 ScrollDelta() const { return scrollDelta; }
    Vec2 PointerPosition() const { return pointerPosition; }
    // The application lost the player's attention this frame: its window lost the focus or was
    // minimised (on a phone: it went to the background).
    bool FocusLost() const { return focusLost; }
    // Nothing at all this frame: no finger down, no key, no wheel, no loss of focus.
    bool Empty() const {
        return touches.empty() && keysDown.empty() && keysHeld.empty() && scrollDelta == Vec2{} &&
               !focusLost;
    }

    // Written by input sources.
    void BeginFrame();
    void SetTouches(std::vector<Touch> value) { touches = std::move(value); }
    void AddTouch(const Touch& touch) { touches.push_back(touch); }
    // A key that went down in this frame (it is held in it too).
    void PressKey(std::string key) {
        HoldKey(key);
        keysDown.push_back(std::move(key));
    }
    void HoldKey(std::string key);
    void AddScroll(Vec2 delta, Vec2 at) {
        scrollDelta += delta;
        pointerPosition = at;
    }
    void SetPointer(Vec2 at) { pointerPosition = at; }
    void LoseFocus() { focusLost = true; }

private:
    std::vector<Touch> touches;
    std::vector<std::string> keysDown;
    std::vector<std::string> keysHeld;
    Vec2 scrollDelta;
    Vec2 pointerPosition;
    bool focusLost = false;
};

// The platform side of input: fills `input` once per frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Input& input) = 0;
    // Seconds of world time from the end of the last frame step until this source may have
    // input again by itself (a script's next line, events it holds back for a later frame):
    // 0 when it has some for the next frame; infinity (the default) when only the device's
    // own events, which wake the platform, can bring some.
    virtual double QuietSeconds(double worldTime) const;
};

}  // namespace engine
