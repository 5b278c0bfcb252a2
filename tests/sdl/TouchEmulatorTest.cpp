// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/ScreenMapping.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/TouchEmulator.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// Feeds hand-built SDL events to the touch emulator and checks what a game would read from Input
// in the frame just run. Most tests go through Driver, which calls the emulator directly under a
// made-up clock; the SdlInput tests push into SDL's own queue instead and let Poll or Engine::Step
// fetch the events. SDL's window points count y down from the top while touches count y up from
// the bottom, so on this 400 x 800 screen window y 600 is screen y 200. Phases, key-downs and
// scroll belong to one frame, so the order and number of frames in a test are part of what it
// checks.
constexpr int kW = 400, kH = 800;

// Takes window points with y down, as SDL reports them, so the expected touch has 800 - y. The
// zeroed event leaves fields such as the click count at 0.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL carries a whole and a precise wheel amount, and both are filled so that they agree. The cast
// drops the fraction: 0.5 would give y 0 beside preciseY 0.5. Positive is away from the user, with
// the direction not flipped.
SDL_Event Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}
// Sets the key symbol but no modifier bits, so a test that holds Ctrl has to send Ctrl's own
// key-down and, to let go, its key-up.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// SDL gives finger positions as fractions of the window from its top left corner: (0.25, 0.5) is
// window point (100, 400) here. The touch device is the same for all of them, so fingers differ by
// id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Feeds events frame by frame the way SdlInput does: what must wait stays queued, in order.
struct Driver {
    TouchEmulator emulator;
    // Events that Feed has not accepted yet; they outlive the frame and go first in the next one.
    std::deque<SDL_Event> queue;
    // Seconds on a clock that moves by 1/60 per Frame and not with real time, which makes the
    // wheel's idle time a fixed number of frames.
    double now = 0.0;
    Input input;

    // Window and drawable have the same size and the aspect of 0 asks for no fixed shape, so one
    // window point is one screen pixel and only y is turned over.
    explicit Driver(TouchEmulator::Options options = {}) : emulator(options) {
        emulator.SetMapping(ScreenMapping::Fit(kW, kH, kW, kH, 0.f));
    }
    // Runs one whole frame and returns the touches it left. Calling it with no events still
    // matters: it lets waiting events in, moves the clock and gives held fingers their next phase.
    const std::vector<Touch>& Frame(std::initializer_list<SDL_Event> events = {}) {
        // New events join behind those left over. The loop below stops at the first one Feed
        // refuses, and nothing behind it may overtake it.
        queue.insert(queue.end(), events.begin(), events.end());
        input.BeginFrame();
        emulator.BeginFrame(now);
        while (!queue.empty() && emulator.Feed(queue.front(), input)) queue.pop_front();
        emulator.EndFrame(input);
        // The clock moves after the frame, so the first frame runs at time 0.
        now += 1.0 / 60.0;
        return input.Touches();
    }
    // Checks the count as well as fetching the touch, so each use also states that no second
    // finger is down.
    const Touch& Only() const {
        EXPECT_EQ(input.TouchCount(), 1);
        return input.Touches().front();
    }
    // Distance between the two fingers in screen pixels, the value a pinch gesture is read from.
    float Spread() const {
        EXPECT_EQ(input.TouchCount(), 2);
        return Vec2::Distance(input.Touches()[0].position, input.Touches()[1].position);
    }
};

TEST(TouchEmulator, LeftButtonIsOneFingerThroughEveryPhase) {
    Driver d;
    d.Frame({MouseButton(true, 100, 600)});
    EXPECT_EQ(d.Only().fingerId, 0);
    EXPECT_EQ(d.Only().phase, TouchPhase::Began);
    EXPECT_EQ(d.Only().position, Vec2(100, 200)) << "y up from the bottom of the screen";
    d.Frame();
    EXPECT_EQ(d.Only().phase, TouchPhase::Stationary) << "held still";
    d.Frame();
    EXPECT_EQ(d.Only().phase, TouchPhase::Stationary) << "every frame while held";
    // Two motions in one frame become one touch update. The delta runs from the last frame's (100,
    // 200) to (130, 220), which is (30, 20), and not from the motion in between, which would give
    // (20, 10).
    d.Frame({MouseMove(110, 590), MouseMove(130, 580)});
    EXPECT_EQ(d.Only().phase, TouchPhase::Moved);
    EXPECT_EQ(d.Only().position, Vec2(130, 220));
    EXPECT_EQ(d.Only().deltaPosition, Vec2(30, 20)) << "movement since the last frame";
    d.Frame({MouseButton(false, 130, 580)});
    EXPECT_EQ(d.Only().phase, TouchPhase::Ended);
    // Ended is shown for a single frame; after that the finger is gone from the list.
    EXPECT_EQ(d.Frame().size(), 0u);
    d.Frame({MouseMove(10, 10)});
    EXPECT_EQ(d.input.TouchCount(), 0) << "hovering is no finger";
    EXPECT_EQ(d.input.PointerPosition(), Vec2(10, 790));
}

TEST(TouchEmulator, ClickShorterThanAFrameStillBeginsAndEndsInTwoFrames) {
    Driver d;
    // Four events arrive at once but are spread over three frames: the press at (50, 750), then
    // the release at (60, 750), then the second press at (200, 400). A game that looks at phases
    // once a frame would miss a click whose press and release were merged.
    d.Frame({MouseButton(true, 50, 50), MouseMove(60, 50), MouseButton(false, 60, 50),
             MouseButton(true, 200, 400)});
    EXPECT_EQ(d.Only().phase, TouchPhase::Began);
    EXPECT_EQ(d.Only().position, Vec2(50, 750)) << "the press point, not where it moved";
    d.Frame();
    EXPECT_EQ(d.Only().phase, TouchPhase::Ended);
    EXPECT_EQ(d.Only().position, Vec2(60, 750));
    d.Frame();
    EXPECT_EQ(d.Only().phase, TouchPhase::Began) << "the second click, in order";
    EXPECT_EQ(d.Only().position, Vec2(200, 400));
}

TEST(TouchEmulator, WheelPinchesWithTwoFingersWhoseDistanceFollowsTheNotches) {
    TouchEmulator::Options options;
    // At 1/60 s a frame, 0.25 s is 15 frames; the loop further down counts on this.
    options.wheelIdleSeconds = 0.25;
    Driver d(options);
    // The pointer has to be placed before the wheel turns, because the first finger lands on it.
    d.Frame({MouseMove(100, 400)});
    d.Frame({Wheel(1)});
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[0].fingerId, 0);
    EXPECT_EQ(d.input.Touches()[1].fingerId, 1);
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(d.input.Touches()[0].position, Vec2(100, 400)) << "first finger at the pointer";
    const float start = d.Spread();
    // The fingers start half the screen's width apart: 0.5 * 400 = 200 pixels.
    EXPECT_NEAR(start, 0.5f * kW, 0.01f);
    EXPECT_GT(d.input.Touches()[1].position.x, 100.f) << "towards the middle of the screen";

    // The notch that started the pinch is not lost: the first frame shows both fingers at their
    // starting distance, and this one moves the second finger by wheelStep times the screen
    // height.
    d.Frame();
    EXPECT_NEAR(d.Spread(), start + options.wheelStep * kH, 0.01f) << "a notch away spreads";
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Moved);
    // Notches add up over the pinch: one away and two towards leave -1, one step below the
    // starting distance.
    d.Frame({Wheel(-1), Wheel(-1)});
    EXPECT_NEAR(d.Spread(), start - options.wheelStep * kH, 0.01f) << "notches towards pinch";
    EXPECT_EQ(d.input.ScrollDelta(), Vec2()) << "a pinching wheel does not scroll";
    // A hundred notches would take the distance far below zero, so it stops at minSpread.
    d.Frame({Wheel(-100)});
    EXPECT_NEAR(d.Spread(), options.minSpread, 0.01f) << "the fingers never cross";

    // Fourteen frames after the last notch are 14/60 = 0.233 s, short of 0.25 s. The frame after
    // the loop comes at 15/60 s and lets the fingers go.
    for (int i = 0; i < 14; ++i) d.Frame();  // resting, still within the idle time
    ASSERT_EQ(d.input.TouchCount(), 2);
    d.Frame();
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Canceled) << "virtual: never a click";
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Canceled);
    EXPECT_EQ(d.Frame().size(), 0u);
}

TEST(TouchEmulator, TheRouterSendsTheWheelToScrollingPinchingOrNothing) {
    // Top third pinches, middle third scrolls, bottom third has nothing (screen y is up).
    Driver d;
    // Keeps the points the router was asked about, in screen coordinates, to show when it is asked
    // as well as what its answer does.
    std::vector<Vec2> asked;
    d.emulator.SetWheelRouter([&asked](Vec2 at) {
        asked.push_back(at);
        return at.y > 533 ? WheelRoute::Pinch : at.y > 266 ? WheelRoute::Scroll : WheelRoute::None;
    });
    d.Frame({MouseMove(200, 400)});  // screen y 400
    // Screen y 400 lies between 266 and 533, so the router answers Scroll and the two notches
    // arrive as ScrollDelta with no finger down.
    d.Frame({Wheel(2)});
    EXPECT_EQ(d.input.TouchCount(), 0);
    EXPECT_EQ(d.input.ScrollDelta(), Vec2(0, 2));
    EXPECT_EQ(d.input.PointerPosition(), Vec2(200, 400));
    // The move comes before the wheel in the same frame, so the router already sees the new point
    // (200, 100).
    d.Frame({MouseMove(200, 700), Wheel(1)});  // screen y 100
    EXPECT_EQ(d.input.TouchCount(), 0);
    EXPECT_EQ(d.input.ScrollDelta(), Vec2()) << "nothing there: not even a scroll";
    d.Frame({MouseMove(200, 100), Wheel(1)});  // screen y 700
    EXPECT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.ScrollDelta(), Vec2());
    EXPECT_EQ(asked, (std::vector<Vec2>{{200, 400}, {200, 100}, {200, 700}}));
    // Screen y 400 would mean Scroll if the router were asked again. The pinch from the frame
    // before keeps the wheel, so the count of questions stays at three.
    d.Frame({MouseMove(200, 400), Wheel(1)});
    EXPECT_EQ(asked.size(), 3u) << "a pinch under way goes on wherever the pointer is";
    EXPECT_EQ(d.input.ScrollDelta(), Vec2());
}

// The whole path: SDL's wheel through SdlInput, the world's user interface deciding from its hit
// test, the scroll view or the game's fingers taking it.
TEST(SdlInput, TheWheelGoesWhereTheWorldsHitTestSays) {
    UseHeadlessSdl();
    Engine engine;  // 720 x 1280: the canvas's units are the screen's pixels
    InstallUi(engine);
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    engine.CreateObject("event_system").AddComponent<EventSystem>();
    // Anchors and pivot at zero put the box's lower left corner at pos, and with both anchors on
    // one point sizeDelta is the box's full size. The positions can then be read as screen pixels.
    auto box = [&](const char* name, Vec2 pos, Vec2 size) -> SceneObject& {
        SceneObject& o = canvas.AddChild(name);
        o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
        o.rect.anchoredPosition = pos;
        o.rect.sizeDelta = size;
        o.AddComponent<Image>();
        return o;
    };
    SceneObject& grid = box("grid", {0, 700}, {400, 300});  // screen y 700..1000
    SceneObject& content = grid.AddChild("content");
    // The content is 1200 high in a view of 300, which leaves 900 to scroll; with nothing to spare
    // the position could not move.
    content.rect.sizeDelta = {400, 1200};
    auto& scroll = grid.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    box("picture", {0, 0}, {400, 300}).SetTag("GameSurface");  // screen y 0..300
    // There is no window here, so the screen's own size serves for turning window points into
    // screen pixels.
    SdlInput sdl(nullptr, engine.screen);
    sdl.RouteWheelThrough(engine);
    engine.inputSource = &sdl;
    auto frame = [&](std::initializer_list<SDL_Event> events) {
        // Copies each event because the list's elements are const and SDL_PushEvent takes a
        // pointer to a non-const one.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        engine.Step(1.f / 60.f);
    };
    frame({});
    const float top = scroll.VerticalNormalizedPosition();
    // Window y 430 is screen y 1280 - 430 = 850, inside the grid's 700..1000. A notch towards the
    // user scrolls down, which lowers the normalized position.
    frame({MouseMove(200, 430), Wheel(-1)});  // over the grid
    EXPECT_LT(scroll.VerticalNormalizedPosition(), top);
    EXPECT_EQ(engine.input.TouchCount(), 0);
    const float scrolled = scroll.VerticalNormalizedPosition();
    // Screen y 1280 - 780 = 500 falls in the gap between 300 and 700, so neither the view nor the
    // fingers take the notch.
    frame({MouseMove(200, 780), Wheel(-1)});  // between them: nothing
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), scrolled);
    EXPECT_EQ(engine.input.TouchCount(), 0);
    EXPECT_EQ(engine.input.ScrollDelta(), Vec2());
    // Screen y 1280 - 1130 = 150 is on the tagged picture, and the same wheel now becomes fingers
    // in place of scrolling.
    frame({MouseMove(200, 1130), Wheel(1)});  // over the picture: the pinch's two fingers
    EXPECT_EQ(engine.input.TouchCount(), 2);
    EXPECT_EQ(engine.input.ScrollDelta(), Vec2());
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), scrolled);
    // sdl is declared after engine and is destroyed first, so the engine must not be left with a
    // pointer to it.
    engine.inputSource = nullptr;
}

TEST(TouchEmulator, WheelWhileTheButtonIsHeldAddsOnlyTheSecondFinger) {
    Driver d;
    // The held button is already finger 0, so the wheel has to add to it and not start two new
    // fingers.
    d.Frame({MouseButton(true, 300, 400)});
    d.Frame({Wheel(1)});
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Began);
    EXPECT_LT(d.input.Touches()[1].position.x, 300.f) << "towards the middle";
    // The button's finger ends as a normal lift, while the one the wheel added is cancelled in the
    // same frame, so the game does not see a second tap.
    d.Frame({MouseButton(false, 300, 400)});
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Canceled);
}

TEST(TouchEmulator, CtrlDragMirrorsASecondFingerAboutTheScreenCentre) {
    Driver d;
    // The second finger is the first one mirrored about the centre (200, 400): (150, 500) gives
    // (400 - 150, 800 - 500) = (250, 300). The distance between them is about 224.
    d.Frame({Key(true, SDLK_LCTRL), MouseButton(true, 150, 300)});  // screen (150, 500)
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[1].position, Vec2(250, 300));
    const float start = d.Spread();
    // Screen (100, 600) mirrors to (300, 200), about 447 apart.
    d.Frame({MouseMove(100, 200)});  // away from the centre
    EXPECT_GT(d.Spread(), start);
    EXPECT_EQ(d.input.Touches()[1].position, Vec2(300, 200));
    // Screen (180, 420) mirrors to (220, 380), about 57 apart and so below the starting distance.
    d.Frame({MouseMove(180, 380)});  // towards it
    EXPECT_LT(d.Spread(), start);
    d.Frame({Key(false, SDLK_LCTRL)});
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Canceled) << "letting Ctrl go lifts it";
    d.Frame({MouseMove(190, 380)});
    EXPECT_EQ(d.Only().phase, TouchPhase::Moved) << "the first finger goes on";
    d.Frame({Key(true, SDLK_RCTRL)});
    EXPECT_EQ(d.input.TouchCount(), 2) << "Ctrl pressed mid-drag starts the pinch";
}

TEST(TouchEmulator, KeysReachTheGameByNameAndEscapeIsTheBackKey) {
    Driver d;
    // Six key-downs give four names. The repeated q and F13 are left out, and the back key is
    // reported as a second "escape"; order and duplicates are kept.
    d.Frame({Key(true, SDLK_ESCAPE), Key(true, SDLK_q), Key(true, SDLK_q, true),
             Key(true, SDLK_F13), Key(true, SDLK_AC_BACK), Key(true, SDLK_7)});
    EXPECT_EQ(d.input.KeysDown(), (std::vector<std::string>{"escape", "q", "escape", "7"}));
    EXPECT_TRUE(d.input.GetKeyDown("escape"));
    d.Frame();
    EXPECT_TRUE(d.input.KeysDown().empty()) << "key-down lasts one frame";
}

TEST(TouchEmulator, RealTouchesAreRealFingersWithTheLowestFreeIds) {
    Driver d;
    // With y turned over, (0.25, 0.5) becomes (100, 400) and (0.75, 0.25) becomes (300, 800 - 200)
    // = (300, 600). SDL's ids 1001 and 1002 become 0 and 1.
    d.Frame(
        {Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.25f)});
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[0].fingerId, 0);
    EXPECT_EQ(d.input.Touches()[0].position, Vec2(100, 400));
    EXPECT_EQ(d.input.Touches()[1].fingerId, 1);
    EXPECT_EQ(d.input.Touches()[1].position, Vec2(300, 600));
    // One finger lifts while the other moves in the same frame. The remaining finger keeps id 1
    // and does not slide down to 0, so a game can follow it by id.
    d.Frame({Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f)});
    EXPECT_EQ(d.input.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(d.input.FindTouch(1)->phase, TouchPhase::Moved);
    d.Frame({Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f)});
    EXPECT_EQ(d.input.FindTouch(0)->phase, TouchPhase::Began) << "id 0 is free again";
    EXPECT_EQ(d.input.FindTouch(1)->phase, TouchPhase::Stationary);
    d.Frame({Finger(SDL_FINGERUP, 999, 0, 0)});  // never went down: ignored
    EXPECT_EQ(d.input.TouchCount(), 2);
}

TEST(TouchEmulator, LosingFocusCancelsEveryFinger) {
    Driver d;
    // Starts from two fingers, one from the button and one from Ctrl, to show that both are
    // dropped.
    d.Frame({Key(true, SDLK_LCTRL), MouseButton(true, 100, 100)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Canceled and not Ended: losing the window must not count as a tap.
    d.Frame({focus});
    ASSERT_EQ(d.input.TouchCount(), 2);
    EXPECT_EQ(d.input.Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(d.input.Touches()[1].phase, TouchPhase::Canceled);
    // The button's release may still arrive after the focus has gone. Its finger no longer exists,
    // so no touch comes of it.
    d.Frame({MouseButton(false, 100, 100)});
    EXPECT_EQ(d.input.TouchCount(), 0);
}

// Window sizes and windowPoint are in points with y down; drawable and view are in pixels.
// screenPoint counts from the view's lower left corner with y up.
struct MappingCase {
    int windowW, windowH, drawableW, drawableH;
    int viewX, viewY, viewW, viewH;
    Vec2 windowPoint, screenPoint;
};

TEST(ScreenMapping, LetterboxesToPortraitAndMapsWindowPointsToScreenPixels) {
    // Wide: 800 * 9/16 = 450 leaves (1000 - 450) / 2 = 275 on each side. Tall: 450 * 16/9 = 800
    // leaves 100 above and below, so window y 500 is 400 into the view and 800 - 400 = 400 from
    // its bottom. High-DPI: point (100, 100) is pixel (200, 200), and 1600 - 200 = 1400.
    const MappingCase cases[] = {
        {450, 800, 450, 800, 0, 0, 450, 800, {0, 0}, {0, 800}},            // exact 9:16
        {1000, 800, 1000, 800, 275, 0, 450, 800, {275, 800}, {0, 0}},      // wide: bars left, right
        {450, 1000, 450, 1000, 0, 100, 450, 800, {225, 500}, {225, 400}},  // tall: bars above,
                                                                           // below
        {450, 800, 900, 1600, 0, 0, 900, 1600, {100, 100}, {200, 1400}},   // high-DPI: 2 px per
                                                                           // point
    };
    for (const MappingCase& c : cases) {
        const ScreenMapping m =
            ScreenMapping::Fit(c.windowW, c.windowH, c.drawableW, c.drawableH, 9.f / 16.f);
        EXPECT_EQ(m.viewX, c.viewX) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(m.viewY, c.viewY) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(m.viewWidth, c.viewW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(m.viewHeight, c.viewH) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(m.FromWindow(c.windowPoint.x, c.windowPoint.y), c.screenPoint)
            << c.windowW << "x" << c.windowH;
    }
}

// The real event path: SDL's queue, through SdlInput, into the engine's Input.
TEST(SdlInput, PollsSdlsQueueIntoTheFrameAndReportsQuit) {
    UseHeadlessSdl();
    // SDL's event queue works only while the events subsystem is up, so this comes before the
    // first push.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Screen screen;
    screen.width = kW;
    screen.height = kH;
    SdlInput source(nullptr, screen);
    Input input;
    // Press, release and Escape are all queued before the first poll. Window y 790 is screen y 800
    // - 790 = 10.
    SDL_Event down = MouseButton(true, 10, 790);
    SDL_Event up = MouseButton(false, 10, 790);
    SDL_Event escape = Key(true, SDLK_ESCAPE);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    SDL_PushEvent(&escape);
    input.BeginFrame();
    source.Poll(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, Vec2(10, 10));
    EXPECT_FALSE(input.GetKeyDown("escape")) << "waits behind the release, in order";
    // Nothing new is pushed: this frame gets the release and Escape that the first poll held back.
    input.BeginFrame();
    source.Poll(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetKeyDown("escape"));
    EXPECT_FALSE(source.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.BeginFrame();
    source.Poll(input);
    EXPECT_TRUE(source.QuitRequested());
    // SDL counts subsystem starts, so this balances the SDL_InitSubSystem at the top.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
