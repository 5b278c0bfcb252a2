// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>

namespace engine {

// One HTTP exchange, shared between the game (main thread) and the client's worker. The
// result fields are written once, before IsDone() turns true, and never change afterwards;
// before that they read as empty. A routine may `co_await` a shared_ptr to one.
class HttpRequest {
public:
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // The HTTP status of the reply; 0 when no reply came (see Error).
    int Status() const { return IsDone() ? status : 0; }
    const std::string& Body() const { return IsDone() ? body : Empty(); }
    // Why no reply came (transport, certificate, time-out, size limit); empty when a reply
    // came, whatever its status.
    const std::string& Error() const { return IsDone() ? error : Empty(); }

    // Asks the client to give up; the request then finishes with an error soon. Any thread.
    void Cancel() { cancelled.store(true, std::memory_order_release); }
    bool CancelRequested() const { return cancelled.load(std::memory_order_acquire); }

    // Called once by the client that runs the request.
    void Finish(int statusCode, std::string replyBody, std::string errorText);

private:
    static const std::string& Empty();

    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    int status = 0;
    std::string body;
    std::string error;
};

}  // namespace engine
