// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "ui/UiController.h"

namespace spotfive {

void UiController::WatchScreen() {
    const engine::Screen& screen = GetEngine().screen;
    if (screen.width != seenScreenWidth || screen.height != seenScreenHeight ||
        screen.dpi != seenScreenDpi) {
        seenScreenWidth = screen.width;
        seenScreenHeight = screen.height;
        seenScreenDpi = screen.dpi;
        AddaptButtonsUsabilityToScreen();
    }
    // The markers follow the pictures' size on the screen, which the layout pass sets: a
    // turned screen is seen here in the frame after it, once the pictures have their new size.
    if (!markerLevelSizeSet) return;
    const float ppu = GamePicturePixelsPerUnit();
    if (std::fabs(ppu - markerPixelsPerUnit) > 1e-4f * std::max(ppu, 1e-3f)) GameFitMarkers();
}

}  // namespace spotfive
