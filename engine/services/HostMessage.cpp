// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HostMessage.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Converts between flat JSON objects of strings and a vector of name and value pairs. Writing
// walks the vector in order and escapes each name and value by hand. Reading lets nlohmann's SAX
// parser drive a handler that fills such a vector directly and ends the parse by returning false
// at the first token that does not fit. Set and the reader both keep names unique, which Find
// relies on when it stops at the first match.
void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char ch : s) {
        // Unsigned, since where char is signed, UTF-8 bytes from 0x80 up would be negative and
        // pass the test for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Accepts one object of string members and nothing else; any other token stops the parse, so
// no document is ever built and nesting cannot go deep.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::pair<std::string, std::string>> members;

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool start_object(std::size_t) override {
        // A second object can only be a nested value.
        if (opened) return false;
        opened = true;
        return true;
    }
    bool end_object() override { return !expectValue; }
    bool key(string_t& k) override {
        for (const auto& m : members)
            if (m.first == k) return false;  // a duplicate key makes the message ambiguous
        // The value stays empty until the string event that follows fills it in.
        members.emplace_back(std::move(k), std::string());
        expectValue = true;
        return true;
    }
    bool string(string_t& v) override {
        if (!expectValue) return false;  // a bare string at the top
        members.back().second = std::move(v);
        expectValue = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool opened = false;
    // True between a member's name and its value.
    bool expectValue = false;
};

}  // namespace

// Goes through Set, so a name listed twice keeps its first place and takes the last value: a=1,
// b=2, a=3 gives a=3, b=2.
HostMessage::HostMessage(std::initializer_list<std::pair<std::string, std::string>> list) {
    for (const auto& m : list) Set(m.first, m.second);
}

void HostMessage::Set(std::string key, std::string value) {
    for (auto& m : members)
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    members.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so a later Set may invalidate it by appending a member.
const std::string* HostMessage::Find(std::string_view key) const {
    for (const auto& m : members)
        if (m.first == key) return &m.second;
    return nullptr;
}

std::string HostMessage::ToJson() const {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        AppendQuoted(out, members[i].first);
        out += ':';
        AppendQuoted(out, members[i].second);
    }
    out += '}';
    return out;
}

std::optional<HostMessage> HostMessage::Parse(std::string_view text) {
    if (text.empty() || text.size() > kMaxBytes) return std::nullopt;
    FlatObjectReader reader;
    bool ok = false;
    try {
        // The closing true asks for strict parsing: anything but whitespace after the object's
        // closing brace is an error.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader,
                                       nlohmann::json::input_format_t::json, true);
    } catch (...) {
        ok = false;
    }
    if (!ok) return std::nullopt;
    HostMessage message;
    // Set can be bypassed because the reader has already refused duplicate names.
    message.members = std::move(reader.members);
    return message;
}

std::string HostMessage::ForLog(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // With maxBytes 4, "abcé" is 5 bytes and index 4 is the second byte of é, so the cut moves
    // back to 3 and the result is "abc... (5 bytes)". The note comes on top of maxBytes.
    std::size_t cut = maxBytes;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
