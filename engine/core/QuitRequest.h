// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// The game's wish that the application end, as a service of the world. The application's frame
// loop reads it after each frame and ends the run cleanly (the store flushed, exit code 0).
// A world without this service has no application to end (tests, embedded worlds).
class QuitRequest {
public:
    void Request() { requested = true; }
    bool Requested() const { return requested; }

private:
    bool requested = false;
};

}  // namespace engine
