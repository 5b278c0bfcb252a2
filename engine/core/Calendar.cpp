// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Calendar.h"

#include <ctime>

namespace engine {

Date Calendar::Today() const {
    if (fixed) return *fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    // A clock before 2000 (a device never set) counts from the calendar's first day.
    return today.year < 2000 ? Date{} : today;
}

}  // namespace engine
