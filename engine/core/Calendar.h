// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the Gregorian calendar, years 2000 to 9999.
struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;

    // "YYYY-MM-DD" naming a real day; none else.
    static std::optional<Date> Parse(std::string_view text) {
        if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
        int parts[3] = {0, 0, 0};
        const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < lengths[p]; ++i) {
                const char c = text[starts[p] + i];
                if (c < '0' || c > '9') return std::nullopt;
                parts[p] = parts[p] * 10 + (c - '0');
            }
        const std::chrono::year_month_day ymd{std::chrono::year{parts[0]},
                                              std::chrono::month{static_cast<unsigned>(parts[1])},
                                              std::chrono::day{static_cast<unsigned>(parts[2])}};
        if (!ymd.ok() || parts[0] < 2000) return std::nullopt;
        return Date{parts[0], parts[1], parts[2]};
    }
    // Days since 2000-01-01 (that day is 0), and back.
    int DayNumber() const {
        using namespace std::chrono;
        const sys_days d{std::chrono::year{year} /
                         std::chrono::month{static_cast<unsigned>(month)} /
                         std::chrono::day{static_cast<unsigned>(day)}};
        return static_cast<int>((d - sys_days{std::chrono::year{2000} / January / 1}).count());
    }
    static Date FromDayNumber(int days) {
        using namespace std::chrono;
        const year_month_day ymd{sys_days{std::chrono::year{2000} / January / 1} +
                                 std::chrono::days{days}};
        return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
    }
    std::string Text() const {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        return text;
    }
    bool operator==(const Date&) const = default;
};

// Today's date for the game: the player's local date, or one set by the command line or a QA
// script (the same date is the same daily puzzle everywhere).
class Calendar {
public:
    Date Today() const;
    void SetToday(Date date) { fixed = date; }
    bool Fixed() const { return fixed.has_value(); }

private:
    std::optional<Date> fixed;
};

}  // namespace engine
