// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullInput.h"

namespace engine {

// Replays scripted input one queued frame per Poll, so a tap needs two polls and its press and
// release are seen apart.
void NullInput::QueueTap(Vec2 at, int fingerId) {
    QueueTouch(Touch{fingerId, TouchPhase::Began, at, {}, 1});
    QueueTouch(Touch{fingerId, TouchPhase::Ended, at, {}, 1});
}

void NullInput::Poll(Input& input) {
    // An empty queue leaves `input` untouched.
    if (frames.empty()) return;
    Frame f = std::move(frames.front());
    frames.pop_front();
    input.SetTouches(std::move(f.touches));
    for (auto& k : f.keys) input.PressKey(std::move(k));
    if (f.scroll.x != 0 || f.scroll.y != 0)
        input.AddScroll(f.scroll, f.pointer);
    else
        input.SetPointer(f.pointer);
}

}  // namespace engine
