// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// The device's vibration. Phones buzz; the desktop and headless runs trace the request
// ("device" channel) so that tests and QA scripts can see it.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Vibrate() = 0;
};

}  // namespace engine
