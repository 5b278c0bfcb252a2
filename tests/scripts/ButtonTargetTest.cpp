// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"
#include "qa/ScriptParser.h"
#include "qa/ScriptPlayer.h"

namespace spotfive {
namespace {

// Notes what the buttons pass it.
class Picker : public engine::Component {
    SPOT_COMPONENT(Picker)
public:
    // One list for the three operations, each value turned into text, so a test can compare what
    // was called and in what order.
    std::vector<std::string> picks;
    void Pick(int n) { picks.push_back(std::to_string(n)); }
    void Language(std::string code) { picks.push_back(code); }
    // std::to_string writes a float with six decimals, so the scene's 0.5 is noted as "0.500000".
    void Volume(float v) { picks.push_back(std::to_string(v)); }
};
// The names given here are what the scene's "op" entries refer to and what a script writes after
// "button:", so a renamed operation must change in all three places.
void Picker::Describe(engine::TypeInfo<Picker>& t) {
    t.Op("Pick", &Picker::Pick).Op("Language", &Picker::Language).Op("Volume", &Picker::Volume);
}

// Three slots in a scroll view 300 high (the third lies below what it shows), two language
// buttons and a volume button.
constexpr const char* kScene = R"({"objects": [
  {"name": "main", "components": [{"type": "Picker"}]},
  {"name": "event_system", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "grid", "rect": {"pos": [0, 300], "size": [400, 300]},
     "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "content",
                                        "horizontal": false}],
     "children": [
       {"name": "content", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                    "pivot": [0.5, 1], "size": [400, 600]}, "children": [
         {"name": "slot_1", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "pos": [0, -50], "size": [100, 100]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "/main", "op": "Pick", "arg": 1}]}]},
         {"name": "slot_2", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "pos": [0, -200], "size": [100, 100]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "/main", "op": "Pick", "arg": 2}]}]},
         {"name": "slot_3", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "pos": [0, -500], "size": [100, 100]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "/main", "op": "Pick", "arg": 3}]}]}]}]},
    {"name": "button_en", "rect": {"pos": [-200, -200], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/main", "op": "Language", "arg": "en"}]}]},
    {"name": "button_es", "rect": {"pos": [200, -200], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/main", "op": "Language", "arg": "es"}]}]},
    {"name": "button_loud", "rect": {"pos": [0, -400], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "/main", "op": "Volume", "arg": 0.5}]}]}
  ]}
]})";

class ButtonTarget : public ::testing::Test {
protected:
    // The order matters: Picker is registered and the text "main" stored before LoadScene, which
    // needs both. The recorder is attached after the load, and one frame runs before a script
    // starts.
    void SetUp() override {
        engine::InstallUi(world);
        world.types.Register<Picker>();
        world.services.Provide<engine::FontMetrics>(&fonts);
        world.services.Provide<engine::Renderer>(&renderer);
        world.resources.AddMemoryText("main", kScene);
        world.LoadScene("main");
        recorder.Attach(world.log);
        clock.Tick(world);
    }
    // Plays `text`; the failure, or empty.
    std::string Play(const std::string& text) {
        // The name given here is not a file on disk; it returns as the "test.qa:1:" prefix of the
        // failures.
        auto parsed = ScriptParser::Parse(text, "test.qa");
        EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        player = std::make_unique<ScriptPlayer>(world, parsed.script, recorder);
        world.inputSource = player.get();
        // At most 600 frames of 1/60 s, that is 10 seconds of game time, so a script that never
        // finishes cannot hang the test.
        for (int i = 0; i < 600 && !player->Finished(); ++i) clock.Tick(world);
        // The world holds a bare pointer to the player, and the next Play destroys that player
        // when it assigns a new one, so the pointer is cleared first.
        world.inputSource = nullptr;
        return player->Failed() ? player->Failure() : std::string();
    }
    // Returns a copy of everything noted since SetUp; a second Play in the same test adds to the
    // list and does not restart it.
    std::vector<std::string> Picks() { return world.Find("/main")->GetComponent<Picker>()->picks; }

    engine::Engine world;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer{nullptr, 720, 1280};
    engine::NullClock clock{1.f / 60.f};
    LogRecorder recorder;
    // A member, not a local of Play, so that a test can still read Failure() afterwards. Declared
    // last, it is destroyed first, while the world and recorder it was built with still exist.
    std::unique_ptr<ScriptPlayer> player;
};

// The script asks for slot 2 before slot 1 and for "es" before "en", against the order of the
// scene, so a player that ignored the argument and took the first match would note other values.
TEST_F(ButtonTarget, TheArgumentPicksAmongButtonsCallingTheSameOperation) {
    EXPECT_EQ(Play("tap button:Pick:2\ntap button:Language:es\ntap button:Language:en\n"
                   "tap button:Volume:0.5\ntap button:Pick"),
              "");
    EXPECT_EQ(Picks(), (std::vector<std::string>{"2", "es", "en", "0.500000", "1"}))
        << "without an argument, the first that can be tapped";
}

// Pick:3 has a button, but it is out of view, and the message must name both the slot and the
// view. The other arguments match no button at all, whether a number (4), a word given to an int
// operation (two) or an unknown code (fr).
TEST_F(ButtonTarget, RefusalsSayWhy) {
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"tap button:Pick:3",
         "test.qa:1: tap button:Pick:3: no visible, interactable button calls 'Pick' with 3: "
         "/Canvas/grid/content/slot_3 is scrolled out of its view /Canvas/grid (drag the view "
         "to bring it in)"},
        {"tap button:Pick:4",
         "test.qa:1: tap button:Pick:4: no button in the scene calls 'Pick' "
         "with 4"},
        {"tap button:Pick:two", "no button in the scene calls 'Pick' with two"},
        {"tap button:Language:fr", "no button in the scene calls 'Language' with fr"},
    };
    // The cases share one world, each with a new player. The match is on a part of the message, so
    // the later rows can leave out the file and line prefix.
    for (const auto& c : cases) {
        EXPECT_NE(Play(c.script).find(c.failure), std::string::npos)
            << c.script << "\ngot: " << player->Failure();
    }
    // A refused tap must not reach any operation, not even that of another button.
    EXPECT_TRUE(Picks().empty());
}

// The content is 600 high in a view of 300, so it can travel 300. slot_3 is centred 500 below the
// content's top and covers 450 to 550, so it is wholly in view after 250. The drag moves 310,
// enough to reach the end.
TEST_F(ButtonTarget, ASlotScrolledIntoViewCanBeTapped) {
    EXPECT_EQ(Play("drag @360,480 @360,170 0.3\nwait 0.5\ntap button:Pick:3"), "");
    EXPECT_EQ(Picks(), (std::vector<std::string>{"3"}));
}

// Only the colon after the operation separates; later ones belong to the argument, so an address
// keeps its own colons.
TEST(ButtonTargetParse, TheArgumentIsWhatFollowsTheOperation) {
    auto r = ScriptParser::Parse("tap button:Open:https://example.org/a:b\ntap button:Go", "t.qa");
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    EXPECT_EQ(r.script.commands[0].target.text, "Open");
    EXPECT_EQ(r.script.commands[0].target.argument, "https://example.org/a:b");
    // No argument is nullopt, not an empty string; the player then takes any button that calls the
    // operation.
    EXPECT_EQ(r.script.commands[1].target.argument, std::nullopt);
    // An empty operation and an empty argument are both errors, so "Pick:" is not taken for a
    // plain "Pick".
    for (const char* bad : {"tap button::3", "tap button:Pick:"}) {
        auto e = ScriptParser::Parse(bad, "t.qa");
        ASSERT_FALSE(e.Ok()) << bad;
        EXPECT_NE(e.errors.front().find("names no"), std::string::npos) << e.errors.front();
    }
}

}  // namespace
}  // namespace spotfive
