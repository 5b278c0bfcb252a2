// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Input.h"

#include <limits>

namespace engine {

// Answers lookups over one frame's touches and keys and clears them for the next. BeginFrame has
// to run before a source adds its events, since it would wipe them otherwise.
const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "?";
}

// The result points into touches, so it goes stale once that vector changes.
const Touch* Input::FindTouch(int fingerId) const {
    for (const auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetKeyDown(std::string_view key) const {
    for (const auto& k : keysDown)
        if (k == key) return true;
    return false;
}

bool Input::GetKey(std::string_view key) const {
    for (const auto& k : keysHeld)
        if (k == key) return true;
    return false;
}

// Keeps keysHeld free of repeats; PressKey relies on this when the key is already held.
void Input::HoldKey(std::string key) {
    if (!GetKey(key)) keysHeld.push_back(std::move(key));
}

double InputSource::QuietSeconds(double) const {
    return std::numeric_limits<double>::infinity();
}

// pointerPosition is kept, since the pointer stays where it was when no event moves it.
void Input::BeginFrame() {
    touches.clear();
    keysDown.clear();
    keysHeld.clear();
    scrollDelta = {};
    focusLost = false;
}

}  // namespace engine
