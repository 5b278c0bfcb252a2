// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spotfive {

// An application version: two to four decimal numbers joined by points. Versions compare
// component by component, major first; an absent component is lower than any present one
// (1.2 < 1.2.0).
class AppVersion {
public:
    // Nothing when the text is not two to four plain decimal numbers joined by points.
    static std::optional<AppVersion> Parse(std::string_view text);
    std::string ToString() const;
    const std::vector<int>& Parts() const { return parts; }

    friend bool operator<(const AppVersion& a, const AppVersion& b);

private:
    std::vector<int> parts;
};

}  // namespace spotfive
