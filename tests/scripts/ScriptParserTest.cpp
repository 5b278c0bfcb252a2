// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "qa/ScriptParser.h"

namespace spotfive {
namespace {

using Kind = ScriptCommand::Kind;
using TKind = ScriptTarget::Kind;

// Parses a script of one line and returns its command. The checks here do not stop the test, so a
// line that fails gives a default command instead of a read from an empty list; the caller's own
// checks then fail as well.
ScriptCommand ParseOne(const std::string& line) {
    auto r = ScriptParser::Parse(line, "t.qa");
    EXPECT_TRUE(r.Ok()) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_EQ(r.script.commands.size(), 1u);
    return r.script.commands.empty() ? ScriptCommand{} : r.script.commands.front();
}

TEST(ScriptParser, ReadsEveryCommand) {
    auto c = ParseOne("wait 1.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_FLOAT_EQ(c.seconds, 1.5f);
    // The longest duration is itself allowed; 600.1 is among the refused lines further down.
    EXPECT_FLOAT_EQ(ParseOne("wait 600").seconds, ScriptParser::kMaxSeconds);

    c = ParseOne("  tap @10,20  # a comment");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_EQ(c.target.kind, TKind::Point);
    EXPECT_EQ(c.target.point, engine::Vec2(10, 20));
    // The source keeps the comment and loses only the blanks in front of the line.
    EXPECT_EQ(c.source, "tap @10,20  # a comment");

    c = ParseOne("hold name:button_hint 0.6");
    EXPECT_EQ(c.kind, Kind::Hold);
    EXPECT_EQ(c.target.kind, TKind::Name);
    EXPECT_EQ(c.target.text, "button_hint");
    EXPECT_FLOAT_EQ(c.seconds, 0.6f);

    c = ParseOne("drag /Canvas/a /Canvas/b");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_EQ(c.target.text, "/Canvas/a");
    EXPECT_EQ(c.target2.text, "/Canvas/b");
    // A drag without a time gets the default, while an explicit 0 is kept as it is. A hold of 0 is
    // refused.
    EXPECT_FLOAT_EQ(c.seconds, ScriptCommand::kDefaultDragSeconds);
    EXPECT_FLOAT_EQ(ParseOne("drag @1,1 @2,2 0").seconds, 0.f);

    // Picture points may be negative, as they count from the picture's centre, while a negative
    // screen point such as @-1,5 is refused. The 2 at the end is the scale, not the time, which
    // stays at its default.
    c = ParseOne("pinch picture:b:-12.5,40 2");
    EXPECT_EQ(c.kind, Kind::Pinch);
    EXPECT_EQ(c.target.kind, TKind::Picture);
    EXPECT_EQ(c.target.picture, 'b');
    EXPECT_EQ(c.target.point, engine::Vec2(-12.5f, 40));
    EXPECT_FLOAT_EQ(c.scale, 2.f);
    EXPECT_FLOAT_EQ(c.seconds, ScriptCommand::kDefaultPinchSeconds);

    c = ParseOne("key Escape");
    EXPECT_EQ(c.kind, Kind::Key);
    // Key names are turned to lower case, as are the disk faults below, so scripts may write them
    // either way.
    EXPECT_EQ(c.name, "escape");

    // The quotes keep the blank inside one argument and are not part of the name.
    c = ParseOne("screenshot \"shots/main menu.png\"");
    EXPECT_EQ(c.kind, Kind::Screenshot);
    EXPECT_EQ(c.name, "shots/main menu.png");

    c = ParseOne("disk ReadOnly");
    EXPECT_EQ(c.kind, Kind::Disk);
    EXPECT_EQ(c.name, "readonly");
    EXPECT_FALSE(c.IsExpect());

    c = ParseOne("date 2027-01-04");
    EXPECT_EQ(c.kind, Kind::Date);
    // The day stays text in the command, though the parser has already checked that it exists:
    // 2027-02-30 is refused.
    EXPECT_EQ(c.name, "2027-01-04");
    EXPECT_FALSE(c.IsExpect());

    c = ParseOne("screen 844x390");
    EXPECT_EQ(c.kind, Kind::Screen);
    EXPECT_EQ(c.width, 844);
    EXPECT_EQ(c.height, 390);
    EXPECT_FALSE(c.IsExpect());

    for (const char* line :
         {"expect buttons 48", "expect texts 12", "expect pictures 60", "expect letterbox 2.5"}) {
        c = ParseOne(line);
        EXPECT_EQ(c.kind, Kind::ExpectLayout) << line;
        EXPECT_TRUE(c.IsExpect()) << line;
    }
    // After the loop c still holds the last line, expect letterbox 2.5. The four layout checks
    // share one kind, and the name tells them apart.
    EXPECT_EQ(c.name, "letterbox");
    EXPECT_FLOAT_EQ(c.number, 2.5f);
    c = ParseOne("expect contrast 4.5");
    EXPECT_EQ(c.kind, Kind::ExpectContrast);
    EXPECT_FLOAT_EQ(c.number, 4.5f);
    c = ParseOne("expect distinct ring cross 20");
    EXPECT_EQ(c.kind, Kind::ExpectDistinct);
    // The two objects go into name and text, and the colour difference into number.
    EXPECT_EQ(c.name, "ring");
    EXPECT_EQ(c.text, "cross");
    EXPECT_FLOAT_EQ(c.number, 20.f);

    c = ParseOne("tap diff:3:A");
    EXPECT_EQ(c.target.kind, TKind::Difference);
    EXPECT_EQ(c.target.number, 3);
    // The picture letter is turned to lower case: A is stored as a.
    EXPECT_EQ(c.target.picture, 'a');

    c = ParseOne("tap button:SetStateLevels");
    EXPECT_EQ(c.target.kind, TKind::Button);
    // Unlike key names, a button's text keeps its capitals.
    EXPECT_EQ(c.target.text, "SetStateLevels");
}

TEST(ScriptParser, ReadsEveryExpectation) {
    // An empty name or text means that the command leaves the field unset, or, for expect text
    // with "", that an empty text is asked for. The objects named by active, inactive and text are
    // not compared here.
    struct Case {
        const char* line;
        Kind kind;
        const char* name;
        const char* text;
    };
    // In a quoted text, a backslash before a quote gives a plain quote, and a # does not start a
    // comment. A value without blanks may go without quotes, as 1.0.0 does beside "en-US".
    const Case cases[] = {
        {"expect state Levels", Kind::ExpectState, "Levels", ""},
        {"expect active /Canvas/view_main", Kind::ExpectActive, "", ""},
        {"expect inactive name:view_pause", Kind::ExpectInactive, "", ""},
        {"expect text name:title \"Spot \\\"Five\\\" # not a comment\"", Kind::ExpectText, "",
         "Spot \"Five\" # not a comment"},
        {"expect text name:title \"\"", Kind::ExpectText, "", ""},
        {"expect pref app_version 1.0.0", Kind::ExpectPref, "app_version", "1.0.0"},
        {"expect pref setting_language \"en-US\"", Kind::ExpectPref, "setting_language", "en-US"},
        {"expect sound sfx_button", Kind::ExpectSound, "sfx_button", ""},
        {"expect host \"cmd\\\":\\\"7\"", Kind::ExpectHost, "", "cmd\":\"7"},
        {"expect log \"APP RESET\"", Kind::ExpectLog, "", "APP RESET"},
    };
    for (const Case& c : cases) {
        // Names the script line in every failure below, since the checks are the same for each
        // case.
        SCOPED_TRACE(c.line);
        const ScriptCommand cmd = ParseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_TRUE(cmd.IsExpect());
        EXPECT_EQ(cmd.name, c.name);
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(ScriptParser, ReadsNegatedExpectations) {
    struct Case {
        const char* line;
        Kind kind;
        const char* name;
        const char* text;
    };
    // The word no is read in either case. Each command keeps the kind of its positive form and
    // differs only in the negated flag, so code that handles the kind must look at the flag too. A
    // negated pref takes a key and no value.
    const Case cases[] = {
        {"expect no sound sfx_button", Kind::ExpectSound, "sfx_button", ""},
        {"expect NO host \"\\\"cmd\\\":\\\"7\"", Kind::ExpectHost, "", "\"cmd\":\"7"},
        {"expect no log \"APP RESET\"", Kind::ExpectLog, "", "APP RESET"},
        {"expect no pref data_level_unlocked_2", Kind::ExpectPref, "data_level_unlocked_2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptCommand cmd = ParseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_TRUE(cmd.negated);
        EXPECT_EQ(cmd.name, c.name);
        EXPECT_EQ(cmd.text, c.text);
    }
    // The plain form must leave the flag false.
    EXPECT_FALSE(ParseOne("expect sound sfx_button").negated);
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
    // The error part is only a piece of the message, enough to tell which rule refused the line.
    struct Case {
        const char* line;
        const char* errorPart;
    };
    // Each line must break exactly one rule as the parser sees it, because errors are matched to
    // cases by position. A case that parsed, or gave two errors, would shift all those after it.
    const Case cases[] = {
        {"tapp @1,1", "unknown command 'tapp'"},
        {"wait", "usage: wait SECONDS"},
        {"wait -1", "'-1' is not a number of seconds"},
        {"wait soon", "'soon' is not a number of seconds"},
        {"wait inf", "'inf' is not a number of seconds"},
        {"hold @1,1 0", "(more than 0)"},
        // Durations are bounded, so every script ends.
        {"wait 1e30", "'1e30' is not a number of seconds (0 or more), at most 600"},
        {"wait 600.1", "at most 600"},
        {"hold @1,1 3e38", "(more than 0), at most 600"},
        {"drag @1,1 @2,2 1e9", "at most 600"},
        {"pinch @1,1 2 700", "at most 600"},
        {"tap @1", "not a screen point"},
        {"tap @-1,5", "lies off the screen"},
        {"tap @1,2,3", "not a screen point"},
        {"tap button_play", "is not a target"},
        {"tap name:", "names nothing"},
        {"tap name:a/b", "a name has no '/'"},
        {"tap /Canvas//x", "not an object path"},
        {"tap /", "not an object path"},
        {"tap diff:0:a", "numbered from 1"},
        {"tap diff:1:c", "not a difference"},
        {"tap diff:x:a", "not a difference"},
        {"tap picture:a:1", "not a picture point"},
        {"pinch @1,1 0", "not a pinch scale"},
        {"pinch @1,1 3e38", "not a pinch scale (a number more than 0, at most 80)"},
        {"pinch @1,1 80.5", "at most 80"},
        {"pinch @1,1 nan", "not a pinch scale"},
        {"pinch @1,1", "usage: pinch"},
        {"drag @1,1", "usage: drag"},
        {"tap @1,1 @2,2", "usage: tap TARGET"},
        {"key", "usage: key NAME"},
        {"disk", "usage: disk full|readonly|remove|ok"},
        {"disk wet", "'wet' is not a disk fault (full, readonly, remove or ok)"},
        {"date", "usage: date YYYY-MM-DD"},
        {"date 2027-02-30", "'2027-02-30' is not a day written YYYY-MM-DD"},
        {"date 4.1.2027", "'4.1.2027' is not a day"},
        {"screen", "usage: screen WxH"},
        {"screen 844", "'844' is not a screen size"},
        {"screen 0x390", "is not a screen size"},
        {"screen 84.5x390", "is not a screen size"},
        {"screen 20000x390", "is not a screen size"},
        {"expect buttons", "usage: expect buttons DP"},
        {"expect buttons big", "'big' is not a size in dp"},
        {"expect pictures 120", "'120' is not a percentage (0 to 100)"},
        {"expect contrast 0.5", "'0.5' is not a contrast ratio (1 to 21)"},
        {"expect contrast", "usage: expect contrast RATIO"},
        {"expect distinct ring 20", "usage: expect distinct OBJECT OBJECT DELTA"},
        {"expect distinct ring cross far", "'far' is not a colour difference"},
        {"expect", "usage: expect"},
        {"expect colour red", "unknown expectation 'colour'"},
        {"expect text name:a", "usage: expect text"},
        {"expect text name:a two words", "usage: expect text"},
        {"expect active @1,1", "is not an object"},
        {"expect active button:Op", "is not an object"},
        {"expect log APP RESET", "quote a text with blanks"},
        {"expect log \"\"", "needs a non-empty text"},
        {"expect no", "usage: expect no sound NAME"},
        {"expect no sound", "usage: expect no sound NAME"},
        {"expect no pref key 1", "usage: expect no sound NAME"},
        {"expect no state Main", "'expect no state' is not a check"},
        {"expect no log \"\"", "expect no log needs a non-empty text"},
        {"expect text name:a \"open", "a quoted text is not closed"},
        {"expect text name:a \"x\"y", "a blank must follow a quoted text"},
    };
    // All cases go into one script, so the parser has to carry on after an error. The comment and
    // the blank line at the top take up two line numbers without adding an error.
    std::string text = "# header\n\n";
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    const auto r = ScriptParser::Parse(text, "bad.qa");
    // Ends the test if the counts differ, as the loop below reads r.errors by the index of the
    // case.
    ASSERT_EQ(r.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string prefix = "bad.qa:" + std::to_string(i + 3) + ": ";
        // A reverse search limited to position 0 is a test for "starts with"; it gives 0 only when
        // the message begins with the prefix.
        EXPECT_EQ(r.errors[i].rfind(prefix, 0), 0u) << r.errors[i];
        EXPECT_NE(r.errors[i].find(cases[i].errorPart), std::string::npos)
            << cases[i].line << " -> " << r.errors[i];
    }
    // No bad line may leave a half-read command behind.
    EXPECT_TRUE(r.script.commands.empty());
}

TEST(ScriptParser, KeepsLineNumbersAcrossBlanksCommentsAndCrLf) {
    // Mixes both kinds of line end. The lines are: 1 a comment, 2 empty, 3 the wait, 4 only
    // blanks, 5 the tap after a tab, 6 a comment with no line end.
    const auto r = ScriptParser::Parse("# c\r\n\r\nwait 1\r\n   \n\ttap @5,5\r\n# end", "x.qa");
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].line, 3);
    EXPECT_EQ(r.script.commands[1].line, 5);
    // Neither the tab in front nor the carriage return at the end may stay in the source.
    EXPECT_EQ(r.script.commands[1].source, "tap @5,5");
    // An empty script is valid, not an error.
    EXPECT_TRUE(ScriptParser::Parse("", "empty.qa").Ok());
    // Some editors put these three bytes, the UTF-8 byte order mark, at the start of a file. Left
    // in place they would become part of the first word and make the command unknown.
    const auto bom = ScriptParser::Parse("\xEF\xBB\xBFwait 1", "bom.qa");
    ASSERT_TRUE(bom.Ok());
    EXPECT_EQ(bom.script.commands.at(0).kind, Kind::Wait);
}

}  // namespace
}  // namespace spotfive
