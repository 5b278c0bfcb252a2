// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/Const.h"

namespace spotfive {

// Repeats the initializers in the class by hand, so a new switch or a changed default has to be
// entered in both places.
void Const::ResetSwitches() {
    adShow = false;
    permanent_banner = false;
    inference_status = false;
    little_native_ad = false;
    box_status = false;
    table_screen = false;
    table_screen_rate = 50;
    interstitialRate = 0;
    notchHeight = 0;
    forceToExit = false;
    excludeForce = true;
    autoVedio = false;
}

}  // namespace spotfive
