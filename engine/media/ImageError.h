// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A picture that cannot be decoded or encoded: corrupt, truncated, of an unsupported kind or
// too large. The message says what is wrong; callers add the resource or file name.
class ImageError : public std::runtime_error {
public:
    explicit ImageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
