// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "input/BackButtonController.h"
#include "input/UiSuscribeButtonToBack.h"
#include "tests/input/InputWorld.h"

using inputtest::Counter;
using inputtest::InputWorld;
using spotfive::BackButtonController;
using spotfive::UiSuscribeButtonToBack;

namespace {

// Views with a back button each that subscribes itself while its view is enabled.
struct BackWorld : InputWorld {
    BackButtonController* back = nullptr;
    // views, buttons and clicks share one index: buttons[i] sits under views[i], and its clicks
    // are counted in clicks[i]. The pointers are borrowed from objects made through the engine, so
    // a test that destroys a view leaves its entries dangling.
    std::vector<engine::SceneObject*> views;
    std::vector<engine::Button*> buttons;
    std::vector<int> clicks;

    explicit BackWorld(int viewCount) {
        back = &engine.CreateObject("Main").AddComponent<BackButtonController>();
        // The listeners below write to clicks[i] through the captured this, so the counters exist
        // before any click and the world must stay at one address.
        clicks.assign(static_cast<std::size_t>(viewCount), 0);
        for (int i = 0; i < viewCount; ++i) {
            engine::SceneObject& view = canvas->AddChild("view_" + std::to_string(i));
            // Views start inactive so that each test picks the order of subscription by the order
            // in which it activates them.
            view.SetActive(false);
            engine::SceneObject& b = AddPanel("button_back", {0, 0, 100, 100}, {}, &view);
            auto& button = b.AddComponent<engine::Button>();
            button.onClick.AddListener([this, i] { ++clicks[static_cast<std::size_t>(i)]; });
            // A scene sets the reference before the object is first active.
            auto& sub = b.AddComponent<UiSuscribeButtonToBack>();
            sub.backController = back;
            views.push_back(&view);
            buttons.push_back(&button);
        }
    }
};

TEST(BackButtonController, BackKeyClicksTheLastSubscribedButton) {
    BackWorld w(2);
    w.Key("escape");
    EXPECT_EQ(w.clicks, (std::vector<int>{0, 0})) << "nothing subscribed";
    w.views[0]->SetActive(true);
    w.views[1]->SetActive(true);
    w.Key("escape");
    EXPECT_EQ(w.clicks, (std::vector<int>{0, 1}));
    // Disabling the view takes its button out of the list, so the next press falls to button 0 and
    // the counts go from {0, 1} to {1, 1}.
    w.views[1]->SetActive(false);
    w.Key("escape");
    EXPECT_EQ(w.clicks, (std::vector<int>{1, 1}));
    w.Key("a");
    w.Step();
    EXPECT_EQ(w.clicks, (std::vector<int>{1, 1})) << "other keys and quiet frames do nothing";
}

TEST(BackButtonController, ClicksEvenANonInteractableButton) {
    BackWorld w(1);
    w.views[0]->SetActive(true);
    w.buttons[0]->interactable = false;
    w.Key("escape");
    EXPECT_EQ(w.clicks[0], 1);
}

TEST(BackButtonController, ButtonSubscribedTwiceNeedsTwoUnsubscriptions) {
    BackWorld w(2);
    w.views[0]->SetActive(true);
    w.views[1]->SetActive(true);
    w.back->SuscribeButton(w.buttons[0]);    // list: 0, 1, 0
    w.back->UnsuscribeButton(w.buttons[0]);  // first occurrence: 1, 0
    // This press tells which entry was removed: with 1, 0 left button 0 is clicked, while dropping
    // the later duplicate would leave 0, 1 and click button 1.
    w.Key("escape");
    EXPECT_EQ(w.clicks, (std::vector<int>{1, 0}));
    w.back->UnsuscribeButton(w.buttons[0]);  // 1
    w.Key("escape");
    EXPECT_EQ(w.clicks, (std::vector<int>{1, 1}));
    w.back->UnsuscribeButton(w.buttons[0]);  // not in the list: nothing
    EXPECT_EQ(w.back->suscribedButtons.size(), 1u);
}

TEST(BackButtonController, DestroyedButtonGivesWayToTheOneBefore) {
    BackWorld w(2);
    w.views[0]->SetActive(true);
    // View 1 is never activated here, so its own component neither subscribes the button nor
    // unsubscribes it on destruction.
    w.back->SuscribeButton(w.buttons[1]);  // subscribed by hand: nothing takes it out
    w.engine.Destroy(*w.views[1]);
    w.Key("escape");
    EXPECT_EQ(w.clicks[0], 1);
    // The entry of the destroyed button is gone after the press; only button 0 remains.
    EXPECT_EQ(w.back->suscribedButtons.size(), 1u);
}

TEST(UiSuscribeButtonToBack, WithoutAControllerItIsLoggedNotThrown) {
    InputWorld w;
    engine::SceneObject& b = w.AddPanel("button_back", {0, 0, 100, 100});
    // Inactive while the components are added, so that enabling and disabling both run below with
    // backController still null.
    b.SetActive(false);
    b.AddComponent<engine::Button>();
    b.AddComponent<UiSuscribeButtonToBack>();
    b.SetActive(true);
    b.SetActive(false);
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_TRUE(w.engine.log.Contains(
        "UiSuscribeButtonToBack on /ui_back/button_back: missing backController"));
}

}  // namespace
