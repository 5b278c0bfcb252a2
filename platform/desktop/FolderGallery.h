// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "engine/services/Gallery.h"

namespace engine {

class Log;

// The desktop gallery: a JPEG (quality 92) written atomically to
// <pictures>/<album>/<fileName>.<fileType>. The file is written under a temporary name in the
// album folder, flushed to disk and renamed over any file of the same name, so a reader sees
// the old picture or the new one, never half of one. Names that could reach outside the
// pictures folder are refused, and so is an album folder whose real path (symlinks resolved)
// lies outside it. Every failure is logged with the file it was about and returns false.
class FolderGallery : public Gallery {
public:
    static constexpr int jpegQuality = 92;

    FolderGallery(std::filesystem::path picturesDir, Log& log);

    bool SaveImage(const Texture& picture, const std::string& fileName, const std::string& album,
                   const std::string& fileType) override;

    const std::filesystem::path& PicturesDir() const { return picturesDir; }

private:
    bool Save(const Texture& picture, const std::string& fileName, const std::string& album,
              const std::string& fileType, const std::string& shown);

    std::filesystem::path picturesDir;
    Log* log;
};

}  // namespace engine
