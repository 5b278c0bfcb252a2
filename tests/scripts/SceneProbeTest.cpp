// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "qa/SceneProbe.h"

namespace spotfive {
namespace {

// Two pictures side by side, the second scaled by 2 (a zoom), each with a marker.
class SceneProbeTest : public ::testing::Test {
protected:
    // Each picture's two anchors coincide, so sizeDelta is its plain size and anchoredPosition
    // counts from the screen's lower left corner. The pictures differ only in place and scale, and
    // their markers have the same local offset, so different results can come only from those two.
    void SetUp() override {
        auto& a = world.CreateObject("view_game_image_a");
        a.rect.anchorMin = a.rect.anchorMax = {0, 0};
        a.rect.anchoredPosition = {200, 300};  // centre (pivot 0.5) in screen pixels
        a.rect.sizeDelta = {360, 255};
        auto& m = a.AddChild("view_game_hit_a_3");
        m.rect.anchoredPosition = {50, -20};  // from the picture's centre
        m.rect.sizeDelta = {40, 40};
        auto& b = world.CreateObject("view_game_image_b");
        b.rect.anchorMin = b.rect.anchorMax = {0, 0};
        b.rect.anchoredPosition = {500, 300};
        b.rect.sizeDelta = {360, 255};
        b.rect.localScale = {2, 2};
        auto& mb = b.AddChild("view_game_hit_b_3");
        mb.rect.anchoredPosition = {50, -20};
        mb.rect.sizeDelta = {40, 40};
    }
    // Every test gets a fresh fixture, so hiding a picture or changing the probe's fields does not
    // reach other tests.
    engine::Engine world;
    SceneProbe probe;
    std::string error;
};

TEST_F(SceneProbeTest, DifferencesAreTheirMarkersCentresThroughTheZoom) {
    // Picture a is not scaled: 200 + 50 and 300 - 20. Picture b doubles the offset: 500 + 2 * 50
    // and 300 - 2 * 20.
    EXPECT_EQ(probe.DifferencePoint(world, 3, 'a', error), engine::Vec2(250, 280));
    EXPECT_EQ(probe.DifferencePoint(world, 3, 'b', error), engine::Vec2(600, 260));
}

TEST_F(SceneProbeTest, PicturePointsCountFromTheCentreInLocalUnits) {
    // For a, 200 - 100 and 300 + 10; for b, 500 - 2 * 100 and 300 + 2 * 10.
    EXPECT_EQ(probe.PicturePoint(world, 'a', {-100, 10}, error), engine::Vec2(100, 310));
    EXPECT_EQ(probe.PicturePoint(world, 'b', {-100, 10}, error), engine::Vec2(300, 320));
}

TEST_F(SceneProbeTest, RefusesWhatIsMissingHiddenOrOffScreen) {
    EXPECT_FALSE(probe.DifferencePoint(world, 4, 'a', error));
    EXPECT_EQ(error, "no difference marker named 'view_game_hit_a_4'");
    // The zoom puts this point at x = 500 + 2 * 400 = 1300, past the right edge.
    EXPECT_FALSE(probe.PicturePoint(world, 'b', {400, 0}, error));
    EXPECT_NE(error.find("lies off the screen"), std::string::npos) << error;
    // The marker itself stays active; hiding its picture is enough for a refusal. This comes after
    // the checks that need the picture shown.
    world.FindByName("view_game_image_a")->SetActive(false);
    EXPECT_FALSE(probe.DifferencePoint(world, 3, 'a', error));
    EXPECT_EQ(error, "picture a (/view_game_image_a) is not shown");
    // Without a screenState function the probe has no state to give; once one is set, its answer
    // is passed on.
    EXPECT_FALSE(probe.ScreenState(world));
    probe.screenState = [] { return std::optional<std::string>("Game"); };
    EXPECT_EQ(probe.ScreenState(world), "Game");
    // {n} stands for the number and {p} for the picture letter, in whatever order the pattern has
    // them.
    probe.marker = "diff_{n}_on_{p}";
    EXPECT_EQ(probe.MarkerName('b', 5), "diff_5_on_b");
}

}  // namespace
}  // namespace spotfive
