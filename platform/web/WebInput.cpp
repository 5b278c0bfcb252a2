// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/WebPage.h"

namespace engine {

namespace {
// How far a finger may land from where it was sent: the page rounds nothing, but SDL
// normalises by the canvas size.
constexpr float kArrivalPixels = 3.f;
}  // namespace

// Taking clears the page's side, so the results are added to what already waits, never put in its
// place. Two calls that each find one back press leave backs at 2 for the next Poll.
bool WebInput::Collect() {
    if (WebPage::TakeHidden()) hidden = true;
    backs += WebPage::TakeBack();
    return hidden || backs > 0 || device.HasEvents();
}

void WebInput::Poll(Input& input) {
    device.Poll(input);
    Collect();
    // The flag is cleared as it is used, so one hiding of the page gives one loss of focus,
    // however many times Collect ran before.
    if (hidden) {
        hidden = false;
        device.Emulator().CancelAll();
        input.LoseFocus();
    }
    // The browser's back is the device's back key: pause in a game, the quit question at the
    // main menu.
    for (; backs > 0; --backs) input.PressKey("escape");
}

double WebInput::QuietSeconds(double worldTime) const {
    return device.QuietSeconds(worldTime);
}

// The live touches must match the sent fingers in number and in place, within 3 pixels on each
// axis. Finger ids are not compared. A key is struck off once it has been seen going down, so
// several keys may arrive in different frames.
bool WebTouchRelay::Arrived(const Input& input) {
    int active = 0;
    for (const Touch& t : input.Touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++active;
    // The count catches a finger that should have lifted: with `down` empty the loop below would
    // find nothing amiss while a touch is still live.
    if (active != static_cast<int>(down.size())) return false;
    for (const auto& finger : down) {
        const Vec2 at = finger.second;  // named: clang 14 cannot capture a structured binding
        const bool found =
            std::any_of(input.Touches().begin(), input.Touches().end(), [&](const Touch& t) {
                return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
                       std::abs(t.position.x - at.x) <= kArrivalPixels &&
                       std::abs(t.position.y - at.y) <= kArrivalPixels;
            });
        if (!found) return false;
    }
    std::erase_if(keys, [&](const std::string& k) { return input.GetKeyDown(k); });
    return keys.empty();
}

// Undoes the letterbox, turns y over, then scales drawable pixels to window ones. With viewY 100,
// viewHeight 600 and a screen y of 200, py is 500; a window 400 high over a drawable 800 high
// makes that 250.
Vec2 WebTouchRelay::ToPage(Vec2 screen) const {
    const ScreenMapping& m = window.Mapping();
    const float px = screen.x + m.viewX;
    const float py = m.viewY + m.viewHeight - screen.y;
    return {px * m.windowWidth / m.drawableWidth, py * m.windowHeight / m.drawableHeight};
}

// Lists the fingers still down, in order of id, as a JSON array; with none it is "[]".
std::string WebTouchRelay::Points() const {
    std::ostringstream out;
    out << '[';
    bool first = true;
    for (const auto& [id, at] : down) {
        const Vec2 p = ToPage(at);
        out << (first ? "" : ",") << "{\"id\":" << id << ",\"x\":" << p.x << ",\"y\":" << p.y
            << '}';
        first = false;
    }
    out << ']';
    return out.str();
}

// `down` is brought up to date for the whole frame before anything is posted, so each message
// carries the same final list, and a touchEnd names the fingers that remain, not the one that
// lifted.
void WebTouchRelay::Send(const Input& produced) {
    bool began = false, moved = false, ended = false;
    for (const Touch& t : produced.Touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                down[t.fingerId] = t.position;
                began = true;
                break;
            case TouchPhase::Moved:
                // A move of a finger that never began is ignored, and one that changes nothing is
                // not posted.
                if (down.count(t.fingerId) && down[t.fingerId] != t.position) {
                    down[t.fingerId] = t.position;
                    moved = true;
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                down.erase(t.fingerId);
                ended = true;
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    if (began) WebPage::Post("touch", "{\"type\":\"touchStart\",\"points\":" + Points() + "}");
    if (moved) WebPage::Post("touch", "{\"type\":\"touchMove\",\"points\":" + Points() + "}");
    if (ended) WebPage::Post("touch", "{\"type\":\"touchEnd\",\"points\":" + Points() + "}");
    for (const std::string& k : produced.KeysDown()) {
        keys.push_back(k);
        WebPage::Post("key", "{\"key\":\"" + k + "\"}");
    }
    // Anything sent starts the wait again, so the player is held until the device shows it.
    if (began || moved || ended || !produced.KeysDown().empty()) settled = 0;
}

// The device is polled each frame, the player only once settled is 2. After a send in frame 10,
// arrival in frame 11 gives 1 and frame 12 gives 2, so the player goes on in frame 12. A frame
// that does not match puts the count back to 0.
void WebTouchRelay::Poll(Input& input) {
    device.Poll(input);
    settled = Arrived(input) ? std::min(settled + 1, 2) : 0;
    if (settled < 2) return;
    // The player writes into an Input of its own, so its touches and keys reach the game only by
    // way of the page.
    Input produced;
    produced.BeginFrame();
    player.Poll(produced);
    Send(produced);
}

}  // namespace engine
