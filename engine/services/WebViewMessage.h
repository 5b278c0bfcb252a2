// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A message from a page in a web view: the page follows a link of the web view's own scheme,
// "<scheme>://<path>?<key>=<value>&...", and the web view hands it to the game as a path and
// its arguments.
struct WebViewMessage {
    std::string path;
    std::map<std::string, std::string> args;

    // Nothing when `link` does not use `scheme` or its percent-escapes are broken. Keys and
    // values are percent-decoded ('+' is a space); a key without '=' has an empty value; a
    // repeated key keeps its first value.
    static std::optional<WebViewMessage> FromLink(std::string_view link, std::string_view scheme);
};

}  // namespace engine
