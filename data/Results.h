// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive {

// A medal grade, stored as an integer. The lives medal is the number of lives left.
enum class Results : int { Null = 0, Bronze = 1, Silver = 2, Gold = 3 };

}  // namespace spotfive
