// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"
#include "qa/LayoutCheck.h"
#include "qa/ScriptParser.h"
#include "qa/ScriptPlayer.h"
#include "qa/ScriptProbe.h"

namespace spotfive {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// A canvas with a label, a button that renames it, a button inside a switched-off panel and a
// button that plays a sound.
constexpr const char* kScene = R"({"objects": [
  {"name": "main", "components": [{"type": "AudioSource"}]},
  {"name": "event_system", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "label", "rect": {"pos": [0, 400], "size": [400, 80]},
     "components": [{"type": "Text", "text": "before"}]},
    {"name": "button_rename", "rect": {"pos": [0, 0], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/Canvas/label", "component": "Text", "op": "SetText", "arg": "after"}]}]},
    {"name": "button_sound", "rect": {"pos": [0, -200], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/main", "component": "AudioSource", "op": "PlayOneShot", "arg": "beep"}]}]},
    {"name": "button_covered", "rect": {"pos": [0, -400], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/main", "component": "AudioSource", "op": "Play"}]}]},
    {"name": "blocker", "rect": {"pos": [0, -400], "size": [300, 150]},
     "components": [{"type": "Image", "color": "#00000080"}]},
    {"name": "panel", "active": false, "children": [
      {"name": "button_hidden", "rect": {"size": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [
         {"target": "/main", "component": "AudioSource", "op": "Stop"}]}]}]}
  ]}
]})";

// What the world saw in one tick. The touches and keys are copied out, because the next tick
// replaces them in the world's input.
struct Frame {
    std::vector<engine::Touch> touches;
    std::vector<std::string> keys;
};

// Gives fixed answers without looking at the engine, so a test can work out the expected touch
// positions by hand. The state is a public field that a test may change between two scripts.
class FakeProbe : public ScriptProbe {
public:
    std::optional<std::string> ScreenState(engine::Engine&) override { return state; }
    std::optional<Vec2> DifferencePoint(engine::Engine&, int number, char picture,
                                        std::string& error) override {
        // Refusing means filling in the error and returning nothing. The player puts that text
        // into its failure message, as the script line "tap diff:6:a" shows.
        if (number > 5) {
            error = "level 1 has 5 differences";
            return std::nullopt;
        }
        // The two pictures differ in height, so a mixed-up letter shows in y: diff:2:b gives (200,
        // 300), while diff:2:a would give (200, 900).
        return Vec2{100.f * number, picture == 'a' ? 900.f : 300.f};
    }
    std::optional<Vec2> PicturePoint(engine::Engine&, char, Vec2 point, std::string&) override {
        // Offsets count from the middle of the 720 x 1280 screen: -10,20 becomes (350, 660).
        return Vec2{360.f + point.x, 640.f + point.y};
    }
    std::string state = "Main";
};

// A probe of the game that fails the hard way.
class ThrowingProbe : public FakeProbe {
public:
    // Throws where the base class would report through the error string, so the player has to turn
    // an exception into an ordinary failed line.
    std::optional<Vec2> DifferencePoint(engine::Engine&, int, char, std::string&) override {
        throw std::runtime_error("no level is loaded");
    }
};

// Runs scripts against a real engine with null platform parts. SetUp builds the world and lays it
// out once; Play parses a script, makes a player the world's input source and ticks until the
// player is done. Tests then look at the recorded frames, at the player's verdict or at the scene.
// World and recorder live for a whole test, so what one script changes is still there for the
// next.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its components by type, so the UI and audio types are registered before
        // LoadScene reads them.
        engine::InstallUi(world);
        engine::RegisterAudioTypes(world.types);
        world.services.Provide<engine::FontMetrics>(&fonts);
        world.services.Provide<engine::Renderer>(&renderer);
        world.resources.AddMemoryText("main", kScene);
        world.LoadScene("main");
        // Attached ahead of any script, so entries a test writes to the log before calling Play
        // are found by the script's checks too.
        recorder.Attach(world.log);
        clock.Tick(world);  // laid out, as the app does before a script starts
    }

    // Plays `text` to its end; returns the input of every frame it produced.
    std::vector<Frame> Play(const std::string& text, std::size_t maxFrames = 2000) {
        // The name given here opens each failure message, followed by the line number: "test.qa:3:
        // ...".
        auto parsed = ScriptParser::Parse(text, "test.qa");
        EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        // Each call gets a fresh player with its own counts and verdict. Assigning it destroys the
        // previous one, to which the world's input source still points, so no tick may run until
        // the next line has replaced that pointer.
        player = std::make_unique<ScriptPlayer>(world, parsed.script, recorder);
        world.inputSource = player.get();
        std::vector<Frame> frames;
        // The cap keeps a script that never ends from hanging the run: 2000 ticks of 1/60 s are
        // about 33 seconds of game time, after which the Finished check below fails.
        while (!player->Finished() && frames.size() < maxFrames) {
            clock.Tick(world);
            // Read after the tick, so entry i holds the input that tick i delivered. The tick in
            // which the player finds nothing left to do is recorded as well, which is why a tap
            // yields three entries and the last one is empty.
            frames.push_back({world.input.Touches(), world.input.KeysDown()});
        }
        EXPECT_TRUE(player->Finished());
        return frames;
    }

    std::string Label() const {
        return world.Find("/Canvas/label")->GetComponent<engine::Text>()->text;
    }

    engine::Engine world;
    engine::NullFontMetrics fonts;
    // The tests' numbers depend on this size: the flip of y, the off-screen messages and the
    // middle at (360, 640).
    engine::NullRenderer renderer{nullptr, 720, 1280};
    // The fixed step turns seconds into a known number of frames: 0.1 s is 6 and 0.5 s is 30.
    engine::NullClock clock{1.f / 60.f};
    LogRecorder recorder;
    std::unique_ptr<ScriptPlayer> player;
};

// Frames in which the finger is absent add nothing, so the empty closing frame drops out and a tap
// reads as Began, Ended.
std::vector<TouchPhase> PhasesOf(const std::vector<Frame>& frames, int finger) {
    std::vector<TouchPhase> out;
    for (const Frame& f : frames)
        for (const auto& t : f.touches)
            if (t.fingerId == finger) out.push_back(t.phase);
    return out;
}

// Scripts count y down from the top edge and the engine counts it up from the bottom, so 200 in
// the script arrives as 1280 - 200 = 1080. The lift must carry the same point as the press.
TEST_F(ScriptPlayerTest, TapIsAPressThenALiftAtTheSamePointFromTheTopLeft) {
    const auto frames = Play("tap @100,200");
    ASSERT_EQ(frames.size(), 3u);  // press, lift, then the script is over
    ASSERT_EQ(frames[0].touches.size(), 1u);
    EXPECT_EQ(frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[0].touches[0].position, Vec2(100, 1280 - 200));
    ASSERT_EQ(frames[1].touches.size(), 1u);
    EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[1].touches[0].position, Vec2(100, 1080));
    EXPECT_TRUE(frames[2].touches.empty());
    EXPECT_FALSE(player->Failed());
}

// Press and lift have frames of their own around the duration, so 0.1 s gives 1 + 6 + 1 = 8
// touches.
TEST_F(ScriptPlayerTest, HoldReportsStationaryEveryFrameForItsDuration) {
    const auto frames = Play("hold @10,10 0.1");
    std::vector<TouchPhase> want{TouchPhase::Began};
    want.insert(want.end(), 6, TouchPhase::Stationary);  // 6 frames of 1/60 s
    want.push_back(TouchPhase::Ended);
    EXPECT_EQ(PhasesOf(frames, 0), want);
}

// 0.05 s is 3 frames of movement, which with the press and the lift makes 5 phases. The y of 640
// is half the height, so the flip leaves it unchanged.
TEST_F(ScriptPlayerTest, DragMovesInStepsWhoseDeltasAddUpAndLiftsAtTheEnd) {
    const auto frames = Play("drag @0,640 @60,640 0.05");
    const auto phases = PhasesOf(frames, 0);
    ASSERT_EQ(phases.size(), 5u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases[1], TouchPhase::Moved);
    EXPECT_EQ(phases[3], TouchPhase::Moved);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    Vec2 sum;
    // Starts after the press and stops before the empty closing frame, where at(0) would throw.
    // The lift is included, so it must not add movement of its own.
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        sum += frames[i].touches.at(0).deltaPosition;
    EXPECT_NEAR(sum.x, 60.f, 1e-3f);
    EXPECT_NEAR(sum.y, 0.f, 1e-3f);
    // The last move already reaches the end point, and the lift in the next frame happens there
    // without a further jump.
    EXPECT_EQ(frames[3].touches.at(0).position, Vec2(60, 640));
    EXPECT_EQ(frames[4].touches.at(0).position, Vec2(60, 640));
}

// A duration of 0 works out to no frames of movement, yet one Moved is required: without it the
// game would see a press at one point and a lift at another, with no movement reported between
// them.
TEST_F(ScriptPlayerTest, InstantDragStillMovesOnce) {
    const auto phases = PhasesOf(Play("drag @0,0 @100,0 0"), 0);
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(ScriptPlayerTest, PinchMovesTwoFingersFromTheirSpreadToItsScale) {
    const auto frames = Play("pinch @360,640 2 0.1");
    ASSERT_GE(frames.size(), 3u);
    // Distance ignores which finger is on which side, and at() makes a missing finger an exception
    // instead of a bad read.
    auto spread = [](const Frame& f) {
        return Vec2::Distance(f.touches.at(0).position, f.touches.at(1).position);
    };
    ASSERT_EQ(frames.front().touches.size(), 2u);
    EXPECT_EQ(frames.front().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frames.front().touches[1].phase, TouchPhase::Began);
    EXPECT_NEAR(spread(frames.front()), ScriptPlayer::kPinchSpread, 1e-3f);
    // The last entry is the empty closing frame, so the lift is the one before it.
    const Frame& lift = frames[frames.size() - 2];
    EXPECT_EQ(lift.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(lift.touches.at(1).phase, TouchPhase::Ended);
    EXPECT_NEAR(spread(lift), 2.f * ScriptPlayer::kPinchSpread, 1e-3f);
    // Centred on the target all the way.
    const Vec2 mid = (lift.touches[0].position + lift.touches[1].position) * 0.5f;
    EXPECT_NEAR(mid.x, 360.f, 1e-3f);
    EXPECT_NEAR(mid.y, 640.f, 1e-3f);
}

// The key takes frame 0, the wait frames 1 to 30 (0.5 s at 60 a second), the press frame 31 and
// the lift frame 32. With the closing frame that makes 34.
TEST_F(ScriptPlayerTest, WaitsAndKeysTakeTheirFramesAndTheNextCommandFollows) {
    const auto frames = Play("key escape\nwait 0.5\ntap @1,1");
    ASSERT_GE(frames.size(), 34u);
    EXPECT_EQ(frames[0].keys, std::vector<std::string>{"escape"});
    for (std::size_t i = 1; i <= 30; ++i) {
        EXPECT_TRUE(frames[i].touches.empty() && frames[i].keys.empty()) << "frame " << i;
    }
    ASSERT_EQ(frames[31].touches.size(), 1u);
    EXPECT_EQ(frames[31].touches[0].phase, TouchPhase::Began);
}

// The target names an operation, not an object: the player looks for a button whose onClick calls
// SetText, and the label shows that the click really went through. One check is counted, since a
// tap is not a check.
TEST_F(ScriptPlayerTest, ButtonTargetTapsTheButtonCallingTheOperation) {
    Play("tap button:SetText\nexpect text /Canvas/label \"after\"");
    EXPECT_FALSE(player->Failed()) << player->Failure();
    EXPECT_EQ(Label(), "after");
    EXPECT_EQ(player->ChecksPassed(), 1u);
}

TEST_F(ScriptPlayerTest, FailuresNameTheLineAndWhatWasSeen) {
    struct Case {
        const char* script;
        // A fragment to look for in the message, so a case can leave out the parts it is not
        // about.
        const char* failure;
    };
    const Case cases[] = {
        {"wait 0\n\ntap button:Stop",
         "test.qa:3: tap button:Stop: no visible, interactable button calls 'Stop': "
         "/Canvas/panel/button_hidden is inactive (its ancestor /Canvas/panel is switched off)"},
        {"tap button:Play",
         "no visible, interactable button calls 'Play': /Canvas/button_covered is covered or "
         "not hit at its centre (by /Canvas/blocker)"},
        {"tap button:Nothing",
         "test.qa:1: tap button:Nothing: no button in the scene calls 'Nothing'"},
        {"tap name:button_hidden", "/Canvas/panel/button_hidden is inactive (its ancestor"},
        {"tap /Canvas/missing", "test.qa:1: tap /Canvas/missing: no object at /Canvas/missing"},
        {"tap @800,10", "@800,10 lies off the screen (720 x 1280 pixels)"},
        {"pinch @600,640 2", "a finger would leave the screen (720 x 1280 pixels) at @800,640"},
        {"pinch @360,640 0.5\npinch @360,1200 80", "at @-7640,1200"},
        {"expect text /Canvas/label \"later\"", "/Canvas/label reads \"before\""},
        {"expect text name:button_rename \"x\"", "/Canvas/button_rename has no Text"},
        {"expect active name:button_hidden", "is inactive (its ancestor /Canvas/panel"},
        {"expect inactive /Canvas/label", "/Canvas/label is active"},
        {"expect log \"never written\"", "no log entry contains \"never written\""},
        {"expect state Main", "registered no ScriptProbe"},
        {"tap diff:1:a", "diff:1:a: the game has registered no ScriptProbe"},
        {"expect pref app_version 1.0", "this world has no preference store"},
        {"tap button:SetText\nexpect sound beep",
         "no sound entry named \"beep\" since the start (none at all)"},
    };
    // All cases share one world, so their order matters: the script that taps SetText comes last,
    // because it changes the label that an earlier case expects to read "before".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Play(c.script);
        ASSERT_TRUE(player->Failed());
        EXPECT_NE(player->Failure().find(c.failure), std::string::npos) << player->Failure();
    }
}

// The failing check counts as a command that ran, which gives 1. The unchanged label shows that
// the tap after it was never carried out.
TEST_F(ScriptPlayerTest, StopsAtTheFirstFailure) {
    Play("expect text /Canvas/label \"nope\"\ntap button:SetText");
    EXPECT_TRUE(player->Failed());
    EXPECT_EQ(Label(), "before");
    EXPECT_EQ(player->CommandsRun(), 1u);
}

TEST_F(ScriptPlayerTest, SoundsCountSinceTheLastSoundCheck) {
    Play("tap button:PlayOneShot\nexpect sound beep\nexpect sound beep");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("test.qa:3:"), std::string::npos) << player->Failure();
    EXPECT_NE(player->Failure().find("since the last expect sound"), std::string::npos);

    // Both taps fall into one stretch, and the message lists each sound in it, repeats included.
    Play("tap button:PlayOneShot\ntap button:PlayOneShot\nexpect sound bee");
    ASSERT_TRUE(player->Failed());  // a part of a name is not the name
    EXPECT_NE(player->Failure().find("seen: \"beep\" \"beep\""), std::string::npos)
        << player->Failure();
}

// The quotes are escaped twice, once for C++ and once for the script, so the text searched for is
// "cmd":"7". Both entries are written before the script starts and must still be found, and a part
// of an entry is enough.
TEST_F(ScriptPlayerTest, HostAndLogChecksFindText) {
    world.log.Trace("host", "receiveZorvaMessage {\"cmd\":\"7\"}");
    world.log.Info("Loading progress: 100%");
    Play("expect host \"\\\"cmd\\\":\\\"7\\\"\"\nexpect log \"progress: 100\"");
    EXPECT_FALSE(player->Failed()) << player->Failure();
}

TEST_F(ScriptPlayerTest, NegatedChecksHoldWhenNothingMatches) {
    world.log.Trace("host", "receiveZorvaMessage {\"cmd\":\"2\"}");
    // A silent tap; a part of a name is not the name; a sound consumed by its check is gone.
    const char* holds[] = {
        "tap button:SetText\nexpect no sound beep",
        "tap button:PlayOneShot\nexpect no sound bee",
        "tap button:PlayOneShot\nexpect sound beep\nexpect no sound beep",
        "expect no host \"\\\"cmd\\\":\\\"7\"",
        "expect no log \"never written\"",
    };
    // The scripts run one after another in the same world, with the host entry for cmd 2 present
    // throughout, so the check for cmd 7 has to pass by comparing text and not because the log is
    // empty.
    for (const char* script : holds) {
        Play(script);
        EXPECT_FALSE(player->Failed()) << script << ": " << player->Failure();
    }
    // The host entry was written before the script began and still counts as "since the start". A
    // failed negative check quotes what it matched, so the reader sees the unwanted entry.
    const std::pair<const char*, const char*> fails[] = {
        {"tap button:PlayOneShot\nexpect no sound beep",
         "test.qa:2: expect no sound beep: a sound entry named \"beep\" since the start; seen "
         "\"beep\""},
        {"expect no host \"\\\"cmd\\\":\\\"2\"",
         "a host entry containing \"\"cmd\":\"2\" since the start; seen "
         "\"receiveZorvaMessage {\"cmd\":\"2\"}\""},
        {"tap button:SetText\nexpect no log script", "a log entry contains \"script\": "},
    };
    for (const auto& [script, failure] : fails) {
        Play(script);
        ASSERT_TRUE(player->Failed()) << script;
        EXPECT_NE(player->Failure().find(failure), std::string::npos) << player->Failure();
    }
}

// The beep is recorded, the check for "other" passes, and the beep must still be there for the
// third line. If a negated check used up the stretch as a successful sound check does, that line
// would fail.
TEST_F(ScriptPlayerTest, NegatedSoundCheckLeavesTheStretchOpen) {
    // A check that nothing sounded does not end the stretch the next sound check reads.
    Play("tap button:PlayOneShot\nexpect no sound other\nexpect sound beep");
    EXPECT_FALSE(player->Failed()) << player->Failure();
}

TEST_F(ScriptPlayerTest, PrefsCompareByTheStoredKind) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "script_player_prefs";
    // The directory has a fixed name, so values left by an earlier run are cleared first;
    // otherwise "missing" might not be missing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Added by this test alone. The other tests run without a store, and one of them expects the
    // message that there is none.
    auto& prefs =
        world.services.Own(std::make_shared<engine::Preferences>(dir / "p.db", world.log));
    prefs.SetString("version", "1.0.0");
    prefs.SetInt("hints", 9);
    prefs.SetFloat("left_time", 2.5f);

    // The float is compared as a number, so 2.5 and 2.50 both match. The string is compared as
    // text, so "1.0" does not match "1.0.0" in the cases below.
    Play(
        "expect pref version 1.0.0\nexpect pref hints 9\nexpect pref left_time 2.5\n"
        "expect pref left_time 2.50\nexpect no pref missing");
    EXPECT_FALSE(player->Failed()) << player->Failure();

    // A word given for an integer, such as "nine", is a mismatch that reports the stored value,
    // not an error in the script.
    const std::pair<const char*, const char*> fails[] = {
        {"expect pref version 1.0", "version is the string \"1.0.0\""},
        {"expect pref hints 10", "hints is the integer 9"},
        {"expect pref hints nine", "hints is the integer 9"},
        {"expect pref left_time 2.6", "left_time is the number 2.5"},
        {"expect pref missing 1", "no value is stored under 'missing'"},
        {"expect no pref hints", "a value is stored under 'hints'"},
    };
    for (const auto& [script, failure] : fails) {
        Play(script);
        ASSERT_TRUE(player->Failed()) << script;
        EXPECT_NE(player->Failure().find(failure), std::string::npos) << player->Failure();
    }
}

// "main" matches the probe's "Main", so case does not matter here. The state check takes no frame
// of its own: the first tap has frames 0 and 1, the second 2 and 3. Points from the probe are used
// as they come, without the flip that @x,y gets.
TEST_F(ScriptPlayerTest, ProbeResolvesStatesDifferencesAndPicturePoints) {
    auto probe = std::make_shared<FakeProbe>();
    world.services.Own<ScriptProbe>(probe);
    auto frames = Play("expect state main\ntap diff:2:b\ntap picture:a:-10,20");
    EXPECT_FALSE(player->Failed()) << player->Failure();
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0].touches.at(0).position, Vec2(200, 300));  // already y up
    EXPECT_EQ(frames[2].touches.at(0).position, Vec2(350, 660));

    Play("tap diff:6:a");
    EXPECT_NE(player->Failure().find("diff:6:a: level 1 has 5 differences"), std::string::npos)
        << player->Failure();
    // The test keeps its own shared pointer to the probe, so it can change the answer after the
    // world has taken the probe over.
    probe->state = "Levels";
    Play("expect state Main");
    EXPECT_NE(player->Failure().find("the screen state is Levels"), std::string::npos);
}

TEST_F(ScriptPlayerTest, AnExceptionFromTheGameFailsTheLineInsteadOfTheRun) {
    world.services.Own<ScriptProbe>(std::make_shared<ThrowingProbe>());
    Play("wait 0.1\ntap diff:1:a\ntap button:SetText");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("test.qa:2: tap diff:1:a: stopped by an exception: no level "
                                     "is loaded"),
              std::string::npos)
        << player->Failure();
    EXPECT_EQ(Label(), "before");
}

}  // namespace
}  // namespace spotfive

namespace spotfive {
namespace {

// At two pixels a dp a button is 100 x 50 dp and its smaller side decides, so a minimum of 48
// passes and one of 60 fails.
TEST_F(ScriptPlayerTest, LayoutChecksMeasureWhatTheScreenShowsInDp) {
    // 320 dots per inch: two pixels a dp. The buttons are 200 x 100 pixels, 50 dp high.
    Play("expect buttons 48");
    EXPECT_FALSE(player->Failed()) << player->Failure();
    Play("expect buttons 60");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("is 50.0 dp across, less than 60.0 dp"), std::string::npos)
        << player->Failure();
    Play("expect texts 40");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("/Canvas/label is set at"), std::string::npos)
        << player->Failure();
    // Nothing draws the background: the frame is black above and below the widgets.
    Play("wait 0\nexpect letterbox 2");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("of the screen is letterbox, more than 2.0%"),
              std::string::npos)
        << player->Failure();
    // The scene has no game pictures. The check has to fail on that instead of passing because
    // there was nothing to measure.
    Play("expect pictures 50");
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("no picture object named 'view_game_image_a'"),
              std::string::npos);
}

// One command has to change the size in both the world and the renderer. The wait gives the canvas
// 6 frames to be laid out anew before the button is looked for.
TEST_F(ScriptPlayerTest, TheScreenTurnsForTheGameAndTheRenderer) {
    Play("screen 1280x720\nwait 0.1\nexpect active name:button_rename");
    EXPECT_FALSE(player->Failed()) << player->Failure();
    EXPECT_EQ(world.screen.width, 1280);
    EXPECT_EQ(world.screen.height, 720);
    EXPECT_EQ(renderer.Width(), 1280);
    EXPECT_EQ(renderer.Height(), 720);
    // A button at the middle of a 1280 x 720 screen now.
    const engine::Rect r = world.Find("/Canvas/button_rename")->rect.WorldRect();
    // The button is centred on the canvas, so its middle moves from 720 / 2 = 360 to 1280 / 2 =
    // 640.
    EXPECT_NEAR(r.Center().x, 640.f, 0.5f);
}

TEST(LayoutCheck, LetterboxIsTheBlackRowsAndColumnsAlongTheEdges) {
    // 10 x 10: two black rows at the top, one black column at the left; a black pixel inside
    // the picture does not count.
    std::vector<std::uint8_t> rgba(10 * 10 * 4, 255);
    // Pixel (x, y) starts at byte (y * 10 + x) * 4. Alpha stays at 255, so these pixels are black
    // by colour alone.
    auto black = [&](int x, int y) {
        std::uint8_t* p = &rgba[(y * 10 + x) * 4];
        p[0] = p[1] = p[2] = 0;
    };
    for (int x = 0; x < 10; ++x) black(x, 0), black(x, 1);
    // The column crosses the two black rows, so just 8 of its 10 pixels are new. Counting the
    // corner twice would give 30 instead of 28.
    for (int y = 0; y < 10; ++y) black(0, y);
    black(5, 5);
    EXPECT_FLOAT_EQ(LayoutCheck::LetterboxPercent(10, 10, rgba), 28.f);  // 20 + 8 of 100
    // Here alpha is 0 as well and the pixels still count as black. Every row and column is a bar,
    // and the result must stop at 100.
    std::vector<std::uint8_t> all(10 * 10 * 4, 0);
    EXPECT_FLOAT_EQ(LayoutCheck::LetterboxPercent(10, 10, all), 100.f);
    EXPECT_FLOAT_EQ(LayoutCheck::LetterboxPercent(10, 10, {}), 0.f) << "no frame, no bars";
}

}  // namespace
}  // namespace spotfive
