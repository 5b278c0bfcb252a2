// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll views (normalized positions clamped to 0..1 by drag, wheel and code; inertia) and grid
// layouts (cells placed, content sized to its cells, one size report per change).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/uiengine/UiWorld.h"

using engine::Vec2;
using uitest::UiWorld;

namespace {

// A 400 x 400 viewport at the screen centre (x 160..560, y 440..840) holding a content of
// 400 x 1200 anchored to its top edge: 800 units of vertical travel.
struct ScrollWorld : UiWorld {
    // These pointers do not own anything: the objects belong to the engine's scene and are valid
    // only while they stay in it.
    engine::SceneObject* view;
    engine::SceneObject* content;
    engine::ScrollRect* scroll;
    int changes = 0;

    explicit ScrollWorld(Vec2 contentSize = {400, 1200}) {
        view = &Box("view", {0, 0}, {400, 400});
        view->AddComponent<engine::Image>();
        content = &view->AddChild("content");
        // Both anchors sit on the view's top edge, so the size comes from sizeDelta alone. With
        // the pivot on the content's top edge too, anchoredPosition.y is the distance scrolled: 0
        // at the top, 800 at the bottom.
        content->rect.anchorMin = content->rect.anchorMax = {0.5f, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = contentSize;
        content->AddComponent<engine::Image>();
        scroll = &view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // The listener keeps this world's address, so a ScrollWorld must stay where it was
        // constructed and not be copied or moved.
        scroll->onValueChanged.AddListener([this] { ++changes; });
        // One frame runs here so that tests start from a view that has already been updated.
        Tick();
    }
    // Runs from 1 with the top of the content showing to 0 with the bottom showing, so scrolling
    // down lowers it.
    float Y() const { return scroll->VerticalNormalizedPosition(); }
};

// The expected offset is (1 - position) * 800: a set of 0.25 gives 0.75 * 800 = 600. A set of 2 is
// first clamped to 1 and gives 0.
TEST(ScrollView, NormalizedPositionsAreClampedToTheContent) {
    ScrollWorld w;
    EXPECT_FLOAT_EQ(w.Y(), 1.f);                            // top edge showing
    // The fixture adds no mask of its own, so finding one shows that the scroll view supplies it.
    EXPECT_TRUE(w.view->GetComponent<engine::RectMask>());  // the viewport clips
    struct Case {
        float set, read, contentY;  // contentY: anchored position after the set
    } cases[] = {{0.f, 0.f, 800.f},
                 {0.25f, 0.25f, 600.f},
                 {2.f, 1.f, 0.f},
                 {-1.f, 0.f, 800.f},
                 {0.5f, 0.5f, 400.f}};
    for (const Case& c : cases) {
        w.scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(w.Y(), c.read, 1e-5f) << c.set;
        EXPECT_NEAR(w.content->rect.anchoredPosition.y, c.contentY, 1e-3f) << c.set;
    }
    EXPECT_GT(w.changes, 0);
    // An axis on which the content fits does not move, and reads 0.
    w.scroll->SetHorizontalNormalizedPosition(1.f);
    // View and content are both 400 wide, which leaves no horizontal travel, and dividing by that
    // travel must be avoided.
    EXPECT_FLOAT_EQ(w.scroll->HorizontalNormalizedPosition(), 0.f);
    EXPECT_FLOAT_EQ(w.content->rect.anchoredPosition.x, 0.f);
}

TEST(ScrollView, DragMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    ScrollWorld w;
    // Without inertia the position depends on the finger alone, so exact values can be checked
    // after each move.
    w.scroll->inertia = false;
    const Vec2 start = w.Center();
    w.Down(start);
    w.MoveTo(start + Vec2{0, 10});   // the drag begins here
    w.MoveTo(start + Vec2{0, 210});  // 200 units up
    // Only movement after the drag has begun counts: 210 - 10 = 200 of the 800 units, which leaves
    // the position at 0.75.
    EXPECT_NEAR(w.Y(), 1.f - 200.f / 800.f, 1e-4f);
    w.MoveTo(start + Vec2{0, 5000});  // far past the bottom of the content: clamped, no overshoot
    EXPECT_FLOAT_EQ(w.Y(), 0.f);
    EXPECT_NEAR(w.content->rect.anchoredPosition.y, 800.f, 1e-3f);
    // Goes from one end to the other within the same drag, so having been clamped at the bottom
    // must not block the way back.
    w.MoveTo(start + Vec2{0, -5000});
    EXPECT_FLOAT_EQ(w.Y(), 1.f);
    w.Up(start + Vec2{0, -5000});
    w.Tick(3);
    EXPECT_FLOAT_EQ(w.Y(), 1.f);
    // Frames have run since the release, so neither the large last move nor the clamping may leave
    // any speed behind.
    EXPECT_EQ(w.scroll->velocity, (Vec2{}));
}

TEST(ScrollView, InertiaCarriesOnAfterAFlickAndSlowsDown) {
    ScrollWorld w;
    // Starts 150 below the centre, at y 490. The whole flick up to y 560 therefore stays inside
    // the viewport, which begins at y 440.
    const Vec2 start = w.Center({0, -150});
    w.Down(start);
    w.MoveTo(start + Vec2{0, 10});
    w.MoveTo(start + Vec2{0, 40});
    w.MoveTo(start + Vec2{0, 70});
    w.Up(start + Vec2{0, 70});
    // Position and speed are taken right after the release, as the baseline for what inertia does
    // with no finger down.
    const float released = w.Y();
    const float v0 = w.scroll->velocity.y;
    EXPECT_GT(v0, 0.f);
    w.Tick(5);
    // Upward speed is positive but moves the view towards the bottom of the content, so the
    // normalized position falls.
    EXPECT_LT(w.Y(), released);  // still moving up the content
    EXPECT_LT(w.scroll->velocity.y, v0);
    w.Tick(600);
    // The comparison is exact, so the speed must really become zero and not just keep shrinking.
    EXPECT_EQ(w.scroll->velocity, (Vec2{}));
    EXPECT_GE(w.Y(), 0.f);
    EXPECT_LE(w.Y(), 1.f);
}

TEST(ScrollView, WheelScrollsByTheSensitivityWithinTheEnds) {
    ScrollWorld w;
    w.scroll->scrollSensitivity = 40;
    w.Wheel(w.Center(), {0, 1});  // away from the player at the top: stays
    EXPECT_FLOAT_EQ(w.Y(), 1.f);
    w.Wheel(w.Center(), {0, -2});
    // Two wheel steps of 40 units are 80 of 800, so the position goes from 1 to 0.9.
    EXPECT_NEAR(w.Y(), 1.f - 80.f / 800.f, 1e-4f);
    w.Wheel({10, 10}, {0, -2});  // outside the viewport: nothing
    EXPECT_NEAR(w.Y(), 1.f - 80.f / 800.f, 1e-4f);
    // 1000 steps ask for 40000 units, far more than the travel left, and must end exactly at the
    // bottom.
    w.Wheel(w.Center(), {0, -1000});
    EXPECT_FLOAT_EQ(w.Y(), 0.f);
}

TEST(ScrollView, ContentThatShrinksIsPulledBackInside) {
    ScrollWorld w;
    w.scroll->SetVerticalNormalizedPosition(0.f);
    w.content->rect.sizeDelta.y = 600;  // only 200 units of travel now
    // Nothing is called on the scroll view after the resize, so the frame update itself has to
    // notice the new height and bring the offset from 800 down to 200.
    w.Tick();
    EXPECT_FLOAT_EQ(w.Y(), 0.f);
    EXPECT_NEAR(w.content->rect.anchoredPosition.y, 200.f, 1e-3f);
}

TEST(ScrollView, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    ScrollWorld w;
    w.scroll->inertia = false;
    engine::SceneObject& slot = w.content->AddChild("slot");
    slot.rect.anchorMin = slot.rect.anchorMax = {0.5f, 1};
    // The viewport's top edge is at y 840, so 200 below it is y 640, the screen centre, where the
    // test taps.
    slot.rect.anchoredPosition = {0, -200};
    slot.AddComponent<engine::Image>();
    int clicks = 0;
    slot.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    w.Tick();
    const Vec2 at = w.Center({0, 0});  // the slot's centre: 200 below the viewport's top
    // This tap shows that the button can be clicked at this point. Without it, the unchanged count
    // after the drag would prove nothing.
    w.Tap(at);
    EXPECT_EQ(clicks, 1);
    w.Down(at);
    // These 12 units start the drag and are not scrolled. The next move adds 112 - 12 = 100 units,
    // so the position becomes 0.875.
    w.MoveTo(at + Vec2{0, 12});
    w.MoveTo(at + Vec2{0, 112});
    w.Up(at + Vec2{0, 112});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(w.Y(), 1.f - 100.f / 800.f, 1e-4f);
    // Once the drag takes over, the button must also drop its pressed state and not stay down
    // after the finger lifts.
    EXPECT_FALSE(slot.GetComponent<engine::Button>()->IsPressed());
}

// Counts the size reports its object gets.
struct SizeProbe : engine::Component {
    SPOT_COMPONENT(SizeProbe)
public:
    int reports = 0;
    Vec2 last;

protected:
    // The size is read during the callback, so it shows whether the rect already has its new size
    // when the report arrives.
    void OnRectTransformDimensionsChange() override {
        ++reports;
        last = Rect().Size();
    }
};
// SPOT_COMPONENT declares this member, so it needs a definition. It is empty because tests add the
// probe from code and no scene names its fields.
void SizeProbe::Describe(engine::TypeInfo<SizeProbe>&) {}

// A fixed 4-column grid hanging from the top of a 460-wide view. No frame runs in the constructor,
// so a test can still change the layout and add cells before the first pass, and the probe counts
// from that pass on.
struct GridWorld : UiWorld {
    engine::SceneObject* grid;
    engine::GridLayout* layout;
    SizeProbe* probe;
    GridWorld() {
        engine::SceneObject& view = Box("view", {0, 0}, {460, 400});
        grid = &view.AddChild("grid");
        // The anchors meet in one point, so the parent's width does not stretch the grid and its
        // size is whatever the layout sets.
        grid->rect.anchorMin = grid->rect.anchorMax = grid->rect.pivot = {0.5f, 1};
        layout = &grid->AddComponent<engine::GridLayout>();
        layout->padding = {5, 5, 5, 5};
        layout->spacing = {10, 10};
        layout->cellSize = {100, 100};
        layout->constraint = engine::GridConstraint::FixedColumnCount;
        layout->constraintCount = 4;
        layout->fitContent = true;
        probe = &grid->AddComponent<SizeProbe>();
    }
    void AddCells(int n) {
        // Names continue from the current child count, so a second call does not start again at
        // cell0.
        for (int i = 0; i < n; ++i) grid->AddChild("cell" + std::to_string(grid->ChildCount()));
    }
    // A cell's upper-left corner relative to the grid's upper-left corner.
    Vec2 CellCorner(std::size_t i) {
        Vec2 g[4], c[4];
        grid->rect.WorldCorners(g);
        grid->Child(i)->rect.WorldCorners(c);
        // Index 1 is the upper-left corner. Y points up, so cells further down have a more
        // negative y: the second row starts at 5 + 100 + 10 = 115 below, given as -115.
        return c[1] - g[1];
    }
};

TEST(GridLayout, ContentGrowsWithItsCellsAndEachChangeIsReportedOnce) {
    GridWorld w;
    w.AddCells(25);
    w.Tick();
    // 4 columns, 7 rows: 5 + 4 * 100 + 3 * 10 + 5 wide, 5 + 7 * 100 + 6 * 10 + 5 tall.
    EXPECT_EQ(w.grid->rect.Size(), (Vec2{440, 770}));
    EXPECT_EQ(w.layout->Columns(), 4);
    EXPECT_EQ(w.layout->Rows(), 7);
    // Width and height both changed in this frame, yet they must arrive as a single report.
    EXPECT_EQ(w.probe->reports, 1);
    EXPECT_EQ(w.probe->last, (Vec2{440, 770}));
    w.Tick(3);
    EXPECT_EQ(w.probe->reports, 1);  // nothing changed, nothing reported

    // 25 + 4 = 29 cells need 8 rows, so the height is 5 + 8 * 100 + 7 * 10 + 5 = 880.
    w.AddCells(4);  // a new row
    w.Tick();
    EXPECT_EQ(w.grid->rect.Size(), (Vec2{440, 880}));
    EXPECT_EQ(w.probe->reports, 2);
    // Inactive cells take no place in the grid, so hiding one is enough to remove the row that the
    // 29th cell opened.
    w.grid->Child(0)->SetActive(false);  // 28 active: back to 7 rows
    w.Tick();
    EXPECT_EQ(w.grid->rect.Size().y, 770.f);
    EXPECT_EQ(w.probe->reports, 3);
    w.Tick();
    EXPECT_EQ(w.probe->reports, 3);
}

TEST(GridLayout, ReorderedOrReplacedCellsArePlacedAgain) {
    GridWorld w;
    w.AddCells(8);
    w.Tick();
    engine::SceneObject* first = w.grid->Child(0);
    first->SetSiblingIndex(5);
    w.Tick();
    // Index 5 is row 1, column 1 counted from 0, so the corner lies 5 + 110 = 115 from the left
    // and from the top.
    EXPECT_EQ(w.CellCorner(5), (Vec2{115, -115}));  // the moved cell took the sixth place
    EXPECT_EQ(w.CellCorner(0), (Vec2{5, -5}));
    // The last cell replaced by a new one in the same frame: the newcomer is placed.
    w.engine.Destroy(*w.grid->Child(7));
    // Removing one cell and adding one leaves 8 children, so a layout that compared only the
    // number of cells would miss the change and leave the new cell unplaced.
    w.AddCells(1);
    w.Tick();
    EXPECT_EQ(w.grid->ChildCount(), 8u);
    // Index 7 is the last column of row 1: 5 + 3 * 110 = 335 across.
    EXPECT_EQ(w.CellCorner(7), (Vec2{335, -115}));
    EXPECT_EQ(w.grid->Child(7)->rect.Size(), (Vec2{100, 100}));
}

// A virtual grid: sized to all its cells, its few children standing in the cells from the first
// one on; the culling and the cells under a rect count in cells of the whole grid.
TEST(GridLayout, AVirtualGridPlacesItsChildrenFromItsFirstCell) {
    GridWorld w;
    w.AddCells(8);
    w.layout->SetVirtualCells(1000, 40);  // cells 40..47 of 1000: rows 10 and 11 of 250
    w.Tick();
    EXPECT_EQ(w.grid->rect.Size(), (Vec2{440, 5 + 250 * 100 + 249 * 10 + 5}));
    EXPECT_EQ(w.layout->Rows(), 250);
    EXPECT_EQ(w.CellCorner(0), (Vec2{5, -(5 + 10 * 110.f)}));
    EXPECT_EQ(w.CellCorner(7), (Vec2{5 + 3 * 110.f, -(5 + 11 * 110.f)}));
    // Cells under rows 10 to 12 (local space: the grid's pivot is at its top).
    int first = -1, last = -1;
    ASSERT_TRUE(
        w.layout->CellsIn(engine::Rect{0, -(5 + 13 * 110.f) + 1, 10, 3 * 110.f - 2}, first, last));
    EXPECT_EQ(first, 40);
    EXPECT_EQ(last, 52);
    std::size_t c0 = 99, c1 = 99;  // children: those cells that exist, a row of margin included
    ASSERT_TRUE(
        w.layout->CellRange(engine::Rect{0, -(5 + 13 * 110.f) + 1, 10, 3 * 110.f - 2}, c0, c1));
    EXPECT_EQ(c0, 0u);
    EXPECT_EQ(c1, 8u);
    // Moved on to another first cell, and back to a plain grid.
    w.layout->SetVirtualCells(1000, 996);
    w.Tick();
    EXPECT_EQ(w.CellCorner(0), (Vec2{5, -(5 + 249 * 110.f)}));
    w.layout->SetVirtualCells(-1, 0);
    w.Tick();
    EXPECT_EQ(w.layout->Rows(), 2);
    EXPECT_EQ(w.CellCorner(7), (Vec2{335, -115}));
}

TEST(GridLayout, AGridFirstLaidOutWhenItsViewIsShownReportsThen) {
    GridWorld w;
    w.AddCells(10);
    // Hiding the parent makes the grid inactive in the hierarchy although its own flag is
    // untouched. No size may be reported until it is shown.
    w.grid->Parent()->SetActive(false);
    w.Tick(3);
    EXPECT_EQ(w.probe->reports, 0);
    w.grid->Parent()->SetActive(true);
    w.Tick();
    EXPECT_EQ(w.probe->reports, 1);
    // 10 cells in 4 columns make 3 rows. The report must carry this final size and not the one the
    // grid had while hidden.
    EXPECT_EQ(w.probe->last, (Vec2{440, 5 + 3 * 100 + 2 * 10 + 5}));
}

// A cell outside the mask keeps its size report until it can be seen, which spares long lists the
// work. Code that relies on the callback must therefore not expect it for cells still out of view.
TEST(GridLayout, CellsHiddenByTheViewportAreMeasuredWhenTheyComeIntoView) {
    ScrollWorld w({400, 4000});
    auto& grid = w.content->AddComponent<engine::GridLayout>();
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.cellSize = {100, 100};
    grid.fitContent = true;
    std::vector<SizeProbe*> probes;
    for (int i = 0; i < 160; ++i)
        probes.push_back(&w.content->AddChild("cell").AddComponent<SizeProbe>());
    w.Tick();
    EXPECT_EQ(probes.front()->reports, 1);
    EXPECT_EQ(probes.back()->reports, 0);  // 40 rows down, far out of view
    // Jumps to the bottom, which brings the last rows into the viewport and takes the first ones
    // out.
    w.scroll->SetVerticalNormalizedPosition(0.f);
    w.Tick();
    EXPECT_EQ(probes.back()->reports, 1);
    EXPECT_EQ(probes.back()->last, (Vec2{100, 100}));
    // Leaving the view is not a size change, so the first cell gets no second report.
    EXPECT_EQ(probes.front()->reports, 1);
}

// The 12 cells fill 4 columns and 3 rows with a step of 110. From the upper right, cell 0 is three
// steps across: 5 + 330 = 335. From the lower left it is two steps down: 5 + 220 = 225. From the
// lower right the order is fully reversed, so cell 11 ends in the upper-left corner. Along the
// vertical axis cell 1 goes below cell 0, not beside it.
TEST(GridLayout, CellsArePlacedFromTheStartCornerAlongTheStartAxis) {
    struct Case {
        engine::GridCorner corner;
        engine::GridAxis axis;
        std::size_t cell;
        Vec2 corner0;  // upper-left corner of `cell`, from the grid's upper-left
    } cases[] = {
        {engine::GridCorner::UpperLeft, engine::GridAxis::Horizontal, 0, {5, -5}},
        {engine::GridCorner::UpperLeft, engine::GridAxis::Horizontal, 5, {115, -115}},
        {engine::GridCorner::UpperLeft, engine::GridAxis::Vertical, 1, {5, -115}},
        {engine::GridCorner::UpperRight, engine::GridAxis::Horizontal, 0, {335, -5}},
        {engine::GridCorner::LowerLeft, engine::GridAxis::Horizontal, 0, {5, -225}},
        {engine::GridCorner::LowerRight, engine::GridAxis::Horizontal, 11, {5, -5}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no cell keeps a position from the case before.
        GridWorld w;
        w.layout->startCorner = c.corner;
        w.layout->startAxis = c.axis;
        w.AddCells(12);  // 4 x 3
        w.Tick();
        const Vec2 got = w.CellCorner(c.cell);
        EXPECT_NEAR(got.x, c.corner0.x, 1e-3f) << static_cast<int>(c.corner) << " cell " << c.cell;
        EXPECT_NEAR(got.y, c.corner0.y, 1e-3f) << static_cast<int>(c.corner) << " cell " << c.cell;
        EXPECT_EQ(w.grid->Child(c.cell)->rect.Size(), (Vec2{100, 100}));
    }
}

TEST(GridLayout, FixedRowCountGrowsSidewaysAndFlexibleFillsTheWidth) {
    GridWorld w;
    w.layout->constraint = engine::GridConstraint::FixedRowCount;
    // With one row, every new cell adds a column: 31 cells give 31 columns and 30 gaps, 3400 units
    // wide.
    w.layout->constraintCount = 1;
    w.layout->padding = {};
    w.AddCells(31);
    w.Tick();
    EXPECT_EQ(w.grid->rect.Size(), (Vec2{31 * 100 + 30 * 10, 100}));
    EXPECT_EQ(w.layout->Columns(), 31);

    GridWorld f;
    f.layout->constraint = engine::GridConstraint::Flexible;
    f.grid->rect.anchorMin = {0, 1};
    f.grid->rect.anchorMax = {1, 1};  // as wide as the 460-wide view
    // With the anchors on both sides, a zero delta makes the grid exactly as wide as its parent. A
    // flexible layout needs such a given width to work out its columns.
    f.grid->rect.sizeDelta = {0, 0};
    f.AddCells(9);
    f.Tick();
    EXPECT_EQ(f.layout->Columns(), 4);  // (460 - 10 + 10) / 110 = 4.18
    // Four columns need only 440 units, but the width stays at the 460 given by the anchors. Only
    // the height is fitted, to the 3 rows that 9 cells need.
    EXPECT_EQ(f.grid->rect.Size(), (Vec2{460, 5 + 3 * 100 + 2 * 10 + 5}));
}

TEST(GridLayout, PaddingAndGridFieldsComeFromTheScene) {
    UiWorld w;
    // The constraint is given by name and the start corner by number, so both ways of writing an
    // enum are covered. 3 stands for LowerRight.
    auto doc = engine::Json::parse(R"({"objects":[{"name":"grid","components":[
        {"type":"GridLayout","padding":{"left":1,"right":2,"top":3,"bottom":4},"spacing":[6,7],
         "cellSize":[80,90],"constraint":"FixedColumnCount","startCorner":3,"constraintCount":3,
         "fitContent":true}]}]})");
    w.engine.BuildFromJson(doc, "grid_scene", w.canvasObject);
    auto* g = w.engine.Find("/Canvas/grid")->GetComponent<engine::GridLayout>();
    ASSERT_NE(g, nullptr);
    // The four values are all different, so two swapped sides would show up here.
    EXPECT_EQ(g->padding, (engine::Padding{1, 2, 3, 4}));
    EXPECT_EQ(g->cellSize, (Vec2{80, 90}));
    EXPECT_EQ(g->constraint, engine::GridConstraint::FixedColumnCount);
    EXPECT_EQ(g->startCorner, engine::GridCorner::LowerRight);
    auto misnamed = engine::Json::parse(R"({"objects":[{"name":"g3","components":[
        {"type":"GridLayout","constraint":"FixedColumns"}]}]})");
    try {
        w.engine.BuildFromJson(misnamed, "bad_grid", w.canvasObject);
        FAIL() << "an unknown constraint name was accepted";
    } catch (const engine::SceneError& e) {
        // The misspelt "FixedColumns" does not contain this text, so a match means the error
        // offers the valid name and does not merely repeat the input.
        EXPECT_NE(std::string(e.what()).find("FixedColumnCount"), std::string::npos) << e.what();
    }
    auto bad = engine::Json::parse(R"({"objects":[{"name":"g2","components":[
        {"type":"GridLayout","padding":{"lft":1}}]}]})");
    try {
        w.engine.BuildFromJson(bad, "bad_grid", w.canvasObject);
        FAIL() << "a bad padding key was accepted";
    } catch (const engine::SceneError& e) {
        // The message has to name both the file and the field, so that a mistyped key can be found
        // in a large scene.
        EXPECT_NE(std::string(e.what()).find("bad_grid"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("padding"), std::string::npos) << e.what();
    }
}

}  // namespace
