// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiGridController.h"

using engine::Vec2;
using spotfive::ScrollDir;
using spotfive::UiGridController;

namespace {

// ---------------------------------------------------------------- the measurement

TEST(GridMeasure, CountsCellsAndVisibleCellsToTheNearestWhole) {
    // The rows below are filled by position, so the member order is part of the table. `want`
    // lists rows, columns, visible rows and visible columns.
    struct Case {
        const char* what;
        Vec2 size, parent;
        UiGridController::Margins margins;
        Vec2 spacing, cell;
        UiGridController::Counts want;
    };
    // The figures follow (extent + spacing) / (cell + spacing): 430 wide gives 440 / 110 = 4
    // columns, 760 high gives 770 / 110 = 7 rows, and a parent 320 high shows 330 / 110 = 3. In
    // the margins case 442 - 5 - 7 = 430 leads to the same count. The empty grid's 10 / 110 rounds
    // to 0, which also caps its visible counts.
    const Case cases[] = {
        {"4 x 7 grid, 3 rows visible",
         {430, 760},
         {430, 320},
         {},
         {10, 10},
         {100, 100},
         {7, 4, 3, 4}},
        {"margins are taken off the grid, not the parent",
         {442, 772},
         {430, 320},
         {5, 7, 3, 9},
         {10, 10},
         {100, 100},
         {7, 4, 3, 4}},
        {"3.98 columns measured count as 4",
         {3.98f * 110 - 10, 100},
         {430, 100},
         {},
         {10, 0},
         {100, 100},
         {1, 4, 1, 4}},
        {"a half goes to the even neighbour: 2.5 -> 2, 3.5 -> 4",
         {250, 350},
         {250, 350},
         {},
         {0, 0},
         {100, 100},
         {4, 2, 4, 2}},
        {"a parent larger than the grid shows no more than the grid",
         {200, 200},
         {1000, 1000},
         {},
         {0, 0},
         {100, 100},
         {2, 2, 2, 2}},
        {"one-row strip of 31 cells, 6 visible",
         {3100, 100},
         {600, 100},
         {},
         {0, 0},
         {100, 100},
         {1, 31, 1, 6}},
        {"cells of no size count nothing",
         {300, 300},
         {300, 300},
         {},
         {0, 0},
         {0, 0},
         {0, 0, 0, 0}},
        {"an empty grid (margins only)",
         {20, 20},
         {300, 300},
         {10, 10, 10, 10},
         {10, 10},
         {100, 100},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Measure is static and works on plain numbers, so the table needs no engine or scene.
        const auto got = UiGridController::Measure(c.size, c.parent, c.margins, c.spacing, c.cell);
        // EXPECT lets the remaining cases run after a failure, and the label names the one that
        // failed.
        EXPECT_EQ(got.rows, c.want.rows) << c.what;
        EXPECT_EQ(got.columns, c.want.columns) << c.what;
        EXPECT_EQ(got.visibleRows, c.want.visibleRows) << c.what;
        EXPECT_EQ(got.visibleColumns, c.want.visibleColumns) << c.what;
    }
}

// ---------------------------------------------------------------- a grid in a scroll view

// A canvas at one pixel per unit holding a view with a scroll view whose content is a grid of
// `cells` cells with a UiGridController.
struct GridWorld {
    engine::Engine engine;
    engine::SceneObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GridLayout* layout = nullptr;
    UiGridController* grid = nullptr;

    GridWorld(ScrollDir dir, int cells, Vec2 viewport, Vec2 spacing, bool viewActive = true) {
        engine::InstallUi(engine);
        engine::SceneObject& root = engine.CreateObject("ui_back");
        auto& canvas = root.AddComponent<engine::Canvas>();
        // A fixed factor of 1 keeps canvas units equal to pixels, so the expected positions do not
        // depend on the screen size.
        canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas.constantScaleFactor = 1.f;
        view = &root.AddChild("view");
        view->rect.Stretch();
        // Set before the children are created, so an inactive view keeps its grid from being laid
        // out until a test activates it.
        view->SetActive(viewActive);
        engine::SceneObject& port = view->AddChild("scroll");
        port.rect.SetSize(viewport);
        engine::SceneObject& content = port.AddChild("grid");
        // Pinning the grid by its top left corner makes it grow right and down, so a change in
        // size does not shift the first cell.
        content.rect.anchorMin = content.rect.anchorMax = content.rect.pivot = {0.f, 1.f};
        layout = &content.AddComponent<engine::GridLayout>();
        layout->cellSize = {100.f, 100.f};
        layout->spacing = spacing;
        // A vertical grid has 4 columns and gains rows (25 cells need 7); a horizontal one has a
        // single row and gains columns.
        layout->constraint = dir == ScrollDir::V ? engine::GridConstraint::FixedColumnCount
                                                 : engine::GridConstraint::FixedRowCount;
        layout->constraintCount = dir == ScrollDir::V ? 4 : 1;
        layout->startAxis =
            dir == ScrollDir::V ? engine::GridAxis::Horizontal : engine::GridAxis::Vertical;
        // The content takes its size from the cells: 7 rows make 7 * 100 + 6 * 10 = 760 units.
        // This is the size that the controller's counts come from.
        layout->fitContent = true;
        // Names start at 1, matching the ids that the tests pass to the controller.
        for (int i = 1; i <= cells; ++i) content.AddChild("cell_" + std::to_string(i));
        grid = &content.AddComponent<UiGridController>();
        scroll = &port.AddComponent<engine::ScrollRect>();
        scroll->content = &content;
        scroll->horizontal = dir == ScrollDir::H;
        scroll->vertical = dir == ScrollDir::V;
        // The first frame performs the layout, so with an active view the grid is measured when
        // the constructor returns.
        engine.Step(1.f / 60.f);
    }
};

TEST(UiGridController, VerticalGridBringsTheRowOfACellToTheTop) {
    GridWorld w(ScrollDir::V, 25, {430, 320}, {10, 10});
    ASSERT_TRUE(w.grid->IsReady());
    EXPECT_EQ(w.grid->rows, 7);
    EXPECT_EQ(w.grid->columns, 4);
    EXPECT_EQ(w.grid->visibleRows, 3);
    // One row's share of the scroll range: 1 / (7 rows - 3 visible) = 0.25.
    EXPECT_FLOAT_EQ(w.grid->rowNormalizedUnit, 0.25f);
    // Position 1 is the top, and a cell's row counted from 0 is (id - 1) / 4. Id 10 is in row 2,
    // so 1 - 2 * 0.25 = 0.5; id 25 is in row 6 and would give -0.5, which is held at 0. Ids below
    // 1 give the top.
    const std::pair<int, float> table[] = {{1, 1.f},  {4, 1.f},  {10, 0.5f}, {16, 0.25f},
                                           {17, 0.f}, {25, 0.f}, {0, 1.f},   {-3, 1.f}};
    for (auto [id, want] : table)
        EXPECT_FLOAT_EQ(w.grid->GetVerticalNormalizedPosition(id), want) << id;
    // The grid is already measured, so the request takes effect at once, without another step.
    w.grid->SetParentScrollPositionQueued(w.scroll, ScrollDir::V, 10);
    EXPECT_FLOAT_EQ(w.scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST(UiGridController, VerticalGridWhoseRowsAllFitGivesZeroForEveryId) {
    GridWorld w(ScrollDir::V, 8, {430, 320}, {10, 10});
    EXPECT_EQ(w.grid->rows, 2);
    // The viewport has room for 3 rows, but the count is capped at the 2 that exist.
    EXPECT_EQ(w.grid->visibleRows, 2);
    // With 2 - 2 = 0 rows to scroll there is no unit to divide by, and even the first row gives 0
    // instead of the 1 it has in a longer grid.
    for (int id : {1, 4, 5, 8})
        EXPECT_FLOAT_EQ(w.grid->GetVerticalNormalizedPosition(id), 0.f) << id;
}

TEST(UiGridController, HorizontalStripPutsTheColumnAfterTheCellAtTheLeftEdge) {
    GridWorld w(ScrollDir::H, 31, {600, 100}, {0, 0});
    ASSERT_TRUE(w.grid->IsReady());
    EXPECT_EQ(w.grid->rows, 1);
    EXPECT_EQ(w.grid->columns, 31);
    EXPECT_EQ(w.grid->visibleColumns, 6);
    // 31 columns less 6 visible leave 25 steps, so one step is 1 / 25 = 0.04.
    EXPECT_NEAR(w.grid->columnNormalizedUnit, 0.04f, 1e-6f);
    // The value is id * 0.04, limited to 0..1. Id 5 gives 0.2 of the 3100 - 600 = 2500 hidden
    // units, which is 500, so cell 6 stands at the left edge. From id 25 on the strip is at its
    // end.
    const std::pair<int, float> table[] = {{0, 0.f},  {-1, 0.f}, {1, 0.04f}, {5, 0.2f},
                                           {25, 1.f}, {26, 1.f}, {31, 1.f},  {500, 1.f}};
    for (auto [id, want] : table)
        EXPECT_NEAR(w.grid->GetHorizontalNormalizedPosition(id), want, 1e-6f) << id;
    w.grid->SetParentScrollPositionQueued(w.scroll, ScrollDir::H, 5);
    EXPECT_NEAR(w.scroll->HorizontalNormalizedPosition(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(w.scroll->VerticalNormalizedPosition(), 0.f) << "the other axis is not touched";
}

TEST(UiGridController, RequestBeforeTheFirstLayoutWaitsAndTheLatestOneWins) {
    GridWorld w(ScrollDir::V, 25, {430, 320}, {10, 10}, /*viewActive=*/false);
    w.engine.Step(1.f / 60.f);
    EXPECT_FALSE(w.grid->IsReady());
    // The two ids lead to different positions, 0 for 25 and 0.5 for 10, so the final check shows
    // which request was kept.
    w.grid->SetParentScrollPositionQueued(w.scroll, ScrollDir::V, 25);
    w.grid->SetParentScrollPositionQueued(w.scroll, ScrollDir::V, 10);
    EXPECT_TRUE(w.grid->flagQueue);
    w.engine.Step(1.f / 60.f);
    EXPECT_FALSE(w.grid->IsReady()) << "a grid that was never shown has no measurement";
    // One step after activation is enough to lay the grid out, measure it and carry out the
    // waiting request, which clears flagQueue.
    w.view->SetActive(true);
    w.engine.Step(1.f / 60.f);
    ASSERT_TRUE(w.grid->IsReady());
    EXPECT_FALSE(w.grid->flagQueue);
    EXPECT_FLOAT_EQ(w.scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST(UiGridController, GrowingGridIsMeasuredAgain) {
    GridWorld w(ScrollDir::V, 8, {430, 320}, {10, 10});
    EXPECT_EQ(w.grid->rows, 2);
    engine::SceneObject& content = w.grid->Object();
    // Adds 17 cells to the 8 present, making the same 25-cell grid as in the first vertical test.
    // Id 16 is then in row 3 and gives 1 - 3 * 0.25 = 0.25.
    for (int i = 9; i <= 25; ++i) content.AddChild("cell_" + std::to_string(i));
    w.engine.Step(1.f / 60.f);
    EXPECT_EQ(w.grid->rows, 7);
    EXPECT_FLOAT_EQ(w.grid->GetVerticalNormalizedPosition(16), 0.25f);
}

TEST(UiGridController, GridWithoutRowsGivesTheStart) {
    // An empty grid of four columns is as wide as its columns and has no rows.
    GridWorld w(ScrollDir::V, 0, {430, 320}, {10, 10});
    // The grid counts as measured although it has no cells, because its four columns still give it
    // a width of 4 * 100 + 3 * 10 = 430.
    ASSERT_TRUE(w.grid->IsReady());
    EXPECT_EQ(w.grid->rows, 0);
    EXPECT_EQ(w.grid->GetColumnFromId(3), 0);
    // The start is 1 on the vertical axis (top) and 0 on the horizontal one (left), hence the two
    // different values.
    EXPECT_FLOAT_EQ(w.grid->GetVerticalNormalizedPosition(3), 1.f);
    EXPECT_FLOAT_EQ(w.grid->GetHorizontalNormalizedPosition(3), 0.f);
}

}  // namespace
