// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/WheelRouter.h"

namespace engine {

// Gives the fixed lower-case name of a wheel route, or "?" for a value outside the enumeration.
const char* WheelRouteName(WheelRoute route) {
    switch (route) {
        case WheelRoute::None:
            return "none";
        case WheelRoute::Scroll:
            return "scroll";
        case WheelRoute::Pinch:
            return "pinch";
    }
    return "?";
}

}  // namespace engine
