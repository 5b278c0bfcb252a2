// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "tests/ui/GameViewWorld.h"

using engine::Vec2;
using gametest::GameViewWorld;
using gametest::kLevel1;

namespace {

// Wraps the given diff elements in a catalogue whose single level has id 1, so a test that loads
// this text sets up level 1 and no other.
std::string Catalogue(const std::string& diffs) {
    return "<levels><level id=\"1\" author=\"a\" license_url=\"l\" source_url=\"s\">" + diffs +
           "</level></levels>";
}

// Compares each axis on its own, with the tolerance itself still accepted. The default suits plain
// placement; checks on positions that went through a zoom or a pan pass a looser 1e-2.
bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

// Where a marker sits relative to its scroll view's viewport, in screen pixels.
Vec2 InMask(const engine::SceneObject& o, const engine::SceneObject& mask) {
    // Subtracting the viewport's lower left corner removes the distance between the two pictures
    // on the screen, so the results for A and B can be compared directly.
    return GameViewWorld::ScreenOf(o) - mask.rect.WorldRect().Min();
}

// ---------------------------------------------------------------- the scene's names

TEST(GameView, SceneFieldsAreKnownByTheNamesTheSceneUses) {
    // The scene refers to fields and operations by string, so a member renamed in C++ alone would
    // still compile. Looking the names up in the type information makes such a rename fail here.
    const engine::TypeInfoBase& type = engine::TypeOf<spotfive::UiController>();
    std::vector<std::string> names = {"view_game_banner_bg",
                                      "view_game_group_top",
                                      "view_game_group_icons",
                                      "view_game_mask_a_scroll",
                                      "view_game_mask_b_scroll",
                                      "view_game_image_a",
                                      "view_game_image_b",
                                      "view_game_button_hints",
                                      "view_game_miss_a",
                                      "view_game_miss_b",
                                      "view_game_icon_time_animator",
                                      "view_game_icon_time_fill",
                                      "particles_parent_rect",
                                      "particles_life",
                                      "particles_hint",
                                      "view_game_sprite_zoom",
                                      "view_game_text_zoom",
                                      "spriteButtonHints3",
                                      "spriteButtonHints2",
                                      "spriteButtonHints1",
                                      "spriteButtonHints0",
                                      "spriteButtonHints",
                                      "markerMinTouchDp",
                                      "view_win_group_lives",
                                      "view_win_group_time",
                                      "view_win_group_hints",
                                      "view_win_group_bottom",
                                      "view_win_text_message",
                                      "view_win_sprite_face",
                                      "view_win_icon_crown",
                                      "view_win_icon_medal_lives",
                                      "view_win_icon_medal_time",
                                      "view_win_icon_medal_hints",
                                      "particles_stars",
                                      "particles_shimmer",
                                      "view_win_button_play",
                                      "view_lose_group_bottom",
                                      "particles_smoke",
                                      "particles_trash_symbols",
                                      "particles_trash_icons",
                                      "view_lose_button_skip",
                                      "view_modal_group_options",
                                      "view_modal_group_nooptions",
                                      "view_modal_text_message"};
    for (int n = 1; n <= 5; ++n) {
        names.push_back("view_game_icon_hit_" + std::to_string(n));
        names.push_back("view_game_hit_a_" + std::to_string(n));
        names.push_back("view_game_hit_b_" + std::to_string(n));
    }
    for (int n = 1; n <= 3; ++n) names.push_back("view_game_icon_life_" + std::to_string(n));
    // EXPECT rather than ASSERT, so that one run lists each name that is not found instead of
    // stopping at the first.
    for (const auto& n : names) EXPECT_NE(type.FindField(n), nullptr) << n;
    // Found on creation, never set by a scene.
    EXPECT_EQ(type.FindField("view_game_image_a_rt"), nullptr);
    // Operations are looked up by name as well, through FindOp instead of FindField.
    for (const char* op :
         {"StateWinShowGroupLives", "StateWinShowGroupTime", "StateWinShowGroupHints",
          "StateWinShowIconCrown", "StateWinShowParticlesShimmer", "StateWinShowGroupBottom",
          "StateLoseShowGroupBottom"})
        EXPECT_NE(type.FindOp(op), nullptr) << op;
}

// ---------------------------------------------------------------- creation

TEST(GameView, CreationMakesThePictureTexturesAndRoomForTheBanner) {
    GameViewWorld w;
    spotfive::UiController& ui = *w.ui;
    ASSERT_TRUE(ui.textureA && ui.textureB && ui.spriteA && ui.spriteB);
    EXPECT_EQ(ui.spriteA->texture, ui.textureA);
    EXPECT_EQ(ui.spriteB->texture, ui.textureB);
    // The views hold the same sprite objects as the controller, and the level and pause views
    // share picture A's. Refilling a texture in place therefore reaches each of them without
    // assigning a sprite again.
    EXPECT_EQ(ui.view_game_image_a->sprite, ui.spriteA);
    EXPECT_EQ(ui.view_game_image_b->sprite, ui.spriteB);
    EXPECT_EQ(ui.view_levels_sprite_level->sprite, ui.spriteA);
    EXPECT_EQ(ui.view_pause_sprite_level->sprite, ui.spriteA);
    EXPECT_EQ(ui.view_game_image_a_rt.Get(), w.imageA);
    EXPECT_EQ(ui.view_game_image_b_rt.Get(), w.imageB);
    EXPECT_EQ(w.hintsButton->GetComponent<engine::Image>()->sprite, ui.spriteButtonHints3);
    // Only the game's pan and zoom move the pictures.
    EXPECT_FALSE(w.ScrollA().horizontal || w.ScrollA().vertical);
    EXPECT_FALSE(w.ScrollB().horizontal || w.ScrollB().vertical);

    const engine::RectTransform& top = w.groupTop->rect;
    // Equal anchors and a pivot at (0.5, 0) pin the group by its bottom centre to the bottom
    // centre of its parent. The position of 36 then lifts its lower edge by 36 units, and the
    // scale of 0.8 shrinks it towards that edge, not away from it.
    EXPECT_EQ(top.anchorMin, Vec2(0.5f, 0.f));
    EXPECT_EQ(top.anchorMax, Vec2(0.5f, 0.f));
    EXPECT_EQ(top.pivot, Vec2(0.5f, 0.f));
    EXPECT_FLOAT_EQ(top.anchoredPosition.y, 36.f);
    EXPECT_EQ(top.localScale, Vec2(0.8f, 0.8f));
    const engine::RectTransform& icons = w.groupIcons->rect;
    // With the pivot on the upper edge, scaling to 0.9 leaves that edge where it is, so the offset
    // of -48 still holds as a gap of 48 units below the upper anchor.
    EXPECT_FLOAT_EQ(icons.pivot.y, 1.f);
    EXPECT_FLOAT_EQ(icons.OffsetMax().y, -48.f);
    EXPECT_EQ(icons.localScale, Vec2(0.9f, 0.9f));
    EXPECT_TRUE(w.bannerBg->ActiveSelf());
    EXPECT_EQ(w.ErrorsMentioning("missing"), 0u) << w.ErrorText();
}

TEST(GameView, EndlessHintsShowTheirOwnImageFromCreationOn) {
    GameViewWorld::Options o;
    // The option has to be set before the world is built, because the image is expected to be
    // right straight after creation, before the first GameUpdateHints.
    o.endlessHints = true;
    GameViewWorld w(o);
    auto* image = w.hintsButton->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, w.ui->spriteButtonHints);
    // Covers the counts that would each select a numbered image in the limited mode, and -1 as
    // well. With endless hints the count must not change the image.
    for (int total : {3, 2, 1, 0, -1}) {
        w.ui->GameUpdateHints(total);
        EXPECT_EQ(image->sprite, w.ui->spriteButtonHints) << total;
    }
}

// ---------------------------------------------------------------- a level in the view

TEST(GameView, SetUiPlacesTheMarkersInThePicturesLocalSpace) {
    // The loops below index five entries of the level, so a shorter list has to stop the test here
    // rather than be read past its end.
    ASSERT_EQ(kLevel1.size(), 5u) << "bundled level 1 in assets/data.xml";
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    for (int n = 0; n < 5; ++n) {
        const Vec2 at{kLevel1[n].x, kLevel1[n].y};
        for (int p = 0; p < 2; ++p) {
            engine::SceneObject& m = *w.markers[p][n];
            EXPECT_EQ(m.rect.anchoredPosition, at) << m.Name();
            // The same point of each picture, so the same place relative to its mask.
            const engine::SceneObject& picture = p == 0 ? *w.imageA : *w.imageB;
            // Takes the catalogue point through the picture's own transform and expects the
            // marker's screen position there. This ties the catalogue's coordinates to the
            // picture's local space, whatever the canvas scale is.
            EXPECT_TRUE(Near(GameViewWorld::ScreenOf(m), picture.rect.LocalToWorld().Apply(at)))
                << m.Name();
            // A touch there lands on the marker, in front of its picture.
            const auto names = w.HitNames(GameViewWorld::ScreenOf(m));
            // Calling front() on an empty vector is undefined, so an empty hit list has to end the
            // test before the next line.
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), m.Name());
            // The picture must be in the list behind the marker: once a found marker stops taking
            // touches, a tap at the same place has to reach the picture.
            EXPECT_NE(std::find(names.begin(), names.end(), picture.Name()), names.end());
        }
        EXPECT_TRUE(Near(InMask(*w.markers[0][n], *w.maskA), InMask(*w.markers[1][n], *w.maskB)));
    }
    EXPECT_EQ(w.Errors(), 0u) << w.ErrorText();
}

TEST(GameView, PicturesAreRefilledInPlaceForEachLevel) {
    GameViewWorld w;
    // Kept from before the level changes, so the comparisons further down are about the identity
    // of the texture and the sprite, not about their content.
    const auto textureB = w.ui->textureB;
    const auto spriteB = w.ui->spriteB;
    w.ui->GameSetUi(1);
    const auto first = textureB->Version();
    EXPECT_EQ(textureB->Width(), 720);
    EXPECT_EQ(textureB->Height(), 510);
    // A real copy of the bytes is needed. The next GameSetUi overwrites the same texture, so a
    // mere view of its pixels would show level 2 by then and the comparison would set the new
    // picture against itself.
    const std::vector<std::uint8_t> level1(textureB->Pixels().begin(), textureB->Pixels().end());
    w.ui->GameSetUi(2);
    EXPECT_EQ(w.ui->textureB, textureB) << "no texture per game";
    EXPECT_EQ(w.ui->spriteB, spriteB);
    EXPECT_EQ(w.ui->view_game_image_b->sprite, spriteB);
    // Because the object stays the same, the growing version is the sign that its content was
    // replaced.
    EXPECT_GT(textureB->Version(), first);
    EXPECT_NE(std::vector<std::uint8_t>(textureB->Pixels().begin(), textureB->Pixels().end()),
              level1);
    EXPECT_EQ(w.Errors(), 0u) << w.ErrorText();
}

TEST(GameView, ALevelWithoutItsPictureOrPositionsIsReportedAndTheViewStillResets) {
    GameViewWorld w;
    // A good level goes first so that there is a picture which can stay, and the zoom after it
    // gives the failing call something to reset.
    w.ui->GameSetUi(1);
    const auto version = w.ui->textureB->Version();
    w.ui->GameZoomUpdate(1.f);
    w.ui->GameSetUi(999);
    // The two searches find different reports: the one with underscores names the picture, the one
    // with a space names the level whose positions are not there. Each is expected exactly once,
    // so a failure in one step must not keep the other from being tried.
    EXPECT_EQ(w.ErrorsMentioning("level_999_b"), 1u) << w.ErrorText();
    EXPECT_EQ(w.ErrorsMentioning("level 999"), 1u) << w.ErrorText();
    EXPECT_EQ(w.ui->textureB->Version(), version) << "the last picture stays";
    EXPECT_FALSE(w.ui->GameIsZoomActive());
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(w.markers[0][n]->GetComponent<engine::Image>()->raycastTarget)
            << "no difference to find where the catalogue gave none";
}

TEST(GameView, ANewGameStartsFromAFreshView) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ui->GameResetUiDiffs();
    w.ShowGame();
    // From here to the hidden view, the first game changes each thing checked below: a found
    // difference, a lost life, the time bar, the hints button, the zoom and, through
    // StateGameStopView, the particle objects. Without this the second half would pass on a view
    // that resets nothing.
    w.ui->GameShowHit(1, 2);
    w.ui->GameHideLife(3, 1, GameViewWorld::ScreenOf(*w.imageA));
    w.ui->GameUpdateTimeFill(0.3f);
    w.ui->GameToggleHintsButton(false);
    w.ui->GameZoomUpdate(0.7f);
    w.ui->StateGameStopView();
    w.viewGame->SetActive(false);

    // The same three calls as for the first game, in the same order. GameSetUi and
    // GameResetUiDiffs run while the view is still hidden, so the reset has to work on inactive
    // objects.
    w.ui->GameSetUi(1);
    w.ui->GameResetUiDiffs();
    w.ShowGame();
    for (auto* hit : w.hits) EXPECT_FALSE(hit->ActiveSelf());
    for (auto* life : w.lives) EXPECT_TRUE(life->ActiveSelf());
    EXPECT_FLOAT_EQ(w.timeFill->rect.anchorMax.y, 1.f);
    EXPECT_TRUE(w.hintsButton->GetComponent<engine::Button>()->interactable);
    // StateGameStopView switched the particle objects off, so a new game has to switch them on
    // again before a miss or a hint can show its burst.
    EXPECT_TRUE(w.particlesLife->Object().ActiveSelf());
    EXPECT_TRUE(w.particlesHint->Object().ActiveSelf());
    EXPECT_EQ(w.imageA->rect.localScale, Vec2(1.f, 1.f));
    for (auto& side : w.markers)
        for (auto* m : side) {
            // Difference 2 was left marked by the first game. Its marker must be hidden again and
            // take touches, or it could not be found in the second game.
            EXPECT_EQ(m->GetComponent<engine::Animator>()->CurrentState(), "game_hit_hidden")
                << m->Name();
            EXPECT_TRUE(m->GetComponent<engine::Image>()->raycastTarget) << m->Name();
        }
}

// ---------------------------------------------------------------- the size of a difference

TEST(GameView, MarkersTakeTheirDifferencesRadiusButNeverGoUnderATouchTarget) {
    // One row is one world. Marker units are canvas units, so expectSize is the larger of twice
    // the radius and the touch target converted from pixels to units; without a radius it is the
    // scene's own 100.
    struct Case {
        const char* what;
        int width, height;
        float dpi;
        const char* r;     // the attribute, or null for none
        float expectSize;  // marker units
    };
    // 48 dp = 48 * dpi / 160 screen pixels; the canvas has 720 units across the screen.
    const Case cases[] = {
        {"radius", 720, 1280, 320, "70", 140},
        {"small radius grown to 96 px", 720, 1280, 320, "30", 96},
        {"no radius: the scene's size", 720, 1280, 320, nullptr, 100},
        {"low density", 720, 1280, 160, "30", 60},
        {"low density, tiny radius", 720, 1280, 160, "10", 48},
        {"canvas at scale 2", 1440, 2560, 320, "20", 48},
        {"canvas at scale 0.5", 360, 640, 320, "40", 192},
    };
    // At 320 dpi the touch target is 48 * 320 / 160 = 96 px. On a screen 1440 px wide a unit is 2
    // px, so that makes 48 units, and a radius of 20 (40 across) grows to 48. On one 360 px wide a
    // unit is half a pixel, so the same 96 px take 192 units and a radius of 40 (80 across) grows
    // to 192.
    for (const Case& c : cases) {
        std::string diffs;
        for (int n = 0; n < 5; ++n)
            diffs += "<diff x=\"" + std::to_string(n * 50) + "\" y=\"10\"" +
                     (c.r ? std::string(" r=\"") + c.r + "\"" : std::string()) + "/>";
        // Declared before the world, so the text behind c_str() outlives it.
        const std::string xml = Catalogue(diffs);
        GameViewWorld::Options o;
        o.width = c.width;
        o.height = c.height;
        o.dpi = c.dpi;
        o.catalogue = xml.c_str();
        GameViewWorld w(o);
        w.ui->GameSetUi(1);
        w.ShowGame();
        for (auto& side : w.markers)
            for (auto* m : side) {
                // This size is in marker units, whereas ScreenSize below is in pixels. Checking
                // both catches a conversion that uses the canvas scale the wrong way round, which
                // the rows at scale 1 could not show.
                EXPECT_FLOAT_EQ(m->rect.Size().x, c.expectSize) << c.what << " " << m->Name();
                EXPECT_FLOAT_EQ(m->rect.Size().y, c.expectSize) << c.what << " " << m->Name();
                EXPECT_GE(GameViewWorld::ScreenSize(*m).x + 1e-3f, 48.f * c.dpi / 160.f)
                    << c.what << ": under a 48 dp target at zoom 1";
            }
        EXPECT_EQ(w.Errors(), 0u) << c.what << "\n" << w.ErrorText();
    }
}

TEST(GameView, EachDifferenceTakesItsOwnRadiusAndTheBundledCatalogueHasThem) {
    ASSERT_EQ(kLevel1.size(), 5u) << "bundled level 1 in assets/data.xml";
    GameViewWorld w;  // the bundled catalogue
    w.ui->GameSetUi(1);
    for (int n = 0; n < 5; ++n) {
        // A marker is as wide as its difference, twice the radius, with a floor of 96 units, which
        // is 48 dp at 320 dpi and canvas scale 1. A radius of 30 gives 96, one of 70 gives 140.
        const float expect = std::max(2.f * kLevel1[n].r, 96.f);
        for (int p = 0; p < 2; ++p)
            EXPECT_FLOAT_EQ(w.markers[p][n]->rect.Size().x, expect) << w.markers[p][n]->Name();
    }
    // Level 2 has other sizes; one without radius goes back to the scene's size.
    const std::string xml = Catalogue(
        "<diff x=\"0\" y=\"0\" r=\"80\"/><diff x=\"1\" y=\"0\"/><diff x=\"2\" y=\"0\" r=\"60\"/>"
        "<diff x=\"3\" y=\"0\"/><diff x=\"4\" y=\"0\" r=\"55\"/>");
    // The new text describes level 1 again, so the same GameSetUi(1) now reads other sizes into
    // markers that already carry those of the bundled level.
    w.engine.resources.AddMemoryText("data", xml);
    w.data->LoadCatalogue(&xml);
    w.ui->GameSetUi(1);
    // Twice the radii 80, 60 and 55, all above the floor of 96, and 100 for the two without a
    // radius. Those two were resized by the first set-up, so 100 shows that the scene's size is
    // remembered and not read back from the marker.
    const float expect[5] = {160, 100, 120, 100, 110};
    for (int n = 0; n < 5; ++n)
        for (int p = 0; p < 2; ++p)
            EXPECT_FLOAT_EQ(w.markers[p][n]->rect.Size().x, expect[n]) << w.markers[p][n]->Name();
}

TEST(GameView, ZoomedWhenALevelIsSetUpTheSizesAreThoseOfZoomOne) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    std::vector<float> unzoomed;
    for (auto* m : w.markers[0]) unzoomed.push_back(m->rect.Size().x);
    // At full zoom the pictures are scaled by 1.6. If the touch target were measured at that
    // scale, 96 px would need just 60 units, and the small markers would come out too small once
    // the zoom is gone.
    w.ui->GameZoomUpdate(1.f);
    w.ui->GameSetUi(1);
    for (int n = 0; n < 5; ++n) EXPECT_FLOAT_EQ(w.markers[0][n]->rect.Size().x, unzoomed[n]);
}

TEST(GameView, AnUnusableRadiusIsReportedAndTheMarkersKeepTheSceneSize) {
    const std::string xml = Catalogue(
        "<diff x=\"0\" y=\"0\" r=\"70\"/><diff x=\"1\" y=\"0\" r=\"wide\"/><diff x=\"2\" y=\"0\"/>"
        "<diff x=\"3\" y=\"0\"/><diff x=\"4\" y=\"0\"/>");
    GameViewWorld::Options o;
    o.catalogue = xml.c_str();
    GameViewWorld w(o);
    w.ui->GameSetUi(1);
    EXPECT_EQ(w.ErrorsMentioning("level 1: diff 2 \"r\""), 1u) << w.ErrorText();
    // The first difference has a usable radius of 70, which alone would give 140, yet it is
    // expected at 100 too. One bad radius drops the radii of the whole level, so its markers do
    // not end up with a mixture of sizes.
    for (auto& side : w.markers)
        for (auto* m : side) EXPECT_FLOAT_EQ(m->rect.Size().x, 100.f) << m->Name();
    // The fifth difference has x = 4. The positions do not depend on the radii and are applied
    // even when those are dropped.
    EXPECT_EQ(w.markers[0][4]->rect.anchoredPosition, Vec2(4.f, 0.f)) << "positions still set";
}

// ---------------------------------------------------------------- zoom and pan

TEST(GameView, ZoomScalesBothPicturesAndShowsThePercentage) {
    struct Case {
        float t;
        float scale;
        const char* text;
    };
    // The scale is 1 + 0.6 * t with t held between 0 and 1: 0.5 gives 1.3, and 1.5 gives 1.6 like
    // 1. The percentage is cut, not rounded, so 0.999 reads 99% and 100% is kept for the full
    // zoom.
    const Case cases[] = {{0.f, 1.f, "0%"},    {0.5f, 1.3f, "50%"},  {0.999f, 1.5994f, "99%"},
                          {1.f, 1.6f, "100%"}, {1.5f, 1.6f, "100%"}, {-0.2f, 1.f, "0%"}};
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    w.ui->GameZoomStart();
    EXPECT_TRUE(w.zoomSprite->ActiveSelf());
    for (const Case& c : cases) {
        w.ui->GameZoomUpdate(c.t);
        EXPECT_NEAR(w.imageA->rect.localScale.x, c.scale, 1e-4f) << c.t;
        EXPECT_EQ(w.imageA->rect.localScale, w.imageB->rect.localScale) << c.t;
        EXPECT_EQ(w.imageA->rect.localScale.x, w.imageA->rect.localScale.y) << c.t;
        EXPECT_EQ(w.zoomText->text, c.text) << c.t;
        // Whether a zoom is active does not follow from the scale. It stays true at scale 1 until
        // GameZoomReset or a new GameSetUi ends it.
        EXPECT_TRUE(w.ui->GameIsZoomActive()) << "any zoom step, even at 0";
    }
}

TEST(GameView, PanAndZoomKeepBothPicturesInStepAndStopAtTheEdges) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    // Reads the world by reference, so each call checks the state of that moment. It compares the
    // scroll positions and also where each marker appears in its mask, since equal scroll
    // positions alone would not show a picture that was placed or scaled differently.
    auto inStep = [&](const char* what) {
        const Vec2 a = w.ScrollA().NormalizedPosition();
        const Vec2 b = w.ScrollB().NormalizedPosition();
        EXPECT_TRUE(Near(a, b)) << what;
        EXPECT_TRUE(a.x >= 0.f && a.x <= 1.f && a.y >= 0.f && a.y <= 1.f) << what;
        for (int n = 0; n < 5; ++n)
            EXPECT_TRUE(
                Near(InMask(*w.markers[0][n], *w.maskA), InMask(*w.markers[1][n], *w.maskB), 1e-2f))
                << what << ": difference " << n + 1;
    };
    w.ui->GameZoomStart();
    // 0.125 is exact in binary, so the sum meets 1 precisely and the full zoom is among the steps.
    for (float t = 0.f; t <= 1.f; t += 0.125f) {
        w.ui->GameZoomUpdate(t);
        inStep("zooming");
    }
    EXPECT_TRUE(Near(w.ScrollA().NormalizedPosition(), {0.5f, 0.5f})) << "a zoom keeps the centre";
    // The pan adds the movement times the speed to the normalized position: -10 * 0.004 = -0.04,
    // so x goes from 0.5 to 0.46.
    w.ui->GameZoomPanUpdate({-10.f, 0.f}, 0.004f);
    EXPECT_TRUE(Near(w.ScrollA().NormalizedPosition(), {0.46f, 0.5f}));
    inStep("a pan");
    // Far beyond the left edge: x stops at 0, y does not move.
    w.ui->GameZoomPanUpdate({-1000.f, 0.f}, 0.004f);
    EXPECT_TRUE(Near(w.ScrollA().NormalizedPosition(), {0.f, 0.5f}));
    inStep("at the left edge");
    // y is still centred, so at this zoom the lower edges of picture and mask differ and the
    // second comparison, of the left edges alone, is the one that holds.
    EXPECT_TRUE(Near(w.imageA->rect.WorldRect().Min(), w.maskA->rect.WorldRect().Min(), 1e-2f) ||
                std::abs(w.imageA->rect.WorldRect().XMin() - w.maskA->rect.WorldRect().XMin()) <
                    1e-2f)
        << "the picture's left edge at the mask's";
    // 500 * 0.004 = 2 on each axis, more than the whole range, so both stop at 1 from wherever
    // they were.
    w.ui->GameZoomPanUpdate({500.f, 500.f}, 0.004f);
    EXPECT_TRUE(Near(w.ScrollA().NormalizedPosition(), {1.f, 1.f}));
    inStep("top right");
    // Zooming out from a corner keeps the pictures inside their masks and in step.
    for (float t = 1.f; t >= 0.25f; t -= 0.25f) {
        // The scroll position was at its limit for the larger picture. Each smaller scale leaves
        // less room to pan, so the position has to be fitted again or an edge of the picture would
        // come inside its mask.
        w.ui->GameZoomUpdate(t);
        inStep("zooming out");
        const engine::Rect pic = w.imageA->rect.WorldRect();
        const engine::Rect mask = w.maskA->rect.WorldRect();
        EXPECT_LE(pic.XMin(), mask.XMin() + 1e-2f);
        EXPECT_GE(pic.XMax(), mask.XMax() - 1e-2f);
    }
}

TEST(GameView, ATapOnADifferenceWhileZoomedAndPannedStillFindsIt) {
    ASSERT_EQ(kLevel1.size(), 5u) << "bundled level 1 in assets/data.xml";
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    w.ui->GameZoomUpdate(1.f);
    // As far as the pan goes towards difference 1, wherever it lies.
    w.ui->GameZoomPanUpdate({kLevel1[0].x > 0 ? 900.f : -900.f, kLevel1[0].y > 0 ? 900.f : -900.f},
                            0.004f);
    w.Tick();
    for (int p = 0; p < 2; ++p) {
        engine::SceneObject& m = *w.markers[p][0];
        const Vec2 at = GameViewWorld::ScreenOf(m);
        // A precondition for the hit test: if the marker had left its mask, a touch at its centre
        // would say nothing about finding the difference.
        ASSERT_TRUE((p == 0 ? w.maskA : w.maskB)->rect.WorldRect().Contains(at));
        const auto names = w.HitNames(at);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), m.Name());
        // The marker is scaled along with its picture, so a ring of 96 px at zoom 1 measures 153.6
        // px here.
        EXPECT_NEAR(GameViewWorld::ScreenSize(m).x, 1.6f * std::max(2.f * kLevel1[0].r, 96.f),
                    1e-2f)
            << "the ring zooms too";
    }
}

TEST(GameView, ResetAlwaysEndsCentredAtScaleOneWithTheIndicatorHidden) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    // The resting places are taken before the first zoom, so the checks do not depend on any fixed
    // layout numbers.
    const Vec2 restA = w.imageA->rect.anchoredPosition;
    const Vec2 restB = w.imageB->rect.anchoredPosition;
    const Vec2 marker = GameViewWorld::ScreenOf(*w.markers[0][2]);
    w.ui->GameZoomStart();
    w.ui->GameZoomUpdate(1.f);
    w.ui->GameZoomPanUpdate({-900.f, 900.f}, 0.004f);
    w.ui->GameZoomReset();
    EXPECT_FALSE(w.ui->GameIsZoomActive());
    EXPECT_EQ(w.imageA->rect.localScale, Vec2(1.f, 1.f));
    EXPECT_EQ(w.imageB->rect.localScale, Vec2(1.f, 1.f));
    EXPECT_FALSE(w.zoomSprite->ActiveSelf());
    EXPECT_EQ(w.zoomText->text, "0%");
    // A picture panned while zoomed comes back into place, not shifted by the pan.
    EXPECT_TRUE(Near(w.imageA->rect.anchoredPosition, restA, 1e-2f));
    EXPECT_TRUE(Near(w.imageB->rect.anchoredPosition, restB, 1e-2f));
    EXPECT_TRUE(Near(GameViewWorld::ScreenOf(*w.markers[0][2]), marker, 1e-2f));
    // The same through a zoom step at ratio 0.
    w.ui->GameZoomUpdate(1.f);
    // Pans towards the opposite corner from the first round, so a shift left over in either
    // direction would show.
    w.ui->GameZoomPanUpdate({900.f, -900.f}, 0.004f);
    w.ui->GameZoomUpdate(0.f);
    EXPECT_TRUE(Near(w.imageA->rect.anchoredPosition, restA, 1e-2f));
    EXPECT_TRUE(Near(w.imageB->rect.anchoredPosition, restB, 1e-2f));
}

// ---------------------------------------------------------------- hits, misses, hints, time

TEST(GameView, HitIconsFillInTheOrderOfFindingAndBothMarkersShowAtOnce) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ui->GameResetUiDiffs();
    w.ShowGame();
    const int order[] = {4, 1, 5};
    for (int i = 0; i < 3; ++i) {
        // The first argument is how many have been found so far and picks the icon and the sound;
        // the second is the difference, counted from 1, and picks the markers. The order 4, 1, 5
        // keeps the two apart, so swapping them would fail.
        w.ui->GameShowHit(i + 1, order[i]);
        for (int p = 0; p < 2; ++p) {
            engine::SceneObject& m = *w.markers[p][order[i] - 1];
            // In this very frame, before any animator step: the ring is on its way.
            EXPECT_EQ(m.GetComponent<engine::Animator>()->CurrentState(), "show") << m.Name();
            EXPECT_FALSE(m.GetComponent<engine::Image>()->raycastTarget)
                << "a second tap goes through to the picture";
        }
    }
    // Icons 1 to 3 are lit although differences 4, 1 and 5 were found: the row counts finds and
    // does not say which ones they were.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.hits[i]->ActiveSelf(), i < 3) << "hit icon " << i + 1;
    EXPECT_EQ(w.Played(), (std::vector<std::string>{"sfx_hit_1", "sfx_hit_2", "sfx_hit_3"}));
    // Thirty frames give the show animation time to run out into its idle state.
    w.Tick(30);
    EXPECT_EQ(w.markers[1][3]->GetComponent<engine::Animator>()->CurrentState(),
              "game_hit_show_idle");
    // Index 1 is difference 2, which was not found, so its marker must still be hidden.
    EXPECT_EQ(w.markers[0][1]->GetComponent<engine::Animator>()->CurrentState(), "game_hit_hidden");
    // Numbers out of range change nothing they would need.
    w.ui->GameShowHit(0, 0);
    // Both numbers are too high here, while the calls around it use zero and negative ones. They
    // must change no icon and are not reported as errors either.
    w.ui->GameShowHit(6, 9);
    w.ui->GameShowHit(-1, -3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.hits[i]->ActiveSelf(), i < 3);
    EXPECT_EQ(w.Errors(), 0u) << w.ErrorText();
}

TEST(GameView, MissesHideTheLivesFromTheLastAndMarkBothPicturesAlike) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    const Vec2 localA{100.f, -50.f};
    const Vec2 localB{-200.f, 120.f};
    struct Miss {
        int livesBefore, touched;
        Vec2 local;  // in the touched picture, (0, 0) for neither
        int hiddenIcon;
    };
    // The icon to hide has the number of lives before the miss, so 3 hides the last one. The third
    // row touches neither picture, and its marks belong at (0, 0).
    const Miss misses[] = {{3, 1, localA, 3}, {2, 2, localB, 2}, {1, 0, {}, 1}};
    for (const Miss& m : misses) {
        const engine::SceneObject* picture = m.touched == 2 ? w.imageB : w.imageA;
        // Turns the local point into a screen point, as a finger would give it, so GameHideLife
        // has to find the way back into the picture's space by itself.
        const Vec2 screen = picture->rect.LocalToWorld().Apply(m.local);
        // Empties the system so that the count below belongs to this miss alone and not to
        // particles left from the one before.
        w.particlesLife->Clear();
        // With no picture touched, the screen point (5, 5) has to be ignored. If it were converted
        // all the same, the marks would not be at (0, 0).
        w.ui->GameHideLife(m.livesBefore, m.touched, m.touched ? screen : Vec2{5.f, 5.f});
        EXPECT_FALSE(w.lives[m.hiddenIcon - 1]->ActiveSelf()) << "lives " << m.livesBefore;
        EXPECT_TRUE(Near(w.missA->rect.anchoredPosition, m.local, 1e-2f));
        EXPECT_EQ(w.missA->rect.anchoredPosition, w.missB->rect.anchoredPosition);
        EXPECT_EQ(w.missA->rect.rotation, w.missB->rect.rotation);
        EXPECT_LE(std::abs(w.missA->rect.rotation), 45.f);
        EXPECT_EQ(w.missA->GetComponent<engine::Animator>()->CurrentState(), "show");
        EXPECT_EQ(w.missB->GetComponent<engine::Animator>()->CurrentState(), "show");
        EXPECT_GE(w.particlesLife->ParticleCount(), 3u);
        EXPECT_LE(w.particlesLife->ParticleCount(), 6u);
        EXPECT_TRUE(Near(GameViewWorld::ScreenOf(w.particlesLife->Object()),
                         GameViewWorld::ScreenOf(*w.lives[m.hiddenIcon - 1]), 1e-2f))
            << "the burst at the lost life";
    }
    for (auto* life : w.lives) EXPECT_FALSE(life->ActiveSelf());
    EXPECT_EQ(w.Played(), (std::vector<std::string>(3, "sfx_miss")));
    // Any other count of lives is life 1.
    w.lives[0]->SetActive(true);
    // Life 1 was switched on again just before, so seeing it hidden proves that the count of 7
    // fell back to it.
    w.ui->GameHideLife(7, 1, {});
    EXPECT_FALSE(w.lives[0]->ActiveSelf());
}

TEST(GameView, MissMarksTurnByRandomAnglesWithinFortyFiveDegrees) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    std::vector<float> angles;
    for (int i = 0; i < 40; ++i) {
        w.ui->GameHideLife(3, 1, GameViewWorld::ScreenOf(*w.imageA));
        angles.push_back(w.missA->rect.rotation);
    }
    const auto [lo, hi] = std::minmax_element(angles.begin(), angles.end());
    EXPECT_GE(*lo, -45.f);
    EXPECT_LE(*hi, 45.f);
    // Being within the limits is not enough, as a constant angle would be too. If the angles are
    // spread evenly over 90 degrees, all 40 miss the part below -10 with a chance of (55 / 90)^40,
    // about 3 in a billion, so this does not fail by bad luck.
    EXPECT_LT(*lo, -10.f);
    EXPECT_GT(*hi, 10.f);
}

TEST(GameView, HintControlImagesAndTheHintBurstAtOneOfTheTwoMarkers) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    auto* image = w.hintsButton->GetComponent<engine::Image>();
    // Just 1, 2 and 3 have an image of their own. A count below or above that range, such as -1 or
    // 4, shows the image for no hints.
    const std::pair<int, std::shared_ptr<const engine::Sprite>> images[] = {
        {3, w.ui->spriteButtonHints3},  {2, w.ui->spriteButtonHints2},
        {1, w.ui->spriteButtonHints1},  {0, w.ui->spriteButtonHints0},
        {-1, w.ui->spriteButtonHints0}, {4, w.ui->spriteButtonHints0}};
    for (const auto& [total, sprite] : images) {
        w.ui->GameUpdateHints(total);
        EXPECT_EQ(image->sprite, sprite) << total;
    }
    w.ui->GameToggleHintsButton(false);
    EXPECT_FALSE(w.hintsButton->GetComponent<engine::Button>()->interactable);
    w.ui->GameToggleHintsButton(true);
    EXPECT_TRUE(w.hintsButton->GetComponent<engine::Button>()->interactable);

    int onA = 0;
    for (int i = 0; i < 30; ++i) {
        // Stopped first, so that IsPlaying afterwards proves that this call started the burst.
        w.particlesHint->Stop();
        w.ui->GameShowHints(3);
        EXPECT_TRUE(w.particlesHint->IsPlaying());
        const Vec2 at = GameViewWorld::ScreenOf(w.particlesHint->Object());
        const bool a = Near(at, GameViewWorld::ScreenOf(*w.markers[0][2]), 1e-2f);
        const bool b = Near(at, GameViewWorld::ScreenOf(*w.markers[1][2]), 1e-2f);
        EXPECT_TRUE(a || b);
        // Counts the bursts over picture A; a bool adds as 0 or 1.
        onA += a;
    }
    // Both pictures must have had a turn. With an even choice, 30 calls all land on the same one
    // with a chance of 2 in 2^30, about 2 in a billion.
    EXPECT_GT(onA, 0);
    EXPECT_LT(onA, 30);
    EXPECT_TRUE(w.markers[0][2]->GetComponent<engine::Image>()->raycastTarget)
        << "a hint marks nothing";
    w.particlesHint->Stop();
    // The differences are numbered 1 to 5, so these ids have no marker and must not start a burst
    // at some leftover place.
    for (int id : {0, 6, -2}) w.ui->GameShowHints(id);
    EXPECT_FALSE(w.particlesHint->IsPlaying());
}

TEST(GameView, AHintShowsOverBothPictures) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    for (int i = 0; i < 6; ++i) {
        w.ui->GameShowHints(4);
        ASSERT_TRUE(w.particlesHint->IsPlaying());
        // The second system must run as well before its position means anything, hence ASSERT.
        ASSERT_TRUE(w.particlesHintOther->IsPlaying());
        const Vec2 one = GameViewWorld::ScreenOf(w.particlesHint->Object());
        const Vec2 other = GameViewWorld::ScreenOf(w.particlesHintOther->Object());
        const Vec2 a = GameViewWorld::ScreenOf(*w.markers[0][3]);
        const Vec2 b = GameViewWorld::ScreenOf(*w.markers[1][3]);
        // Which system goes to which picture is left to chance, so both pairings are accepted, but
        // not both bursts over the same picture.
        EXPECT_TRUE((Near(one, a, 1e-2f) && Near(other, b, 1e-2f)) ||
                    (Near(one, b, 1e-2f) && Near(other, a, 1e-2f)))
            << "one burst over each picture's marker of the difference";
    }
    w.ui->StateGameStopView();
    EXPECT_FALSE(w.particlesHintOther->Object().ActiveSelf());
}

TEST(GameView, AClockThatRanOutShowsSpentUntilTheNextGame) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ShowGame();
    w.timeIconImage->sprite = w.ui->spriteTime;  // as the scene draws them
    w.timeBarImage->sprite = w.ui->spriteTimeBar;
    // Reads the sprites anew at each call and joins their names, so the icon and the bar are
    // checked together and cannot change separately unnoticed.
    auto look = [&] { return w.timeIconImage->sprite->name + " " + w.timeBarImage->sprite->name; };
    w.ui->GameUpdateTimeFill(0.4f);
    EXPECT_EQ(look(), "icon_time bar_bg");
    EXPECT_FALSE(w.ui->GameIsTimeSpent());
    w.ui->GameUpdateTimeFill(0.f);
    w.Tick();
    EXPECT_EQ(look(), "icon_time_spent bar_spent");
    EXPECT_EQ(w.ui->view_game_icon_time_animator->CurrentState(), "spent") << "the cue";
    // The clock stays at zero: the cue is not played again.
    for (int i = 0; i < 40; ++i) {
        // Each frame reports zero again, as a stopped clock would. Were the cue started by each
        // zero and not by the step down to it, the animator could not have come to rest in idle
        // after these 40 frames.
        w.ui->GameUpdateTimeFill(0.f);
        w.Tick();
    }
    EXPECT_EQ(w.ui->view_game_icon_time_animator->CurrentState(), "idle");
    EXPECT_EQ(look(), "icon_time_spent bar_spent");
    w.ui->GameSetUi(2);  // the next game starts with a full clock
    // GameSetUi alone brings the normal sprites back, with no GameResetUiDiffs and no new time
    // value needed.
    EXPECT_EQ(look(), "icon_time bar_bg");
}

TEST(GameView, TheTimeBarFollowsTheTimeLeftWithinTheBar) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    const std::pair<float, float> fills[] = {{1.f, 1.f}, {0.25f, 0.25f}, {0.f, 0.f}, {-0.3f, 0.f}};
    for (const auto& [t, expect] : fills) {
        // The fill is the upper anchor as a fraction of the bar's height, so a quarter of the time
        // gives 0.25. Time below zero is held at 0, which keeps the anchor from passing under the
        // bar's lower end.
        w.ui->GameUpdateTimeFill(t);
        EXPECT_FLOAT_EQ(w.timeFill->rect.anchorMax.y, expect) << t;
        EXPECT_FLOAT_EQ(w.timeFill->rect.anchorMax.x, 1.f);
    }
    w.ShowGame();
    w.ui->GameTiltTime();
    w.Tick();
    EXPECT_EQ(w.ui->view_game_icon_time_animator->CurrentState(), "tilt");
}

TEST(GameView, PauseAndResumeKeepTheFoundDifferencesMarked) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ui->GameResetUiDiffs();
    w.ShowGame();
    w.ui->GameShowHit(1, 1);
    w.ui->GameShowHit(2, 3);
    w.Tick(30);
    w.ui->StateGameStopView();
    EXPECT_FALSE(w.particlesLife->Object().ActiveSelf());
    EXPECT_FALSE(w.particlesHint->Object().ActiveSelf());
    w.viewGame->SetActive(false);  // the pause view is up
    // Entry n stands for difference n + 1, so this says that differences 1 and 3 are found,
    // matching the two hits above.
    const std::array<int, 5> status{1, 0, 1, 0, 0};
    // Runs while the view is still hidden, so the markers have to come up in the right state when
    // the view is shown afterwards. They go straight to idle, without playing the show animation
    // again.
    w.ui->GameRestoreUi(status);
    EXPECT_TRUE(w.particlesLife->Object().ActiveSelf());
    w.ShowGame();
    for (int n = 0; n < 5; ++n)
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(w.markers[p][n]->GetComponent<engine::Animator>()->CurrentState(),
                      status[n] ? "game_hit_show_idle" : "game_hit_hidden")
                << w.markers[p][n]->Name();
    // Index 1 is the second hit icon, lit before the pause: restoring keeps the count of finds on
    // display.
    EXPECT_TRUE(w.hits[1]->ActiveSelf());
    // A short list counts the rest as not found, with a report.
    w.viewGame->SetActive(false);
    const int shortStatus[] = {1};
    w.ui->GameRestoreUi(std::span<const int>(shortStatus));
    EXPECT_EQ(w.ErrorsMentioning("GameRestoreUi"), 1u) << w.ErrorText();
    w.ShowGame();
    // Difference 3 was marked by the full list before, so this shows that an entry beyond the end
    // of a short list actively clears its marker and does not leave it as it was.
    EXPECT_EQ(w.markers[0][2]->GetComponent<engine::Animator>()->CurrentState(), "game_hit_hidden");
}

}  // namespace
