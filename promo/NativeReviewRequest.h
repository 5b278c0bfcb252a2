// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive {

// The platform's in-store review dialog. Android and desktop have none the game can open
// here, so the request does nothing.
class NativeReviewRequest {
public:
    static void RequestReview() {}
};

}  // namespace spotfive
