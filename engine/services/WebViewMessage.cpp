// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/WebViewMessage.h"

namespace engine {

namespace {

// Turns a link followed in a web page into a message, or into nothing when the link is malformed.
// FromLink checks the scheme, drops the fragment, splits the rest at its separators and only then
// passes the pieces through Decode, which uses HexValue for escapes. One broken escape in the path
// or the query rejects the whole link.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // An escape needs two more characters: "%4" at the end of the text is refused, while
            // "%41" becomes 'A' (4 * 16 + 1 = 65).
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::optional<WebViewMessage> WebViewMessage::FromLink(std::string_view link,
                                                       std::string_view scheme) {
    // Also keeps the substr calls below from starting past the end of the link, which would throw.
    if (scheme.empty() || link.size() < scheme.size() + 3) return std::nullopt;
    if (link.substr(0, scheme.size()) != scheme || link.substr(scheme.size(), 3) != "://")
        return std::nullopt;
    std::string_view rest = link.substr(scheme.size() + 3);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    const auto q = rest.find('?');
    WebViewMessage message;
    auto path = Decode(rest.substr(0, q));
    if (!path) return std::nullopt;
    // Slashes are trimmed after decoding, so "close/" and "close%2F" both give "close".
    message.path = std::move(*path);
    while (!message.path.empty() && message.path.back() == '/') message.path.pop_back();
    if (q == std::string_view::npos) return message;
    std::string_view query = rest.substr(q + 1);
    while (!query.empty()) {
        // Splitting before decoding keeps an escaped separator as data: "a=1%262" gives `a` the
        // value "1&2".
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        auto key = Decode(pair.substr(0, eq));
        auto value = eq == std::string_view::npos ? std::optional<std::string>("")
                                                  : Decode(pair.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        message.args.emplace(std::move(*key), std::move(*value));
    }
    return message;
}

}  // namespace engine
