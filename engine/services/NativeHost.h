// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The bridge to the host application's native code: an Android activity on a phone, a
// stand-in on desktop. The game calls host methods by name with one string argument and
// registers one listener that receives the host's messages as text.
//
// Threading: Call, SetListener and Deliver are main-thread only (debug builds of the desktop
// host stop at a call from another thread). A host may produce messages on any thread; they
// reach the listener on the main thread only, from Deliver, which NativeHostSystem calls once
// per frame step. A message produced during frame step N is delivered at step N + 1 or later,
// never in the step that produced it.
class NativeHost {
public:
    using Listener = std::function<void(const std::string& message)>;

    virtual ~NativeHost() = default;

    // Calls the host method `method` with one string argument.
    virtual void Call(std::string_view method, std::string_view argument) = 0;
    // Registers `listener` through the host method `method`. An empty listener unregisters.
    virtual void SetListener(std::string_view method, Listener listener) = 0;
    // Hands the messages queued before frame step `frame` to the listener. Main thread.
    virtual void Deliver(std::uint64_t frame) = 0;
};

}  // namespace engine
