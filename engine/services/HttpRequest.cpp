// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HttpRequest.h"

namespace engine {

// The fields are written before the release store that IsDone acquires, so a reader who sees done
// sees them whole; later calls change nothing.
void HttpRequest::Finish(int statusCode, std::string replyBody, std::string errorText) {
    if (IsDone()) return;
    status = statusCode;
    body = std::move(replyBody);
    error = std::move(errorText);
    done.store(true, std::memory_order_release);
}

const std::string& HttpRequest::Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace engine
