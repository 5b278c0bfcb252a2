// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace spotfive {
namespace {

using Action = CommandLine::Action;

// One refused command line. The args begin with the first option, without the program's name.
struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* label;
    std::vector<std::string> args;
    const char* errorPart;  // must appear in the message
};

// Empty on purpose: it only ties the parameter type to the TEST_P below.
class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// Looks for a part of the message, so the rest of the wording may change, but the option at fault,
// and in most rows the value as typed, must stay in it.
TEST_P(CommandLineErrors, AreReportedWithTheArgument) {
    const auto r = CommandLine::Parse(GetParam().args);
    EXPECT_EQ(r.action, Action::Error);
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

// Many rows sit just past a limit: 18446744073709551616 is 2^64, one more than 64 bits hold, and
// 2027 is no leap year, so it has no 29 February. "--assets --headless" shows that a following
// option is not swallowed as a value, while the "-1" after --seed is taken as one and refused as a
// number. In the last row --help comes first, yet the later unknown option still decides, so
// parsing must not stop at --help.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--bogus"}, "unknown option '--bogus'"},
        BadCase{"ShortUnknown", {"-x"}, "unknown option '-x'"},
        BadCase{"Positional", {"level7"}, "unexpected argument 'level7'"},
        BadCase{"MissingValueAtEnd", {"--script"}, "--script needs a value"},
        BadCase{"MissingValueBeforeFlag", {"--assets", "--headless"}, "--assets needs a value"},
        BadCase{"EmptyInlineValue", {"--data-dir="}, "--data-dir needs a non-empty value"},
        BadCase{"ValueOnSwitch", {"--headless=yes"}, "--headless takes no value"},
        BadCase{"SeedNotANumber", {"--seed", "abc"}, "--seed: 'abc'"},
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed: '-1'"},
        BadCase{"SeedTrailing", {"--seed", "12x"}, "--seed: '12x'"},
        BadCase{"SeedTooBig", {"--seed", "18446744073709551616"}, "--seed:"},
        BadCase{"DateNoDay", {"--date", "2027-02-29"}, "--date: '2027-02-29' is not a day"},
        BadCase{"DateShape", {"--date", "3.1.2027"}, "--date: '3.1.2027'"},
        BadCase{"DateBefore2000", {"--date", "1999-12-31"}, "--date: '1999-12-31'"},
        BadCase{"WindowNoX", {"--window", "540"}, "--window: '540'"},
        BadCase{"WindowZero", {"--window", "0x960"}, "--window: '0x960'"},
        BadCase{"WindowNegative", {"--window=540x-960"}, "--window: '540x-960'"},
        BadCase{"WindowHuge", {"--window", "99999x10"}, "--window: '99999x10'"},
        BadCase{"WindowJunk", {"--window", "540x960px"}, "--window: '540x960px'"},
        BadCase{"LangWithBlank", {"--lang", "e n"}, "--lang: 'e n'"},
        BadCase{"SecondsZero", {"--seconds", "0"}, "--seconds: '0'"},
        BadCase{"SecondsNan", {"--seconds", "nan"}, "--seconds: 'nan'"},
        BadCase{"SecondsWithScript", {"--seconds", "2", "--script", "a.qa"}, "do not go together"},
        BadCase{"MonkeyZero", {"--monkey", "0"}, "--monkey: '0'"},
        BadCase{"MonkeyOverADay", {"--monkey", "1e9"}, "--monkey: '1e9'"},
        BadCase{
            "MonkeyWithScript", {"--monkey", "60", "--script", "a.qa"}, "--monkey and --script"},
        BadCase{
            "MonkeyWithSeconds", {"--monkey", "60", "--seconds", "2"}, "--monkey and --seconds"},
        BadCase{"ErrorBeatsHelp", {"--help", "--bogus"}, "unknown option"}),
    [](const auto& info) { return std::string(info.param.label); });

// Mixes both ways to give a value, "--screenshot=out.png" and "--script s.qa", and puts the
// switches --headless, --trace and --debug-keys between them, so a switch that consumed the next
// argument would upset the options after it.
TEST(CommandLine, ReadsEveryOption) {
    const auto r = CommandLine::Parse({"--headless", "--script",
                                       "s.qa",       "--screenshot=out.png",
                                       "--data-dir", "d",
                                       "--assets",   "a",
                                       "--trace",    "--log",
                                       "l.txt",      "--lang",
                                       "pt-BR",      "--seed",
                                       "42",         "--window",
                                       "540x960",    "--debug-keys",
                                       "--date",     "2028-02-29"});
    // Stops here on an error, since the checks below would only repeat it as a row of wrong
    // values.
    ASSERT_EQ(r.action, Action::Run) << r.error;
    // 2028 is a leap year, so this day exists; the table above refuses the same day of 2027.
    EXPECT_EQ(r.options.date, (engine::Date{2028, 2, 29}));
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.script, std::filesystem::path("s.qa"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(o.assets, std::filesystem::path("a"));
    EXPECT_EQ(o.logFile, std::filesystem::path("l.txt"));
    EXPECT_EQ(o.lang, "pt-BR");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_TRUE(o.debugKeys);
}

// An empty command line is valid and means a plain run.
TEST(CommandLine, DefaultsAndSpecialActions) {
    const auto none = CommandLine::Parse({});
    EXPECT_EQ(none.action, Action::Run);
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.debugKeys);
    EXPECT_FALSE(none.options.seed);
    // Zero stands for no --window given. It cannot be confused with a size asked for, because
    // "0x960" is refused.
    EXPECT_EQ(none.options.windowWidth, 0);

    EXPECT_EQ(CommandLine::Parse({"--help"}).action, Action::Help);
    EXPECT_EQ(CommandLine::Parse({"-h"}).action, Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--version"}).action, Action::Version);
    // Help wins even when it comes after --version, so the result does not depend on which was
    // read last.
    EXPECT_EQ(CommandLine::Parse({"--version", "--help"}).action, Action::Help);
    // The largest seed still fits.
    EXPECT_EQ(CommandLine::Parse({"--seed", "18446744073709551615"}).options.seed,
              18446744073709551615ull);
    // 2.5 and 60 have exact float values, so plain equality is enough here.
    EXPECT_EQ(CommandLine::Parse({"--seconds", "2.5"}).options.seconds, 2.5f);
    EXPECT_EQ(CommandLine::Parse({"--monkey=60"}).options.monkey, 60.f);
    EXPECT_FALSE(none.options.monkey);
}

// Searches the text for each flag and leaves wording and layout free. The list is kept by hand: a
// new option is checked only once it is added here.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = CommandLine::Usage("spotfive");
    for (const char* flag : {"--help", "--version", "--data-dir", "--assets", "--headless",
                             "--script", "--screenshot", "--trace", "--log", "--lang", "--seed",
                             "--window", "--seconds", "--monkey", "--debug-keys"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace spotfive
