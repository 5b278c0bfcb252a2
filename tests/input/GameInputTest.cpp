// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/UiTypes.h"
#include "input/GameInputController.h"
#include "input/InputTypes.h"
#include "tests/input/InputWorld.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using inputtest::InputWorld;
using spotfive::GameInputController;
using spotfive::TouchState;

namespace {

// Writes down what the controller sends to the game and the presentation.
class RecordingInput : public GameInputController {
public:
    // Hits, misses, zooms and pans share this one list, so an expectation also fixes their order,
    // as in "reset" before "pan 0,0 x0.004".
    std::vector<std::string> calls;

protected:
    // None of these overrides calls the base version, so the tests need no game logic or
    // presentation object behind the controller.
    void SendGameHit(int id) override { calls.push_back("hit " + std::to_string(id)); }
    void SendGameMiss(int touchedImage, Vec2 p) override {
        calls.push_back("miss " + std::to_string(touchedImage) + " @" + Num(p.x) + "," + Num(p.y));
    }
    void SendZoomStart() override { calls.push_back("zoom start"); }
    void SendZoomUpdate(float t) override { calls.push_back("zoom " + Num(t)); }
    void SendZoomPanUpdate(Vec2 d, float speed) override {
        calls.push_back("pan " + Num(d.x) + "," + Num(d.y) + " x" + Num(speed));
    }
    void SendZoomReset() override { calls.push_back("reset"); }

private:
    // %g keeps six significant digits and drops trailing zeros, so a float 0.3 with its rounding
    // error still prints as "0.3". A negative zero would print as "-0", so an expected "pan 0,0"
    // also demands a positive zero from the controller.
    static std::string Num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
};

using Calls = std::vector<std::string>;

// The fourth member, the movement as the engine reports it, stays zero here. Pan distances
// expected by the tests can therefore come just from the difference between positions in
// successive frames.
Touch T(int finger, TouchPhase phase, Vec2 at) {
    return Touch{finger, phase, at, {}, 1};
}
constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Still = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;
constexpr auto Canceled = TouchPhase::Canceled;

// The game view in small, over a backdrop that takes touches: picture A ("image_a") above
// picture B ("view_game_image_b", as the presentation's field names it), both tagged
// "GameSurface"; over A the markers of differences 3, and of 2 and 5 at one place (5 in
// front); a hint button in front of A's lower right corner and a control outside the pictures.
// Frames last 0.2 s.
//   picture A  (0, 700) - (720, 1210)   marker 3 at (100, 800) - (180, 880)
//   picture B  (0, 100) - (720, 610)    markers 2, 5 at (300, 1000) - (380, 1080)
struct GameWorld : InputWorld {
    RecordingInput* input = nullptr;

    explicit GameWorld(float scale = 1.f) : InputWorld(scale) {
        // The base constructor has already run one step of 0.1 s; from here on two frames make up
        // the 0.4 s after which a touch becomes a pan.
        frame = 0.2f;
        AddPanel("view_game_bg", {0, 0, 720, 1280});  // a backdrop that takes touches
        engine::SceneObject& a = AddPanel("image_a", {0, 700, 720, 510}, "GameSurface");
        // Marker rectangles are relative to picture A, whose corner is at (0, 700): (100, 100)
        // here becomes (100, 800) on the canvas.
        AddPanel("view_game_hit_a_3", {100, 100, 80, 80}, "GameDifference", &a);
        // Marker 5 is added after 2 at the same place and so lies in front of it. That order is
        // what the "hit 2" expectation for the hindmost marker rests on.
        AddPanel("view_game_hit_a_2", {300, 300, 80, 80}, "GameDifference", &a);
        AddPanel("view_game_hit_a_5", {300, 300, 80, 80}, "GameDifference", &a);
        // Covers (500, 1000) - (580, 1080) on the canvas; its number 0 stands for no difference,
        // so a tap on it must come out as a miss.
        AddPanel("view_game_hit_a_0", {500, 300, 80, 80}, "GameDifference", &a);
        // A sibling added after picture A, so it lies in front and covers (620, 700) - (720, 800).
        AddPanel("button_hints", {620, 700, 100, 100}, "Button");
        // Picture B ends at y 610 and picture A starts at 700, which leaves a strip where just the
        // backdrop takes touches.
        AddPanel("view_game_image_b", {0, 100, 720, 510}, "GameSurface");
        AddPanel("button_pause", {0, 1220, 100, 60}, "Button");
        input = &canvas->AddComponent<RecordingInput>();
        // The canvas has to be set before the step below, the first one the controller takes part
        // in.
        input->canvas = canvas->GetComponent<engine::Canvas>();
        Step();
    }
    // A one-finger touch: down at `at`, then one frame per position, then lifted (as `lift`) at
    // the last position.
    void Gesture(Vec2 at, const std::vector<Vec2>& path, TouchPhase lift = Ended) {
        // The gesture runs path.size() + 2 frames. With an empty path the lift follows in the
        // frame right after the press.
        Frame({T(0, Began, at)});
        Vec2 last = at;
        for (Vec2 p : path) {
            // The phase is derived from the positions, so a repeated point is reported as
            // Stationary and a path of equal points is a hold.
            Frame({T(0, p == last ? Still : Moved, p)});
            last = p;
        }
        // The lift repeats the last position, so it adds no movement of its own.
        Frame({T(0, lift, last)});
    }
    Calls Take() {
        Calls out = std::move(input->calls);
        // A moved-from vector is valid but its content is unspecified; clearing it makes sure the
        // next calls start from an empty list.
        input->calls.clear();
        return out;
    }
};

const Vec2 kBlankA{400, 900};  // picture A, off every marker
// At scale 2 picture B covers y 200 to 1220 in pixels, so this point lies on it at both scales.
const Vec2 kBlankB{400, 300};

// A touch stays a tap up to and including 60 px and while it is held for less than 0.4 s. Past
// either limit it turns into a pan, and its end then reports neither hit nor miss.
TEST(GameInputController, TapOrPanByDistanceAndTime) {
    struct Case {
        const char* what;
        float scale;
        std::vector<Vec2> path;  // one frame of 0.2 s each, as offsets from the press
        TouchPhase lift;
        Calls want;
    };
    const std::string missA = "miss 1 @400,900";
    // The limit is multiplied by the canvas scale: at scale 2 it is 120 px, so 119 is a tap and
    // 121 a pan. In the case that goes out and back, the frame reaching 61 px just starts the pan;
    // the return from 61 to 0 is what sends 61 - 0 = 61.
    const Case cases[] = {
        {"lifted at once", 1.f, {}, Ended, {missA}},
        {"59 px away, lifted after 0.2 s", 1.f, {{59, 0}}, Ended, {missA}},
        {"60 px is still a tap", 1.f, {{0, 60}}, Ended, {missA}},
        {"61 px away becomes a pan: neither hit nor miss", 1.f, {{61, 0}}, Ended, {}},
        {"out to 61 px and back is a pan", 1.f, {{61, 0}, {0, 0}}, Ended, {"pan 61,0 x0.004"}},
        {"cancelled within the tolerance is a tap", 1.f, {{30, 0}}, Canceled, {missA}},
        {"held 0.4 s becomes a pan", 1.f, {{0, 0}, {0, 0}}, Ended, {}},
        // Picture B: with the canvas at scale 2, picture A lies off the screen.
        {"scale 2: 119 px is a tap", 2.f, {{119, 0}}, Ended, {"miss 2 @400,300"}},
        {"scale 2: 121 px is a pan", 2.f, {{121, 0}}, Ended, {}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no finger, zoom or recorded call carries over.
        GameWorld w(c.scale);
        const Vec2 down = c.scale == 1.f ? kBlankA : kBlankB;
        std::vector<Vec2> path;
        for (Vec2 d : c.path) path.push_back(down + d);
        w.Gesture(down, path, c.lift);
        EXPECT_EQ(w.Take(), c.want) << c.what;
        // Tap, pan or cancel, the end of the touch must leave no state and no tracked finger
        // behind, or the next touch would not count as a first one.
        EXPECT_EQ(w.input->State(), TouchState::None) << c.what;
        EXPECT_EQ(w.input->FingerId1(), -1) << c.what;
    }
}

// What counts is the point of the press, both for finding a marker and for the position in a miss.
// The lift merely decides that it was a tap.
TEST(GameInputController, TapResolvesIntoHitOrMissWhereTheFingerWentDown) {
    struct Case {
        const char* what;
        Vec2 down, up;
        Calls want;
    };
    // Lifts lie at most 60 px from the press and come after one held frame of 0.2 s, so these
    // touches stay taps. The hint button does not shield the picture behind it: (650, 750) is
    // still a miss on picture 1.
    const Case cases[] = {
        {"on marker 3", {140, 840}, {140, 840}, {"hit 3"}},
        {"down on marker 3, lifted 50 px off it", {140, 840}, {190, 840}, {"hit 3"}},
        {"down beside marker 3, lifted on it", {200, 840}, {140, 840}, {"miss 1 @200,840"}},
        {"two markers: the hindmost counts", {340, 1040}, {340, 1040}, {"hit 2"}},
        {"a marker named 0 is a miss", {540, 1040}, {540, 1040}, {"miss 1 @540,1040"}},
        {"picture B", kBlankB, kBlankB, {"miss 2 @400,300"}},
        {"on the hint button over picture A", {650, 750}, {650, 750}, {"miss 1 @650,750"}},
        {"off the pictures", {50, 1250}, {50, 1250}, {}},
        {"outside everything", {50, 650}, {50, 650}, {}},
    };
    for (const Case& c : cases) {
        GameWorld w;
        w.Gesture(c.down, {c.up});
        EXPECT_EQ(w.Take(), c.want) << c.what;
    }
}

TEST(GameInputController, TouchBegunOffTheSurfaceIsIgnoredLaterToo) {
    GameWorld w;
    // This press lands on the pause button, which does not carry the "GameSurface" tag.
    w.Frame({T(0, Began, {50, 1250})});
    // Sliding onto the picture is no press, so finger 0 stays untracked and leaves the first place
    // free for finger 1.
    w.Frame({T(0, Moved, kBlankA)});
    w.Frame({T(1, Began, kBlankB)});  // a finger on the surface: the first of a touch
    EXPECT_EQ(w.input->State(), TouchState::Touch);
    EXPECT_EQ(w.input->FingerId1(), 1);
    // Both fingers lift in one frame, yet just finger 1 gives a result, and it names picture 2,
    // where that finger went down.
    w.Frame({T(0, Ended, kBlankA), T(1, Ended, kBlankB)});
    EXPECT_EQ(w.Take(), Calls{"miss 2 @400,300"});
}

TEST(GameInputController, PanSendsTheNegatedMovementEveryFrame) {
    GameWorld w;
    w.Frame({T(0, Began, kBlankA)});
    // 70 px is past the tolerance, so this frame switches from Touch to Pan.
    w.Frame({T(0, Moved, kBlankA + Vec2{70, 0})});
    EXPECT_EQ(w.input->State(), TouchState::Pan);
    EXPECT_TRUE(w.Take().empty()) << "no movement in the frame the pan starts";
    // Each pan is the previous position minus the new one: 70 - 80 = -10 here, 0 for the still
    // frame, then 80 - 75 = 5 and 0 - 20 = -20.
    w.Frame({T(0, Moved, kBlankA + Vec2{80, 0})});
    w.Frame({T(0, Still, kBlankA + Vec2{80, 0})});
    w.Frame({T(0, Moved, kBlankA + Vec2{75, 20})});
    EXPECT_EQ(w.Take(), (Calls{"pan -10,0 x0.004", "pan 0,0 x0.004", "pan 5,-20 x0.004"}));
    w.Frame({T(0, Ended, kBlankA + Vec2{75, 20})});
    EXPECT_EQ(w.input->State(), TouchState::None);
    EXPECT_TRUE(w.Take().empty());
}

// The ratio grows by the change in finger distance times 0.25 times the frame time and is held
// between 0 and 1. For 10 px that is 10 x 0.25 x 0.2 = 0.5; 1000 px would give 50 and stops at 1,
// and -10 px from 0 stays at 0.
TEST(GameInputController, PinchZoomsByTheChangeOfSpreadAndStaysWithinRange) {
    struct Case {
        const char* what;
        float spread;  // change of the distance between the fingers in one frame, pixels
        float want;    // zoom ratio: change x 0.25 per pixel per second x 0.2 s
    };
    const Case cases[] = {
        {"apart by 10 px", 10.f, 0.5f}, {"apart by 4 px", 4.f, 0.2f},
        {"far apart", 1000.f, 1.f},     {"together from none", -10.f, 0.f},
        {"not moving", 0.f, 0.f},
    };
    for (const Case& c : cases) {
        GameWorld w;
        const Vec2 a{200, 900}, b{400, 900};
        w.Frame({T(0, Began, a)});
        // The frame in which the second finger lands already reports the zoom, with the ratio
        // unchanged since there is no earlier distance to compare with.
        w.Frame({T(0, Still, a), T(1, Began, b)});
        EXPECT_EQ(w.input->State(), TouchState::Zoom) << c.what;
        EXPECT_EQ(w.Take(), (Calls{"zoom start", "zoom 0"})) << c.what;
        // Moving just the second finger along x makes the change in distance equal to the spread,
        // as both fingers share the same y.
        w.Frame({T(0, Still, a), T(1, Moved, b + Vec2{c.spread, 0})});
        EXPECT_FLOAT_EQ(w.input->ZoomRatio(), c.want) << c.what;
        // Every zooming frame reports, also when nothing moved.
        w.Frame({T(0, Still, a), T(1, Still, b + Vec2{c.spread, 0})});
        EXPECT_EQ(w.Take().size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(w.input->ZoomRatio(), c.want) << c.what;
    }
}

// Two fingers down, spread apart so that the zoom stands at `ratio` (a multiple of 0.05).
void ZoomTo(GameWorld& w, float ratio, Vec2 a, Vec2 b) {
    // Call this with no finger tracked and the zoom at 0, because the change is added to the ratio
    // that already stands.
    w.Frame({T(0, Began, a)});
    w.Frame({T(0, Still, a), T(1, Began, b)});
    // At 0.2 s a frame, one pixel is worth 0.25 x 0.2 = 0.05, so a ratio of 0.3 takes 6 px and
    // 0.005 takes 0.1 px.
    w.Frame({T(0, Still, a), T(1, Moved, b + Vec2{ratio / 0.05f, 0})});
    // A failing ASSERT leaves just this helper; the calling test runs on.
    ASSERT_NEAR(w.input->ZoomRatio(), ratio, 1e-5f);
    // Drops the calls made while zooming in, so the caller's next Take starts after them.
    w.Take();
}

TEST(GameInputController, FingersFarOffTheScreenNeverMakeTheZoomNotANumber) {
    // Spreads too large for a float: the first frame's is infinite (zoomed all the way in),
    // the next frame's change is infinity minus infinity.
    GameWorld w;
    ZoomTo(w, 0.5f, {200, 900}, {400, 900});
    const Vec2 far0{-3e38f, 900}, far1{3e38f, 900};
    w.Frame({T(0, Moved, far0), T(1, Moved, far1)});
    EXPECT_FLOAT_EQ(w.input->ZoomRatio(), 1.f);
    w.Frame({T(0, Still, far0), T(1, Still, far1)});
    EXPECT_FLOAT_EQ(w.input->ZoomRatio(), 1.f);
    for (float v : {std::nanf(""), -INFINITY, INFINITY, -0.5f, 0.25f, 2.f})
        EXPECT_FALSE(std::isnan(engine::Clamp01(v))) << v;
    EXPECT_EQ(engine::Clamp01(std::nanf("")), 0.f);
}

// When one of two fingers lifts, a ratio under 0.01 is set to 0 and reported as a reset, while a
// larger one is kept. The reset has to come before the first pan of the remaining finger.
TEST(GameInputController, ZoomEndSnapsBackOnlyBelowOnePercent) {
    struct Case {
        float ratio;
        Calls want;
        float after;
    };
    // The lift and the other finger's record in one frame: it pans at once.
    const Case cases[] = {{0.005f, {"reset", "pan 0,0 x0.004", "pan 0,0 x0.004"}, 0.f},
                          {0.3f, {"pan 0,0 x0.004", "pan 0,0 x0.004"}, 0.3f}};
    for (const Case& c : cases) {
        GameWorld w;
        const Vec2 a{200, 900}, b{400, 900};
        ZoomTo(w, c.ratio, a, b);
        // The place where ZoomTo left the second finger, so the pans that follow have zero
        // movement.
        const Vec2 b2 = b + Vec2{c.ratio / 0.05f, 0};
        w.Frame({T(0, Ended, a), T(1, Still, b2)});
        w.Frame({T(1, Still, b2)});
        EXPECT_EQ(w.Take(), c.want) << c.ratio;
        EXPECT_EQ(w.input->State(), TouchState::Pan) << c.ratio;
        EXPECT_NEAR(w.input->ZoomRatio(), c.after, 1e-6f) << c.ratio;
    }
}

// The finger that stays must be measured from its own last position. Measured from the lifted
// finger, 200 px away, the picture would leap.
TEST(GameInputController, LiftingOneOfTwoFingersPansOnWithTheOtherWithoutAJump) {
    const Vec2 a{200, 900}, b{400, 900};
    {
        GameWorld w;  // the first finger lifts: the second takes its place
        ZoomTo(w, 0.5f, a, b);
        const Vec2 b2 = b + Vec2{10, 0};
        // The lift comes first in the list, so finger 1 has already taken over when its own record
        // is read: 10 - 15 = -5 in the same frame.
        w.Frame({T(0, Ended, a), T(1, Moved, b2 + Vec2{5, 0})});
        EXPECT_EQ(w.input->State(), TouchState::Pan);
        EXPECT_EQ(w.input->FingerId1(), 1);
        EXPECT_EQ(w.Take(), Calls{"pan -5,0 x0.004"}) << "its record after the lift pans";
        w.Frame({T(1, Moved, b2 + Vec2{25, 0})});
        EXPECT_EQ(w.Take(), Calls{"pan -20,0 x0.004"}) << "from its last position";
        w.Frame({T(1, Ended, b2 + Vec2{25, 0})});
        EXPECT_EQ(w.input->State(), TouchState::None);
        EXPECT_TRUE(w.Take().empty()) << "the end of a pan is no tap";
    }
    {
        GameWorld w;  // the second finger lifts: the first pans on
        ZoomTo(w, 0.5f, a, b);
        // Here the remaining finger's record stands before the lift, and the frame is expected to
        // send nothing. The first pan comes with the next movement, 900 - 892 = 8.
        w.Frame({T(0, Still, a), T(1, Ended, b)});
        w.Frame({T(0, Moved, a + Vec2{0, -8})});
        EXPECT_EQ(w.Take(), Calls{"pan 0,8 x0.004"});
        EXPECT_EQ(w.input->FingerId1(), 0);
    }
}

TEST(GameInputController, SecondFingerJoinsATouchOrAPanAndAThirdChangesNothing) {
    const Vec2 a{200, 900}, b{400, 900};
    {
        GameWorld w;  // during a pan; the zoom goes on from where it stood
        ZoomTo(w, 0.3f, a, b);
        // With 0.3 above the one percent limit, lifting both fingers keeps the ratio, which the
        // later pinch must pick up again.
        w.Frame({T(0, Ended, a), T(1, Ended, b)});
        w.Frame({T(0, Began, a)});
        w.Frame({T(0, Moved, a + Vec2{100, 0})});
        ASSERT_EQ(w.input->State(), TouchState::Pan);
        w.Take();
        // Records are handled in list order: finger 0 still pans by nothing, then finger 1 lands
        // and starts the zoom at the kept 0.3.
        w.Frame({T(0, Still, a + Vec2{100, 0}), T(1, Began, b + Vec2{100, 0})});
        EXPECT_EQ(w.Take(), (Calls{"pan 0,0 x0.004", "zoom start", "zoom 0.3"}));
        // A third finger, on the surface or off it, is not tracked.
        w.Frame(
            {T(0, Still, a + Vec2{100, 0}), T(1, Still, b + Vec2{100, 0}), T(2, Began, kBlankB)});
        w.Frame({T(0, Still, a + Vec2{100, 0}), T(1, Still, b + Vec2{100, 0}),
                 T(2, Moved, kBlankB + Vec2{300, 0})});
        w.Frame({T(0, Still, a + Vec2{100, 0}), T(1, Still, b + Vec2{100, 0}),
                 T(2, Ended, kBlankB + Vec2{300, 0})});
        // One report for each of the three frames; the third finger's press, movement and lift add
        // no call of their own.
        EXPECT_EQ(w.Take(), (Calls{"zoom 0.3", "zoom 0.3", "zoom 0.3"}));
        EXPECT_EQ(w.input->State(), TouchState::Zoom);
        EXPECT_EQ(w.input->FingerId1(), 0);
        EXPECT_EQ(w.input->FingerId2(), 1);
    }
    {
        GameWorld w;  // during a touch that moved a little: the pinch starts from where it is
        w.Frame({T(0, Began, a)});
        w.Frame({T(0, Moved, a + Vec2{-40, 0})});
        // The starting distance is taken now, from x 160 to 400, which is 240 px. Had the 200 px
        // from the first press been used, the 40 px change would drive the zoom straight to 1.
        w.Frame({T(0, Still, a + Vec2{-40, 0}), T(1, Began, b)});
        EXPECT_EQ(w.input->State(), TouchState::Zoom);
        EXPECT_EQ(w.Take(), (Calls{"zoom start", "zoom 0"}));
    }
}

TEST(GameInputController, ResetEnableAndDisable) {
    const Vec2 a{200, 900}, b{400, 900};
    GameWorld w;
    ZoomTo(w, 0.5f, a, b);
    // Clears fingers, state and ratio in one go and reports a single reset, even with both fingers
    // still down.
    w.input->ResetZoom();
    EXPECT_EQ(w.Take(), Calls{"reset"});
    EXPECT_EQ(w.input->State(), TouchState::None);
    EXPECT_EQ(w.input->ZoomRatio(), 0.f);
    EXPECT_EQ(w.input->FingerId1(), -1);
    EXPECT_EQ(w.input->FingerId2(), -1);
    // The fingers that were down are forgotten: their records change nothing.
    w.Frame({T(0, Ended, a), T(1, Moved, b)});
    EXPECT_TRUE(w.Take().empty());

    // Works again from 0 because the reset cleared the ratio.
    ZoomTo(w, 0.5f, a, b);
    w.input->SetEnabled(false);
    EXPECT_TRUE(w.Take().empty()) << "a zoom of 0.5 stays when disabled";
    w.input->SetEnabled(true);
    EXPECT_EQ(w.input->State(), TouchState::None);
    EXPECT_EQ(w.input->ZoomRatio(), 0.f);
    EXPECT_TRUE(w.Take().empty()) << "enabling leaves the pictures as they are";
    // Disabling applies the same limit as the end of a zoom: 0.5 stayed silent above, while 0 is
    // under 0.01 and sends the reset.
    w.input->SetEnabled(false);
    EXPECT_EQ(w.Take(), Calls{"reset"}) << "ratio 0 on disabling snaps back";
}

TEST(GameInputController, FingersThatStopReportingAreForgotten) {
    const Vec2 a{200, 900}, b{400, 900};
    GameWorld w;
    // A ratio below one percent, so that losing a finger also shows the snap back.
    ZoomTo(w, 0.005f, a, b);
    w.Frame({T(1, Still, b)});  // the first finger vanished without lifting
    EXPECT_EQ(w.input->State(), TouchState::Pan);
    EXPECT_EQ(w.input->FingerId1(), 1);
    // Unlike a reported lift, a vanished finger leads to no pan in the same frame; just the reset
    // is sent.
    EXPECT_EQ(w.Take(), Calls{"reset"});
    w.Step();  // nothing reported at all
    EXPECT_EQ(w.input->State(), TouchState::None);
    w.Gesture(kBlankB, {});
    EXPECT_EQ(w.Take(), Calls{"miss 2 @400,300"}) << "the surface takes new touches";
}

TEST(GameInputController, ReportsAMissingCompanionAndGoesOn) {
    GameWorld w;
    // This controller has no overrides, so its own send methods run and look for companions that
    // were not set. It sits beside the recording one and gets the same touches.
    auto& plain = w.canvas->AddChild("plain").AddComponent<GameInputController>();
    plain.canvas = w.canvas->GetComponent<engine::Canvas>();
    w.Gesture(kBlankA, {});
    EXPECT_TRUE(w.engine.log.Contains("missing logicController"));
    // Reaching this call after the failed miss shows that a missing companion is logged and does
    // not stop the controller.
    plain.ResetZoom();
    EXPECT_TRUE(w.engine.log.Contains("missing uiController"));
}

TEST(GameInputController, SceneFileSetsTheTuning) {
    InputWorld w;
    // The scene names its components by type string, so both registrations have to come before the
    // build.
    engine::RegisterUiTypes(w.engine.types);
    spotfive::RegisterInputComponents(w.engine.types);
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[{"name":"view_game","components":[
        {"type":"GameInputController","canvas":"/ui_back","touchPxTolerance":30,
         "panTriggerTime":0.5,"zoomSpeed":0.5,"panSpeed":0.01}]}]})"),
                           "game.json", nullptr);
    auto* in = w.engine.Find("/view_game")->GetComponent<GameInputController>();
    ASSERT_NE(in, nullptr);
    // The path "/ui_back" resolves to the canvas that InputWorld made before the scene was loaded.
    EXPECT_EQ(in->canvas.Get(), w.canvas->GetComponent<engine::Canvas>());
    EXPECT_FLOAT_EQ(in->touchPxTolerance, 30.f);
    EXPECT_FLOAT_EQ(in->panTriggerTime, 0.5f);
    EXPECT_FLOAT_EQ(in->zoomSpeed, 0.5f);
    EXPECT_FLOAT_EQ(in->panSpeed, 0.01f);
    // The values in the scene differ from these defaults, so a field that was not read would show.
    // The pixel, time and speed figures in the other tests rest on these defaults.
    GameInputController defaults;
    EXPECT_FLOAT_EQ(defaults.touchPxTolerance, 60.f);
    EXPECT_FLOAT_EQ(defaults.panTriggerTime, 0.4f);
    EXPECT_FLOAT_EQ(defaults.zoomSpeed, 0.25f);
    EXPECT_FLOAT_EQ(defaults.panSpeed, 0.004f);
}

}  // namespace
