// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/UrlOpener.h"

#include <cctype>
#include <cstddef>

namespace engine {

namespace {

// Decides whether a text is an acceptable http or https address by refusing whatever is not
// expressly allowed. Length, scheme, characters and host are checked in that order, and the first
// failure settles it. Nothing is decoded or rewritten.
constexpr std::size_t kMaxLength = 2000;

// Only text is folded, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// RFC 3986 characters less the single quote and the dollar sign, which some openers' shell
// wrappers have mishandled.
bool UriChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
        case '%':
            return true;
        default:
            return false;
    }
}

bool HostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':' ||
           c == '[' || c == ']';
}

}  // namespace

bool IsSafeWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    for (char c : url)
        if (!UriChar(c)) return false;
    // The authority runs to the first '/', '?' or '#'; it must be a bare host (and port).
    const std::size_t end = url.find_first_of("/?#", rest);
    const std::string_view host =
        url.substr(rest, end == std::string_view::npos ? end : end - rest);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':')
        return false;
    for (char c : host)
        if (!HostChar(c)) return false;
    return true;
}

}  // namespace engine
