// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class SdlInput;
class SdlWindow;

// The page's input: SDL's events from the canvas (touches, the mouse, keys, the page's size),
// the page hidden (another tab, the home screen) as the application losing the player's
// attention, so that a game in progress goes to pause as on a phone, and the browser's back
// button as the device's back key.
class WebInput : public InputSource {
public:
    explicit WebInput(SdlInput& device) : device(device) {}
    void Poll(Input& input) override;
    double QuietSeconds(double worldTime) const override;
    // Takes what the page has for the game (it was hidden, its back was pressed) into the next
    // Poll; true when anything waits, SDL's events too: a resting page wakes for it.
    bool Collect();

private:
    SdlInput& device;
    bool hidden = false;
    int backs = 0;
};

// A QA script played through the page's real input path: each finger and key the script's
// player produces is sent to the page as a real event (by the test's driver through the
// DevTools protocol, or else as a DOM event on the canvas) and reaches the game through SDL
// like a player's. The player waits for what it sent to arrive, plus one whole frame of the
// game, before it goes on, so its checks see the game after the event, as on the desktop.
class WebTouchRelay : public InputSource {
public:
    WebTouchRelay(InputSource& device, InputSource& player, const SdlWindow& window)
        : device(device), player(player), window(window) {}
    void Poll(Input& input) override;
    // What it sent must be seen to arrive: a scripted page plays every frame.
    double QuietSeconds(double) const override { return 0.0; }

private:
    // The device's fingers and keys show what was sent.
    bool Arrived(const Input& input);
    void Send(const Input& produced);
    // Screen pixels (y up) to CSS pixels of the canvas (y down).
    Vec2 ToPage(Vec2 screen) const;
    std::string Points() const;

    InputSource& device;
    InputSource& player;
    const SdlWindow& window;
    std::map<int, Vec2> down;       // the player's fingers, as sent (screen pixels)
    std::vector<std::string> keys;  // sent, not yet seen
    int settled = 2;                // frames in a row that showed everything sent
};

}  // namespace engine
