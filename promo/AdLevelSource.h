// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive {

// The ad network that serves level ads.
enum class AdLevelSource : int { Admob = 0, Vungle = 1 };

}  // namespace spotfive
