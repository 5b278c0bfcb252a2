// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace engine {

// The thread that owns a part of the world (the log, the host's inbox and bridge): the
// thread that made it, the world's main thread. Debug builds stop the program at a call
// from any other thread, naming the call; release builds do not check.
class ThreadAffinity {
public:
    ThreadAffinity() : owner(std::this_thread::get_id()) {}

    bool OnOwnerThread() const { return std::this_thread::get_id() == owner; }
    // For a world made on one thread and then run on another, before its first frame.
    void Rebind() { owner = std::this_thread::get_id(); }

#ifdef NDEBUG
    void Check(const char*) const {}
#else
    void Check(const char* what) const {
        if (!OnOwnerThread()) Fail(what);
    }
#endif

private:
    [[noreturn]] static void Fail(const char* what);

    std::thread::id owner;
};

}  // namespace engine
