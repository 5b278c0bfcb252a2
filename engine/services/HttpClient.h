// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// HTTP for the game. Requests run off the frame; the returned request turns done when the
// exchange has ended. Never blocks the caller.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // POST of an application/x-www-form-urlencoded body.
    virtual std::shared_ptr<HttpRequest> PostForm(std::string url, FormFields fields) = 0;
    virtual std::shared_ptr<HttpRequest> Get(std::string url) = 0;

    // "a=1&b=x+y%2F": names and values percent-encoded, space as '+', fields in order.
    static std::string EncodeForm(const FormFields& fields);
};

}  // namespace engine
