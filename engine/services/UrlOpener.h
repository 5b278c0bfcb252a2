// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens a web address outside the game: the desktop's browser, or the phone's. Implementations
// refuse every address that IsSafeWebAddress refuses, so a bad catalogue entry can never start
// anything but a browser on a plain http or https page.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false, with the reason logged, when the address is refused or nothing could be
    // started. Never blocks and never throws.
    virtual bool Open(const std::string& url) = 0;
};

// An absolute http or https address (scheme in any case) with a host, written only in the
// characters of a URI (letters, digits and - . _ ~ : / ? # [ ] @ ! & ( ) * + , ; = %), without
// spaces, quotes, control characters or user information before the host, and at most 2000
// characters long. Nothing in it can be read as an option or by a shell.
bool IsSafeWebAddress(std::string_view url);

}  // namespace engine
