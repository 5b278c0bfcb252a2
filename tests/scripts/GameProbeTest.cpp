// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/GameProbe.h"
#include "engine/core/Engine.h"
#include "game/LogicController.h"

namespace {

// Checks that the game probe reports the controller's view state as a name, and nothing while the
// world has no controller. The probe made before the controller exists must find it later, so the
// lookup cannot be done once at construction.
TEST(GameProbe, TheScreenStateIsTheControllersViewStateByName) {
    engine::Engine world;
    auto probe = spotfive::MakeGameProbe(world);
    EXPECT_EQ(probe->ScreenState(world), std::nullopt) << "no controller, no state";
    // Deep in the tree and hidden: still found. It has no companions here, so it does not start.
    engine::SceneObject& root = world.CreateObject("Canvas");
    engine::SceneObject& holder = root.AddChild("views").AddChild("main");
    holder.SetActive(false);
    holder.AddComponent<spotfive::LogicController>();
    EXPECT_EQ(probe->ScreenState(world), std::optional<std::string>("Splash"));
    EXPECT_EQ(spotfive::GameScreenState(world), std::optional<std::string>("Splash"));
}

TEST(GameProbe, EveryStateHasItsName) {
    using spotfive::States;
    // The index is the state's numeric value, so the order counts too: 0 must be Splash and 9
    // Lose.
    const char* names[] = {"Splash",  "Main", "Settings", "Help", "Levels",
                           "Loading", "Game", "Pause",    "Win",  "Lose"};
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(spotfive::StateName(static_cast<States>(i)), names[i]);
}

}  // namespace
