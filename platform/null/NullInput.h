// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// A scripted source of touches and keys for tests: each queued frame of input is delivered at
// one frame step, in order; frames with nothing queued deliver nothing.
class NullInput : public InputSource {
public:
    struct Frame {
        std::vector<Touch> touches;
        std::vector<std::string> keys;
        Vec2 scroll;
        Vec2 pointer;
    };
    void Queue(Frame frame) { frames.push_back(std::move(frame)); }
    void QueueTouch(Touch touch) { Queue(Frame{{touch}, {}, {}, touch.position}); }
    void QueueKey(std::string key) { Queue(Frame{{}, {std::move(key)}, {}, {}}); }
    // A tap: a press in one frame, a release at the same point in the next.
    void QueueTap(Vec2 at, int fingerId = 0);
    bool Idle() const { return frames.empty(); }
    std::size_t Pending() const { return frames.size(); }

    void Poll(Input& input) override;

private:
    std::deque<Frame> frames;
};

}  // namespace engine
