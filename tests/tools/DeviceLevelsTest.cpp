// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/levelkit/DeviceLevels.h"
#include "tools/levelkit/PackBuilder.h"
#include "tools/levelkit/Seeds.h"

namespace spotfive::levelkit {
namespace {

// These tests hold device-made levels to being a pure function of their number or date, so two
// devices that make the same one get the same bytes. Dates come first, since the daily puzzle
// takes its number and theme from its day. Endless levels are then made past the end of a pack,
// compared by fingerprint, and checked against traces of recent levels, which can turn a level
// down and move it to its next seed. MakeEndlessFromCache fetches or remakes those traces itself,
// and RecentOf says which levels they belong to.
TEST(DeviceLevels, DatesAreRealDaysOfTheCalendar) {
    struct Row {
        const char* text;
        bool valid;
    };
    for (const Row& row :
         {Row{"2027-01-03", true}, Row{"2028-02-29", true}, Row{"2000-01-01", true},
          Row{"2027-02-29", false}, Row{"2027-13-01", false}, Row{"2027-00-10", false},
          Row{"2027-1-05", false}, Row{"1999-12-31", false}, Row{"2027-01-03x", false},
          Row{"2027/01/03", false}, Row{"", false}, Row{"+027-01-03", false}}) {
        // ASSERT_EQ below ends the whole test at the first wrong row, so the trace is what names
        // the row that failed.
        SCOPED_TRACE(row.text);
        const auto date = Date::Parse(row.text);
        ASSERT_EQ(date.has_value(), row.valid);
        if (date) {
            EXPECT_EQ(date->Text(), row.text);
        }
    }
    // The first accepted day is day 0. The day before it, 1999-12-31, is refused above, so a
    // parsed date has no negative day number.
    EXPECT_EQ(Date::Parse("2000-01-01")->DayNumber(), 0);
    // Across a month's, a leap day's and a year's end, one day apart.
    for (const char* text : {"2027-01-31", "2028-02-28", "2028-02-29", "2027-12-31"}) {
        const Date date = *Date::Parse(text);
        EXPECT_EQ(Date::FromDayNumber(date.DayNumber()), date);
        // This shows only that the next day reads differently; the exact step over a year's end is
        // pinned below.
        EXPECT_NE(Date::FromDayNumber(date.DayNumber() + 1).Text(), date.Text());
    }
    EXPECT_EQ(Date::FromDayNumber(Date::Parse("2027-12-31")->DayNumber() + 1).Text(), "2028-01-01");
}

TEST(DeviceLevels, ALevelPastThePackIsTheSameEveryTimeAndPassesThePacksChecks) {
    const MadeLevel first = DeviceLevels::MakeEndless(201, 200, {});
    const MadeLevel again = DeviceLevels::MakeEndless(201, 200, {});
    EXPECT_EQ(DeviceLevels::Fingerprint(first), DeviceLevels::Fingerprint(again));
    EXPECT_EQ(first.level.jpegA, again.level.jpegA);
    EXPECT_EQ(first.level.jpegB, again.level.jpegB);
    // The seed the pack tool gives level 201, the theme of its turn, the hard end of the curve.
    EXPECT_EQ(first.retry, 0);
    EXPECT_EQ(first.seed, PackBuilder::LevelSeed(1, 201));
    EXPECT_EQ(first.level.theme, DeviceLevels::ThemeOf(201).name);
    // Themes come round again after twelve levels, so 201 and 189 share one.
    EXPECT_EQ(DeviceLevels::ThemeOf(201).name, DeviceLevels::ThemeOf(201 - 12).name);
    EXPECT_GE(first.target, 58);
    EXPECT_LE(first.target, 62);
    // The score may miss its target by 12, so with a target between 58 and 62 it lies between 46
    // and 74.
    EXPECT_NEAR(first.level.score, first.target, 12);
    ASSERT_EQ(first.level.differences.size(), 5u);
    EXPECT_TRUE(DeviceLevels::Problems(first.level, {}).empty());
    const std::string fingerprint = DeviceLevels::Fingerprint(first);
    EXPECT_NE(fingerprint.find("number 201\ntheme " + first.level.theme + "\n"), std::string::npos)
        << fingerprint;
    // 200 is the pack's own last level. The first number that may be made here is 201, and a lower
    // one throws.
    EXPECT_THROW(DeviceLevels::MakeEndless(200, 200, {}), std::invalid_argument);
}

// A level that would repeat a recent one is refused, and made again from the next seed of its
// number: the same remake on every device.
TEST(DeviceLevels, ARepeatOfARecentLevelIsMadeAgainFromTheNextSeed) {
    const MadeLevel plain = DeviceLevels::MakeEndless(202, 200, {});
    // The level's own trace is filed under another number, 211, so both rules are broken at once:
    // the scene is identical, hence likeness 1, and all five differences are shared.
    const LevelTrace itself = LevelTrace::Of(211, plain.level);
    const auto problems = DeviceLevels::Problems(plain.level, {itself});
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "its scene is a near-duplicate of level 211's (likeness 1)");
    EXPECT_EQ(problems[1], "shares 5 of its differences with level 211");

    const MadeLevel remade = DeviceLevels::MakeEndless(202, 200, {itself});
    EXPECT_EQ(remade.retry, 1);
    // The remake's seed depends on nothing but the level's number and the count of tries, which is
    // why it comes out the same wherever the same recent levels are known.
    EXPECT_EQ(remade.seed, RetrySeed(DeviceLevels::SeedOf(202), 1));
    ASSERT_EQ(remade.refused.size(), 1u);
    EXPECT_NE(remade.refused[0].find("near-duplicate of level 211"), std::string::npos);
    EXPECT_NE(remade.level.jpegA, plain.level.jpegA);
    EXPECT_TRUE(DeviceLevels::Problems(remade.level, {itself}).empty());
}

// With no cache, the levels before it in its block are made first: the same level as with
// their traces at hand.
TEST(DeviceLevels, ALevelMadeAloneMakesTheRecentOnesFirst) {
    std::vector<int> made;
    std::vector<LevelTrace> traces;
    const MadeLevel alone = DeviceLevels::MakeEndlessFromCache(
        203, 200, [](int) { return std::optional<LevelTrace>(); },
        [&](const MadeLevel& m) {
            made.push_back(m.number);
            traces.insert(traces.begin(), LevelTrace::Of(m.number, m.level));
        });
    // Level 203 needs 202 and 201. Making 202 first needs 201, which gives 201, 202; then 201 is
    // wanted for 203 itself and is made again, because this lookup returns nothing even for levels
    // already handed over. Level 203 is returned and not passed to the callback.
    EXPECT_EQ(made, (std::vector<int>{201, 202, 201}));
    traces.resize(2);  // 202, then 201
    EXPECT_EQ(DeviceLevels::Fingerprint(alone),
              DeviceLevels::Fingerprint(DeviceLevels::MakeEndless(203, 200, traces)));
}

TEST(DeviceLevels, RecentLevelsStayInsideTheirBlock) {
    struct Row {
        int number;
        std::vector<int> recent;
    };
    for (const Row& row :
         {Row{201, {}}, Row{202, {201}}, Row{205, {204, 203}}, Row{210, {209, 208}}, Row{211, {}},
          Row{212, {211}}, Row{1000, {999, 998}}}) {
        SCOPED_TRACE(row.number);
        // At most two levels count as recent, newest first, and none from before the block's
        // start. Level 205 looks back to 204 and 203, 202 has just 201, and 211 opens a new block
        // and has none.
        EXPECT_EQ(DeviceLevels::RecentOf(row.number, 200), row.recent);
    }
    EXPECT_EQ(DeviceLevels::RecentOf(102, 100), std::vector<int>{101});
}

TEST(DeviceLevels, TheDailyPuzzleComesFromItsDate) {
    const Date day = *Date::Parse("2027-01-03");
    const MadeLevel first = DeviceLevels::MakeDaily(day);
    EXPECT_EQ(DeviceLevels::Fingerprint(first),
              DeviceLevels::Fingerprint(DeviceLevels::MakeDaily(day)));
    // The number counts days from 2000-01-01: 27 years with 7 leap days make 9862, and two more
    // days reach 2027-01-03, so this puzzle is number 9864.
    EXPECT_EQ(first.number, day.DayNumber());
    EXPECT_EQ(first.level.theme, DeviceLevels::DailyTheme(day).name);
    EXPECT_TRUE(DeviceLevels::Problems(first.level, {}).empty());
    const MadeLevel next = DeviceLevels::MakeDaily(*Date::Parse("2027-01-04"));
    EXPECT_NE(next.level.jpegA, first.level.jpegA);
    // An endless level can carry the same number as a day. Separate seeds keep the puzzle of day
    // 9864 from being made like endless level 9864.
    EXPECT_NE(DeviceLevels::DailySeed(day), DeviceLevels::SeedOf(day.DayNumber()));
}

}  // namespace
}  // namespace spotfive::levelkit
