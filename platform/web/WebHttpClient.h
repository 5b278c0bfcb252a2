// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/services/HttpClient.h"

namespace engine {

class Log;

// HttpClient over the browser's fetch, on the main thread: the browser runs the exchange and
// calls back between frames, so the frame never waits. The page's own rules apply (the same
// origin, or servers that allow it); redirects are the browser's to follow.
class WebHttpClient : public HttpClient {
public:
    explicit WebHttpClient(Log& log, unsigned timeoutMilliseconds = 30000)
        : log(log), timeout(timeoutMilliseconds) {}

    std::shared_ptr<HttpRequest> PostForm(std::string url, FormFields fields) override;
    std::shared_ptr<HttpRequest> Get(std::string url) override;

private:
    std::shared_ptr<HttpRequest> Start(const std::string& url, const char* method,
                                       std::string body);
    Log& log;
    unsigned timeout;
};

}  // namespace engine
