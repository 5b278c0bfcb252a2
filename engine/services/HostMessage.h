// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A message of the host bridge: a flat JSON object whose members are all strings, kept in
// order. Written with no whitespace between tokens, e.g. {"cmd":"2","exit":"0"}.
class HostMessage {
public:
    // Longest text Parse accepts, in bytes; host messages are a few dozen bytes.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    HostMessage() = default;
    HostMessage(std::initializer_list<std::pair<std::string, std::string>> members);

    // Replaces the value of `key`, or appends the member when it is new.
    void Set(std::string key, std::string value);
    // The value of `key`, or nullptr.
    const std::string* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Members() const { return members; }

    // The JSON text: members in order, standard string escapes, UTF-8 passed through.
    std::string ToJson() const;

    // Nothing unless `text` is exactly one JSON object whose members are all strings: empty
    // text, "null", arrays, numbers, nested values, duplicate keys, invalid UTF-8 and texts
    // longer than kMaxBytes are refused. Never throws.
    static std::optional<HostMessage> Parse(std::string_view text);

    // `text` cut to at most `maxBytes` for a log line, with the full length noted when cut.
    static std::string ForLog(std::string_view text, std::size_t maxBytes = 256);

private:
    std::vector<std::pair<std::string, std::string>> members;
};

}  // namespace engine
