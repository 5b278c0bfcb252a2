// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/HttpClient.h"

namespace engine {

namespace {

// Builds a form body by joining encoded names and values with '=' and '&'. Bytes outside the
// unreserved set are escaped one at a time, so a separator inside a value cannot be mistaken for a
// real one.
void AppendEncoded(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first: '/' is 0x2F and becomes %2F.
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
}

}  // namespace

std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '&';
        AppendEncoded(out, fields[i].first);
        out += '=';
        AppendEncoded(out, fields[i].second);
    }
    return out;
}

}  // namespace engine
