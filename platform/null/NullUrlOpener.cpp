// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullUrlOpener.h"

#include "engine/core/Log.h"

namespace engine {

// Records an address that passes IsSafeWebAddress instead of opening it; a refused one is logged
// as an error and not added to the list.
bool NullUrlOpener::Open(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        log.Error("refused to open the address \"" + url +
                  "\": only plain http and https addresses");
        return false;
    }
    opened.push_back(url);
    log.Trace("url", "open " + url);
    return true;
}

}  // namespace engine
