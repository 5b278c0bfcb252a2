// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AppVersion.h"

#include <charconv>

namespace spotfive {

// Reads versions from text, writes them back and orders them. Parse cuts the text at its points
// and refuses it at the first bad part, so a version it returns holds two to four non-negative
// numbers.
std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion v;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Nine digits fit an int, so from_chars below cannot overflow. An empty part catches
        // "1..2" and "1.".
        if (part.empty() || part.size() > 9) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        int n = 0;
        std::from_chars(part.data(), part.data() + part.size(), n);
        v.parts.push_back(n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (v.parts.size() < 2 || v.parts.size() > 4) return std::nullopt;
    return v;
}

std::string AppVersion::ToString() const {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) s += '.';
        s += std::to_string(parts[i]);
    }
    return s;
}

bool operator<(const AppVersion& a, const AppVersion& b) {
    // Goes by the longer one: 1.2 against 1.2.0 ties twice, then the missing third part decides.
    const std::size_t n = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool ha = i < a.parts.size(), hb = i < b.parts.size();
        if (!ha && !hb) return false;
        if (!ha) return true;  // absent is lower than present
        if (!hb) return false;
        if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i];
    }
    return false;
}

}  // namespace spotfive
