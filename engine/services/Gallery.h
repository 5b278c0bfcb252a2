// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

class Texture;

// The device's picture gallery. SaveImage encodes `picture` during the call (nothing is kept,
// so the caller may release it right after) and files it as `fileName`.`fileType` in the
// album `album`. Returns false on failure, which the implementation has logged; it never
// throws, and the game goes on either way.
class Gallery {
public:
    virtual ~Gallery() = default;
    virtual bool SaveImage(const Texture& picture, const std::string& fileName,
                           const std::string& album, const std::string& fileType) = 0;
};

}  // namespace engine
