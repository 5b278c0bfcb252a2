// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/services/Gallery.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Log;

// The gallery of a page: a saved picture is offered as a download, a JPEG named after it.
class WebGallery : public Gallery {
public:
    explicit WebGallery(Log& log, int jpegQuality = 92) : log(log), quality(jpegQuality) {}
    bool SaveImage(const Texture& picture, const std::string& fileName, const std::string& album,
                   const std::string& fileType) override;

private:
    Log& log;
    int quality;
};

// Web addresses open in a new tab of the browser (only those IsSafeWebAddress allows).
class WebUrlOpener : public UrlOpener {
public:
    explicit WebUrlOpener(Log& log) : log(log) {}
    bool Open(const std::string& url) override;

private:
    Log& log;
};

// The renderer as a script sees it in the page: it draws with the page's renderer, and a
// screenshot is also asked of the page (a test's driver saves a picture of the whole page,
// letterbox and all), besides the game's own picture written where the script said.
class WebScreenshots : public Renderer {
public:
    explicit WebScreenshots(Renderer& drawer) : drawer(drawer) {}
    void Draw(const DrawList& list) override { drawer.Draw(list); }
    void DrawUnchanged(const DrawList& list) override { drawer.DrawUnchanged(list); }
    bool SaveScreenshot(const std::string& path) override;

private:
    Renderer& drawer;
};

}  // namespace engine
