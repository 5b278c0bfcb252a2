// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebServices.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "platform/web/WebPage.h"

namespace engine {

// Hands saved pictures, links and screenshots to the browser through WebPage. A picture is encoded
// as JPEG in memory first, and an encoding error is logged and returned as false instead of being
// thrown on. An address must pass IsSafeWebAddress before the browser is asked to open it. A
// screenshot goes two ways: a message to the page, then the wrapped renderer, whose result is the
// one returned.
bool WebGallery::SaveImage(const Texture& picture, const std::string& fileName,
                           const std::string& album, const std::string& fileType) {
    try {
        const auto bytes = ImageCodec::EncodeJpeg(picture, quality);
        // The album has no place in a download; the name says which level it was.
        WebPage::Download(fileName + ".jpg", "image/jpeg", bytes);
        log.Trace("gallery", "download " + fileName + ".jpg (album " + album + ", " + fileType +
                                 ", " + std::to_string(bytes.size()) + " bytes)");
        // True means the download was offered; nothing here learns whether the player kept it.
        return true;
    } catch (const std::exception& e) {
        log.Error("gallery: the picture " + fileName + " cannot be encoded: " + e.what());
        return false;
    }
}

bool WebUrlOpener::Open(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        log.Error("web address refused (not a plain http or https address): " + url);
        return false;
    }
    log.Trace("url", "open " + url);
    if (WebPage::OpenUrl(url)) return true;
    log.Warning("the browser did not open " + url + " (a pop-up blocker?)");
    return false;
}

bool WebScreenshots::SaveScreenshot(const std::string& path) {
    // Quotes, backslashes and control characters are left out of the name, not escaped, to keep
    // the JSON whole: shots\a.png is posted as shotsa.png. The renderer still gets the full path.
    std::string json = "{\"file\":\"";
    for (char c : path)
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) json += c;
    WebPage::Post("screenshot", json + "\"}");
    return drawer.SaveScreenshot(path);
}

}  // namespace engine
