// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiGridController.h"

#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"

namespace spotfive {

namespace {

// The nearest whole count, a half going to the even neighbour (cells measured slightly off
// still count whole). Not-a-number, and counts below zero, are none.
int NearestCount(float x) {
    if (!std::isfinite(x) || x <= 0.f) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(static_cast<double>(x));
    // Compared as double, which holds INT_MAX exactly; casting a larger value to int would be
    // undefined.
    return r >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(r);
}

// How many cells of `cell` with `spacing` between them fill `length`.
int CellsIn(float length, float spacing, float cell) {
    const float pitch = cell + spacing;
    // Written as a negation so that a pitch that is not a number is caught along with zero and
    // negative ones.
    if (!(pitch > 0.f)) return 0;
    // n cells have n - 1 gaps, so one more spacing makes the length a whole number of pitches: 320
    // long with cells of 100 and spacing 10 gives 330 / 110 = 3.
    return NearestCount((length + spacing) / pitch);
}

int CeilDiv(int id, int per) {
    return static_cast<int>(std::ceil(static_cast<double>(id) / static_cast<double>(per)));
}

}  // namespace

void UiGridController::Describe(engine::TypeInfo<UiGridController>& type) {
    type.Field("parentScrollRectDir", &UiGridController::parentScrollRectDir)
        .Field("parentScrollRectPosId", &UiGridController::parentScrollRectPosId);
}

void UiGridController::Awake() {
    rectTransform = &Rect();
    gridLayout = GetComponent<engine::GridLayout>();
}

void UiGridController::OnRectTransformDimensionsChange() {
    CalculateData();
}

UiGridController::Counts UiGridController::Measure(engine::Vec2 size, engine::Vec2 parentSize,
                                                   Margins m, engine::Vec2 spacing,
                                                   engine::Vec2 cellSize) {
    Counts c;
    c.columns = CellsIn(size.x - static_cast<float>(m.left + m.right), spacing.x, cellSize.x);
    c.rows = CellsIn(size.y - static_cast<float>(m.top + m.bottom), spacing.y, cellSize.y);
    // Capped at the grid's own count, so columns - visibleColumns is never negative, even when the
    // parent has room to spare.
    c.visibleColumns = std::min(CellsIn(parentSize.x, spacing.x, cellSize.x), c.columns);
    c.visibleRows = std::min(CellsIn(parentSize.y, spacing.y, cellSize.y), c.rows);
    return c;
}

void UiGridController::CalculateData() {
    if (!IsActiveAndEnabled()) return;
    engine::GridLayout* layout = gridLayout.Get();
    SPOT_REQUIRE(layout, "a GridLayout on the object (the grid cannot be measured)");
    if (!rectTransform) rectTransform = &Rect();
    flagReady = true;
    const engine::Padding& pad = layout->padding;
    const Counts c = Measure(rectTransform->Size(), rectTransform->ParentRect().Size(),
                             Margins{pad.left, pad.right, pad.top, pad.bottom}, layout->spacing,
                             layout->cellSize);
    rows = c.rows;
    columns = c.columns;
    visibleColumns = c.visibleColumns;
    visibleRows = c.visibleRows;
    // Infinite when everything fits; the position operations never use the unit then.
    rowNormalizedUnit = 1.f / static_cast<float>(rows - visibleRows);
    // With 10 columns and 4 visible there are 6 steps to scroll, so the unit is 1/6.
    columnNormalizedUnit = 1.f / static_cast<float>(columns - visibleColumns);
    // Waits until the units are set, because the scroll position is computed from them. The flag
    // is cleared so that later measurements do not scroll again.
    if (flagQueue) {
        flagQueue = false;
        ApplyParentScrollPosition();
    }
    // Last, so that listeners find the new counts and the waiting request already applied.
    onMeasured.Invoke(GetEngine());
}

void UiGridController::SetParentScrollPositionQueued(engine::ScrollRect* sc, ScrollDir dir,
                                                     int id) {
    // Stored in either case, since ApplyParentScrollPosition reads the request from these fields.
    parentScrollRect = sc;
    parentScrollRectDir = dir;
    parentScrollRectPosId = id;
    if (flagReady)
        ApplyParentScrollPosition();
    else
        flagQueue = true;
}

void UiGridController::ApplyParentScrollPosition() {
    engine::ScrollRect* sc = parentScrollRect.Get();
    SPOT_REQUIRE(sc, "parentScrollRect (a scroll request without a scroll view)");
    if (parentScrollRectDir == ScrollDir::H)
        sc->SetHorizontalNormalizedPosition(GetHorizontalNormalizedPosition(parentScrollRectPosId));
    else
        sc->SetVerticalNormalizedPosition(GetVerticalNormalizedPosition(parentScrollRectPosId));
}

int UiGridController::GetColumnFromId(int id) const {
    if (rows < 1) return 0;
    // With 3 rows, id 7 gives column 3; ids below 1 are raised to 0.
    return std::max(0, CeilDiv(id, rows));
}

int UiGridController::GetRowFromId(int id) const {
    if (columns < 1) return 0;
    return std::max(0, CeilDiv(id, columns));
}

float UiGridController::GetHorizontalNormalizedPosition(int id) const {
    const int c = GetColumnFromId(id);
    if (c < 1 || columns < 1) return 0.f;
    // With 10 columns and 4 visible, columns 7 to 10 give the right end. When all columns fit the
    // difference is 0, so any column from 1 up returns here, before the infinite unit is used.
    if (c > columns - visibleColumns) return 1.f;
    return static_cast<float>(c) * columnNormalizedUnit;
}

float UiGridController::GetVerticalNormalizedPosition(int id) const {
    const int r = GetRowFromId(id);
    if (r < 1 || rows < 1) return 1.f;
    if (r > rows - visibleRows) return 0.f;
    // Row 1 needs no scrolling, hence r - 1: with 10 rows and 4 visible, row 4 gives 1 - 3/6 =
    // 0.5.
    return 1.f - static_cast<float>(r - 1) * rowNormalizedUnit;
}

}  // namespace spotfive
