// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer events: press, release, click, the drag threshold, drags to the nearest drag handler,
// buttons and their looks, the wheel.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/uiengine/UiWorld.h"

using engine::PointerEventData;
using engine::Vec2;
using uitest::UiWorld;

namespace {

// Notes every pointer event it gets as "label.event".
struct Recorder : engine::Component,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler {
    // The macro declares Describe for the class, so each component here needs the definition that
    // follows it.
    SPOT_COMPONENT(Recorder)
public:
    // Not owned, and null until Fixture::Record sets it. The handlers write through it unchecked,
    // so it must be set before the first event. Sharing one journal shows the order of events
    // across objects.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool throwOnClick = false;
    void OnPointerDown(PointerEventData&) override { journal->push_back(label + ".down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(label + ".up"); }
    void OnPointerClick(PointerEventData& d) override {
        // Throws before the journal is written, so a failed click leaves no entry.
        if (throwOnClick) throw std::runtime_error("click handler failed");
        // The finger is part of the entry: a click by finger 0 on "b" reads "b.click0".
        journal->push_back(label + ".click" + std::to_string(d.fingerId));
    }
};
void Recorder::Describe(engine::TypeInfo<Recorder>&) {}

// Its entries carry no label, so two of these on one journal could not be told apart. Wheel
// movement is only summed, not written down.
struct DragRecorder : engine::Component,
                      engine::IBeginDragHandler,
                      engine::IDragHandler,
                      engine::IEndDragHandler,
                      engine::IScrollHandler {
    SPOT_COMPONENT(DragRecorder)
public:
    std::vector<std::string>* journal = nullptr;
    // The sum of the deltas of the drag.move events, which shows from where the movement is
    // counted.
    Vec2 travelled;
    Vec2 wheel;
    void OnBeginDrag(PointerEventData& d) override {
        journal->push_back("drag.begin");
        // The flag must already be set when the drag begins, not just from the first move on.
        EXPECT_TRUE(d.dragging);
    }
    void OnDrag(PointerEventData& d) override {
        journal->push_back("drag.move");
        travelled += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { journal->push_back("drag.end"); }
    void OnScroll(PointerEventData& d) override { wheel += d.scrollDelta; }
};
void DragRecorder::Describe(engine::TypeInfo<DragRecorder>&) {}

struct Fixture : UiWorld {
    std::vector<std::string> journal;
    // Ties a recorder to this world's journal. The reference returned lets a test change the
    // recorder later, as the failing handler test does.
    Recorder& Record(engine::SceneObject& o, std::string label) {
        auto& r = o.AddComponent<Recorder>();
        r.journal = &journal;
        r.label = std::move(label);
        return r;
    }
};

TEST(PointerEvents, TapPressesReleasesAndClicks) {
    Fixture w;
    auto& img = w.Panel("button", {0, 0}, {200, 100});
    w.Record(img.Object(), "b");
    w.Down(w.Center());
    EXPECT_EQ(w.journal, std::vector<std::string>({"b.down"}));
    ASSERT_NE(w.events->Pointer(0), nullptr);
    // The press remembers the object it went down on, which later decides whether the release
    // counts as a click.
    EXPECT_EQ(w.events->Pointer(0)->pointerPress, &img.Object());
    w.Up(w.Center());
    EXPECT_EQ(w.journal, (std::vector<std::string>{"b.down", "b.up", "b.click0"}));
    // The data of a finger lasts from press to release. After that the lookup gives null.
    EXPECT_EQ(w.events->Pointer(0), nullptr);
}

TEST(PointerEvents, ClickNeedsTheReleaseOverThePressedElementWithinTheThreshold) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // moves after the press at the centre, the last one is the release
        bool clicks;
    };
    // The default threshold shows in the table: 9 pixels still click and 10 do not, so reaching it
    // is enough. Going out by 40 and coming back does not restore the click, and no drag handler
    // is needed for the click to be lost.
    const Case cases[] = {
        {"still", {{0, 0}}, true},
        {"moved 9 px", {{9, 0}, {9, 0}}, true},
        {"moved 10 px", {{10, 0}, {10, 0}}, false},
        {"moved out and back", {{40, 0}, {0, 0}}, false},
        {"released on another element", {{0, 300}}, false},
    };
    for (const Case& c : cases) {
        Fixture w;
        w.Record(w.Panel("button", {0, 0}, {200, 100}).Object(), "b");
        w.Record(w.Panel("other", {0, 300}, {200, 100}).Object(), "o");
        w.Down(w.Center());
        // Plays each point but the last, which is the release. Writing i + 1 < size avoids
        // subtracting from an unsigned size, and a path of one point makes no moves.
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) w.MoveTo(w.Center(c.path[i]));
        w.Up(w.Center(c.path.back()));
        const bool clicked =
            std::find(w.journal.begin(), w.journal.end(), "b.click0") != w.journal.end();
        EXPECT_EQ(clicked, c.clicks) << c.name;
        // The release goes to the pressed element exactly once, even when the finger lifts over
        // the other one, which must not get a click.
        EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "b.up"), 1) << c.name;
        EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "o.click0"), 0) << c.name;
    }
}

TEST(PointerEvents, DragGoesToTheNearestDragHandlerAndEndsTheClick) {
    Fixture w;
    engine::SceneObject& list = w.Box("list", {0, 0}, {400, 400});
    auto& drag = list.AddComponent<DragRecorder>();
    drag.journal = &w.journal;
    w.Record(w.Panel(list, "item", {0, 0}, {200, 100}).Object(), "item");
    // Raised so that the move to 15 stays below it and the move to 25 passes it.
    w.events->pixelDragThreshold = 20;

    w.Down(w.Center());
    w.MoveTo(w.Center({0, 15}));  // under the threshold: nothing yet
    EXPECT_EQ(w.journal, std::vector<std::string>({"item.down"}));
    w.MoveTo(w.Center({0, 25}));
    w.Hold(w.Center({0, 25}));  // no movement, no drag event
    w.MoveTo(w.Center({0, 60}));
    w.Up(w.Center({0, 60}));
    // The item has no drag handler, so the drag goes up to the list. Its press is released before
    // drag.begin, and therefore no click follows at the end. The moves to 25 and 60 give the two
    // drag.move entries.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"item.down", "item.up", "drag.begin",
                                                   "drag.move", "drag.move", "drag.end"}));
    // The move from 15 to 25 adds 10 and the one from 25 to 60 adds 35. The first 15 pixels are
    // not made up for.
    EXPECT_NEAR(drag.travelled.y, 45.f, 1e-4f);  // from the frame before the drag began
}

TEST(PointerEvents, FingersAreTrackedApart) {
    Fixture w;
    w.Record(w.Panel("left", {-200, 0}, {100, 100}).Object(), "l");
    w.Record(w.Panel("right", {200, 0}, {100, 100}).Object(), "r");
    w.input.Queue({{{0, engine::TouchPhase::Began, w.Center({-200, 0}), {}, 1},
                    {1, engine::TouchPhase::Began, w.Center({200, 0}), {}, 1}},
                   {},
                   {},
                   {}});
    // Finger 1 lifts while finger 0 stays down, and it is listed first, so matching touches by
    // their place in the list would release the wrong element.
    w.input.Queue({{{1, engine::TouchPhase::Ended, w.Center({200, 0}), {}, 1},
                    {0, engine::TouchPhase::Stationary, w.Center({-200, 0}), {}, 1}},
                   {},
                   {},
                   {}});
    w.input.Queue({{{0, engine::TouchPhase::Ended, w.Center({-200, 0}), {}, 1}}, {}, {}, {}});
    // One tick for each of the three queued inputs.
    w.Tick(3);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"l.down", "r.down", "r.up", "r.click1", "l.up",
                                                   "l.click0"}));
}

TEST(PointerEvents, CanceledTouchReleasesWithoutAClick) {
    Fixture w;
    w.Record(w.Panel("button", {0, 0}, {200, 100}).Object(), "b");
    w.Down(w.Center());
    // The finger is still over the button and has not moved, so the phase alone is what prevents
    // the click.
    w.Frame({0, engine::TouchPhase::Canceled, w.Center(), {}, 1});
    EXPECT_EQ(w.journal, (std::vector<std::string>{"b.down", "b.up"}));
}

// An exception from a handler must not leave the frame. The log gets its message and the name of
// the handler, and the second tap shows that the pointer was not left in a pressed state.
TEST(PointerEvents, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    Fixture w;
    auto& r = w.Record(w.Panel("button", {0, 0}, {200, 100}).Object(), "b");
    r.throwOnClick = true;
    w.Tap(w.Center());
    EXPECT_TRUE(w.engine.log.Contains("click handler failed"));
    EXPECT_TRUE(w.engine.log.Contains("OnPointerClick"));
    r.throwOnClick = false;
    w.Tap(w.Center());
    // Only the last entry is checked, as the first tap has already left its own down and up.
    EXPECT_EQ(w.journal.back(), "b.click0");
}

TEST(PointerEvents, WheelGoesToTheScrollHandlerUnderThePointer) {
    Fixture w;
    engine::SceneObject& list = w.Box("list", {0, 0}, {400, 400});
    auto& drag = list.AddComponent<DragRecorder>();
    drag.journal = &w.journal;
    w.Panel(list, "item", {0, 0}, {200, 100});
    // The item under the pointer has no scroll handler, so the wheel goes up to the list. The
    // second turn, near the screen's corner, would make the sum 9 if it arrived.
    w.Wheel(w.Center(), {0, 2});
    w.Wheel({5, 5}, {0, 7});  // over nothing
    EXPECT_EQ(drag.wheel, (Vec2{0, 2}));
}

struct ButtonWorld : UiWorld {
    engine::Button* button;
    engine::Image* image;
    int clicks = 0;
    ButtonWorld() {
        image = &Panel("play", {0, 0}, {200, 100});
        button = &image->Object().AddComponent<engine::Button>();
        // The listener keeps the address of this object, so a ButtonWorld must stay where it was
        // built. A copy would go on counting in the first one.
        button->onClick.AddListener([this] { ++clicks; });
        // Runs a frame so that tests can read the button's normal tint straight away.
        Tick();
    }
};

TEST(Buttons, ClickRaisesOnClickAndThePressedLookShowsWhileHeld) {
    ButtonWorld w;
    EXPECT_EQ(w.image->stateTint, w.button->normalColor);
    w.Down(w.Center());
    EXPECT_TRUE(w.button->IsPressed());
    // The tint is expected in the same frame as the press, without a fade.
    EXPECT_EQ(w.image->stateTint, w.button->pressedColor);
    w.Up(w.Center());
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.image->stateTint, w.button->normalColor);
}

TEST(Buttons, NotInteractableMeansNoClickAndAVisibleDisabledLook) {
    ButtonWorld w;
    w.button->SetInteractable(false);
    w.Tap(w.Center());
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(w.image->stateTint, w.button->disabledColor);
    // The disabled look reaches the draw list.
    const engine::DrawQuad* q = nullptr;
    // Keeps the last quad, which is the button's, as it is the one image in this world.
    for (const auto& c : w.renderer.Last().commands)
        if (auto* x = std::get_if<engine::DrawQuad>(&c)) q = x;
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q->color.a, w.button->disabledColor.a);

    // A group above that is not interactable does the same.
    w.button->SetInteractable(true);
    // The group sits on the canvas, so this shows that the state is looked up through the parents
    // and not just on the button.
    auto& group = w.canvasObject->AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    w.Tap(w.Center());
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(w.image->stateTint, w.button->disabledColor);
    group.interactable = true;
    w.Tap(w.Center());
    // Still 1 after three taps: the two made while disabled were dropped, not saved up for later.
    EXPECT_EQ(w.clicks, 1);
}

TEST(Buttons, SpriteSwapShowsTheDisabledSprite) {
    ButtonWorld w;
    auto texture = std::make_shared<engine::Texture>(4, 4);
    auto disabled = std::make_shared<engine::Sprite>();
    disabled->texture = texture;
    disabled->name = "button_off";
    w.button->transition = engine::ButtonTransition::SpriteSwap;
    w.button->disabledSprite = disabled;
    w.button->SetInteractable(false);
    w.Tick();
    EXPECT_EQ(w.image->ActiveSprite(), disabled);
    w.button->SetInteractable(true);
    w.Tick();
    // The image was given no sprite of its own, so once the swap ends there is none to show.
    EXPECT_EQ(w.image->ActiveSprite(), nullptr);
}

TEST(Buttons, InvokeOnClickIgnoresInteractableAndSceneBindingsRun) {
    ButtonWorld w;
    w.button->SetInteractable(false);
    // The button stays disabled throughout. Only taps are held back by that, while calls from code
    // and calls by name raise the event, one count each.
    w.button->InvokeOnClick();
    EXPECT_EQ(w.clicks, 1);
    EXPECT_TRUE(w.button->Call("Click"));
    EXPECT_EQ(w.clicks, 2);
}

}  // namespace
