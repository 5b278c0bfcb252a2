// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/TouchEmulator.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include <algorithm>

#include "platform/sdl/SdlKeys.h"

namespace engine {

// Collects SDL input into a table of fingers and a list of held key names, then reports both to
// `Input` once per frame. A frame runs as `BeginFrame`, `Feed` for the events, then `EndFrame`.
// Handlers mark a finger as begun, moved, ended or cancelled, and only `EndFrame` turns those
// marks into touch records, erases finished fingers and makes the rest changeable again. `Feed`
// therefore refuses an event that touches a finger whose mark is still unreported. The mouse, Ctrl
// and wheel gestures keep only finger ids, with -1 for none.
void TouchEmulator::BeginFrame(double value) {
    now = value;
}

// Takes the lowest id not in the map: with 0 and 2 present it gives 1. Ended fingers stay in the
// map until `EndFrame`, so their ids are not reused within the same frame.
int TouchEmulator::Allocate() const {
    int id = 0;
    while (fingers.contains(id)) ++id;
    return id;
}

bool TouchEmulator::Free(int id) const {
    // An unset gesture id counts as free, so callers can test all their fingers without first
    // asking which exist.
    if (id < 0) return true;
    auto it = fingers.find(id);
    return it == fingers.end() || it->second.change == Change::None;
}

void TouchEmulator::Begin(int id, Vec2 at) {
    // Position and reported position start equal, so the first move is measured from the landing
    // point.
    fingers[id] = Finger{at, at, Change::Began};
}

void TouchEmulator::Move(int id, Vec2 to) {
    // `reported` is left alone, so several moves in one frame add up to a single delta in
    // `EndFrame`.
    if (auto it = fingers.find(id); it != fingers.end()) it->second.position = to;
}

void TouchEmulator::End(int id) {
    if (auto it = fingers.find(id); it != fingers.end()) it->second.change = Change::Ended;
}

void TouchEmulator::Lift(int id) {
    if (auto it = fingers.find(id); it != fingers.end()) it->second.change = Change::Canceled;
}

Vec2 TouchEmulator::Mirror(Vec2 p) const {
    const Vec2 centre(mapping.viewWidth * 0.5f, mapping.viewHeight * 0.5f);
    // Point reflection: in an 800 by 600 view, (100, 200) maps to (700, 400).
    return centre * 2.f - p;
}

Vec2 TouchEmulator::WheelPosition() const {
    // The anchor is the button's finger while it is held, else the wheel's own first finger. That
    // finger must have begun before this is called, or the pointer stands in for it.
    const int first = mouseDown ? mouseFinger : wheelFirst;
    auto it = fingers.find(first);
    const Vec2 base = it != fingers.end() ? it->second.position : pointer;
    return base + wheelDirection * wheelSpread;
}

void TouchEmulator::ResetGestures() {
    mouseDown = false;
    // Only the ids are dropped. The fingers stay in the map for their last record, so they must be
    // ended or lifted before this call. `ctrlDown` also survives, so the next press with Ctrl
    // still held gets a mirrored finger.
    mouseFinger = ctrlFinger = wheelFinger = wheelFirst = -1;
}

int TouchEmulator::FingersDown() const {
    return static_cast<int>(std::count_if(fingers.begin(), fingers.end(), [](const auto& f) {
        return f.second.change == Change::None || f.second.change == Change::Began;
    }));
}

bool TouchEmulator::OnWheel(float notches, float horizontal, Input& input) {
    if (notches == 0.f && horizontal == 0.f) return true;
    if (ctrlFinger >= 0) return true;  // one pinch at a time
    if (wheelFinger < 0) {
        const Vec2 at = mouseDown ? fingers[mouseFinger].position : pointer;
        // Without a router a sideways wheel scrolls and the other pinches.
        const WheelRoute route = wheelRouter      ? wheelRouter(at)
                                 : notches == 0.f ? WheelRoute::Scroll
                                                  : WheelRoute::Pinch;
        if (route == WheelRoute::Scroll) {
            // Scrolling puts no finger down, so the next notch comes through here and is routed
            // afresh.
            input.AddScroll({horizontal, notches}, pointer);
            return true;
        }
        // A sideways wheel has no pinch.
        if (route == WheelRoute::None || notches == 0.f) return true;
        if (!mouseDown) {
            wheelFirst = Allocate();
            Begin(wheelFirst, at);
        }
        // The second finger starts towards the middle, so it lands on the same picture.
        wheelDirection = at.x < mapping.viewWidth * 0.5f ? Vec2(1, 0) : Vec2(-1, 0);
        // With the default options, a view 1000 pixels wide starts the fingers 500 apart;
        // `minSpread` keeps them from landing on one spot in a tiny view.
        wheelSpread = std::max(options.minSpread, options.wheelStartSpread * mapping.viewWidth);
        wheelFinger = Allocate();
        Begin(wheelFinger, WheelPosition());
        lastWheel = now;
        return false;  // the notch itself moves the fingers in the next frame
    }
    // This is also what holds back further notches in the frame where the finger lands: it stays
    // in `Began` until `EndFrame`.
    if (!Free(wheelFinger)) return false;
    const float maxSpread = 2.f * std::max(mapping.viewWidth, mapping.viewHeight);
    // With the default step and a view 1000 by 800, one notch changes the distance by 20 pixels,
    // say 500 to 520, within 8 to 2000. The lower bound keeps the second finger from crossing the
    // first.
    wheelSpread = std::clamp(wheelSpread + notches * options.wheelStep * mapping.viewHeight,
                             options.minSpread, maxSpread);
    Move(wheelFinger, WheelPosition());
    lastWheel = now;
    return true;
}

bool TouchEmulator::Feed(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // SDL also synthesizes mouse events from touches. The finger events already cover
            // those, so taking both would put two fingers down for one.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (mouseDown) return true;
            const Vec2 p =
                mapping.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (wheelFirst >= 0) {
                // The wheel's finger is already down here: the button takes it over.
                if (!Free(wheelFirst) || !Free(wheelFinger)) return false;
                mouseDown = true;
                mouseFinger = wheelFirst;
                wheelFirst = -1;
                Move(mouseFinger, p);
                Move(wheelFinger, WheelPosition());
            } else {
                // The mouse keeps its id: a press right after a release waits for the next frame.
                int id = 0;
                // Skips ids of fingers that are staying down and stops at one that is gone or
                // about to go. If it is still in the map the press waits for `EndFrame` to erase
                // it; otherwise `Allocate` below finds the same id.
                while (fingers.contains(id) && fingers.at(id).change != Change::Ended &&
                       fingers.at(id).change != Change::Canceled)
                    ++id;
                if (fingers.contains(id)) return false;
                mouseDown = true;
                mouseFinger = Allocate();
                Begin(mouseFinger, p);
                if (ctrlDown && wheelFinger < 0) {
                    ctrlFinger = Allocate();
                    Begin(ctrlFinger, Mirror(p));
                }
            }
            pointer = p;
            input.SetPointer(p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 p =
                mapping.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (mouseDown) {
                if (!Free(mouseFinger) || !Free(ctrlFinger) || !Free(wheelFinger)) return false;
                Move(mouseFinger, p);
                // The mirrored finger and the wheel's finger follow the mouse in the same event.
                // The wheel's is placed after `mouseFinger` has moved, because `WheelPosition`
                // reads that finger.
                if (ctrlFinger >= 0) Move(ctrlFinger, Mirror(p));
                if (wheelFinger >= 0) Move(wheelFinger, WheelPosition());
            }
            pointer = p;
            input.SetPointer(p);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (!mouseDown) return true;
            if (!Free(mouseFinger) || !Free(ctrlFinger) || !Free(wheelFinger)) return false;
            End(mouseFinger);
            if (ctrlFinger >= 0) Lift(ctrlFinger);
            if (wheelFinger >= 0) Lift(wheelFinger);
            ResetGestures();
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            return OnWheel(e.wheel.preciseY * flip, e.wheel.preciseX * flip, input);
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_LCTRL || key == SDLK_RCTRL) {
                // Covers Ctrl pressed after the button; the button handler covers the other order.
                // `!ctrlDown` keeps key repeats from adding a finger, and a running wheel pinch
                // keeps its second finger to itself.
                if (!ctrlDown && mouseDown && ctrlFinger < 0 && wheelFinger < 0) {
                    ctrlFinger = Allocate();
                    Begin(ctrlFinger, Mirror(fingers[mouseFinger].position));
                }
                ctrlDown = true;
                return true;
            }
            if (e.key.repeat) return true;
            if (std::string name = SdlKeyName(key, e.key.keysym.mod); !name.empty()) {
                Hold(name, true);
                input.PressKey(std::move(name));
            }
            return true;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            // The release is looked up without modifiers, so the shifted name is dropped
            // separately; Shift may have come up before Tab.
            if (key == SDLK_TAB) Hold("shift+tab", false);
            if (std::string name = SdlKeyName(key); !name.empty()) Hold(name, false);
            if (key != SDLK_LCTRL && key != SDLK_RCTRL) return true;
            if (ctrlFinger >= 0) {
                // A refusal leaves `ctrlDown` set, and dropping the key name a second time on the
                // next feed does no harm.
                if (!Free(ctrlFinger)) return false;
                Lift(ctrlFinger);
                ctrlFinger = -1;
            }
            ctrlDown = false;
            return true;
        }
        case SDL_FINGERDOWN: {
            const auto key =
                std::pair<std::int64_t, std::int64_t>(e.tfinger.touchId, e.tfinger.fingerId);
            if (touchIds.contains(key)) return true;
            const int id = Allocate();
            touchIds[key] = id;
            Begin(id, mapping.FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto key =
                std::pair<std::int64_t, std::int64_t>(e.tfinger.touchId, e.tfinger.fingerId);
            auto it = touchIds.find(key);
            // Touches still down after `CancelAll` end up here: their ids are forgotten, and they
            // count again only after a new finger down.
            if (it == touchIds.end()) return true;
            if (!Free(it->second)) return false;
            // The release carries a position too, so the `Ended` record includes the last stretch
            // of movement.
            Move(it->second, mapping.FromNormalized(e.tfinger.x, e.tfinger.y));
            if (e.type == SDL_FINGERUP) {
                End(it->second);
                touchIds.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::string name = SdlPadButtonName(e.cbutton.button); !name.empty()) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                Hold(name, down);
                if (down) input.PressKey(std::move(name));
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick as the arrows: pushed past half way a key goes down, back under a
            // quarter it comes up.
            const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!x && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            const int v = e.caxis.value;
            const char* less = x ? "left" : "up";
            const char* more = x ? "right" : "down";
            for (const char* name : {less, more}) {
                // For "left", -20000 presses, -10000 changes nothing and -5000 releases. The gap
                // between the thresholds stops a stick hovering near one of them from pressing
                // repeatedly.
                const bool push = name == less ? v < -16384 : v > 16384;
                const bool rest = name == less ? v > -8192 : v < 8192;
                const bool held =
                    std::find(keysHeld.begin(), keysHeld.end(), name) != keysHeld.end();
                if (push && !held) {
                    Hold(name, true);
                    input.PressKey(name);
                } else if (rest && held) {
                    Hold(name, false);
                }
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            return true;
        default:
            return true;
    }
}

void TouchEmulator::Hold(const std::string& name, bool down) {
    // Each name is kept at most once, so repeated downs need only one up.
    const auto it = std::find(keysHeld.begin(), keysHeld.end(), name);
    if (down && it == keysHeld.end()) keysHeld.push_back(name);
    if (!down && it != keysHeld.end()) keysHeld.erase(it);
}

void TouchEmulator::CancelAll() {
    keysHeld.clear();
    for (auto& [id, f] : fingers)
        if (f.change != Change::Ended) f.change = Change::Canceled;
    touchIds.clear();
    ResetGestures();
    ctrlDown = false;
}

void TouchEmulator::EndFrame(Input& input) {
    for (const std::string& k : keysHeld) input.HoldKey(k);
    // Runs before the fingers are reported, so the lift goes out this frame. Both fingers must be
    // free so that they leave together; an unset `wheelFirst` passes, and a finger of the held
    // button stays down.
    if (wheelFinger >= 0 && now - lastWheel >= options.wheelIdleSeconds && Free(wheelFinger) &&
        Free(wheelFirst)) {
        Lift(wheelFinger);
        if (wheelFirst >= 0) Lift(wheelFirst);
        wheelFinger = wheelFirst = -1;
    }
    for (auto it = fingers.begin(); it != fingers.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = f.position;
        // A new finger has no earlier record to move from. For the others the delta spans
        // everything since the last report.
        t.deltaPosition = f.change == Change::Began ? Vec2() : f.position - f.reported;
        switch (f.change) {
            case Change::Began:
                t.phase = TouchPhase::Began;
                break;
            case Change::Ended:
                t.phase = TouchPhase::Ended;
                break;
            case Change::Canceled:
                t.phase = TouchPhase::Canceled;
                break;
            case Change::None:
                t.phase = f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved;
                break;
        }
        input.AddTouch(t);
        if (f.change == Change::Ended || f.change == Change::Canceled) {
            it = fingers.erase(it);
        } else {
            // Sets the base for the next frame's delta, and clearing the mark lets refused events
            // through when they are fed again.
            f.reported = f.position;
            f.change = Change::None;
            ++it;
        }
    }
}

}  // namespace engine
