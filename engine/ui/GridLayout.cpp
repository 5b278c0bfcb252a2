// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneContext.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Reads and writes a grid's settings, places the active children in equal cells, and answers which
// cells a rectangle overlaps. Apply does the placing: it compares a key of its inputs with that of
// the last layout and returns early when nothing relevant changed; otherwise Count chooses the
// columns and rows, and each child is anchored and sized. It leaves behind the laid children, the
// origin and the placed column and row counts. CellSpan reads that stored state, and CellRange and
// CellsIn wrap it, so their answers describe the last Apply and not settings changed since.
const EnumName<GridCorner> kCorners[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                         {GridCorner::UpperRight, "UpperRight"},
                                         {GridCorner::LowerLeft, "LowerLeft"},
                                         {GridCorner::LowerRight, "LowerRight"}};
const EnumName<GridAxis> kAxes[] = {{GridAxis::Horizontal, "Horizontal"},
                                    {GridAxis::Vertical, "Vertical"}};
const EnumName<GridConstraint> kConstraints[] = {
    {GridConstraint::Flexible, "Flexible"},
    {GridConstraint::FixedColumnCount, "FixedColumnCount"},
    {GridConstraint::FixedRowCount, "FixedRowCount"}};
}  // namespace

SPOT_ENUM_CODEC(GridCorner, kCorners)
SPOT_ENUM_CODEC(GridAxis, kAxes)
SPOT_ENUM_CODEC(GridConstraint, kConstraints)

void GridLayout::Describe(TypeInfo<GridLayout>& type) {
    // Each setting registered here is also part of the key built in Apply, so assigning one is
    // noticed without SetDirty. A new setting that affects placement must join that key too, or
    // changing it would leave the old layout standing. A constraintCount of 0 is within the range
    // given, and Count treats it as 1.
    type.Field("padding", &GridLayout::padding)
        .Field("spacing", &GridLayout::spacing)
        .Field("cellSize", &GridLayout::cellSize)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("startAxis", &GridLayout::startAxis)
        .Field("childAlignment", &GridLayout::childAlignment)
        .Field("constraint", &GridLayout::constraint)
        .Field("constraintCount", &GridLayout::constraintCount, 0, kMaxCount)
        .Field("fitContent", &GridLayout::fitContent)
        .Op("SetDirty", &GridLayout::SetDirty);
}

// Accepts three shapes: an array of four sides, a single number used for all four, or an object of
// named sides. In the first two, a side that throws leaves `v` as it was, because the new value is
// complete before it is assigned.
void FieldCodec<Padding>::Read(Padding& v, const Json& j, LoadContext&) {
    // Each side a whole number within GridLayout::kMaxPadding of 0, so that sums stay in range.
    auto side = [](const Json& n) {
        const int v = ReadNumber<int>(n);
        if (v < -GridLayout::kMaxPadding || v > GridLayout::kMaxPadding)
            throw std::runtime_error("a padding of " + std::to_string(v) + " is out of range (" +
                                     RangeText(-GridLayout::kMaxPadding, GridLayout::kMaxPadding) +
                                     ")");
        return v;
    };
    if (j.is_array()) {
        if (j.size() != 4) throw std::runtime_error("padding must be [left, right, top, bottom]");
        v = {side(j[0]), side(j[1]), side(j[2]), side(j[3])};
        return;
    }
    if (j.is_number()) {
        const int n = side(j);
        v = {n, n, n, n};
        return;
    }
    if (!j.is_object()) throw std::runtime_error("padding must be [left, right, top, bottom]");
    // Unknown keys are refused so that a misspelt side fails to load and does not silently become
    // 0, which is what an absent side reads as.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "left" && it.key() != "right" && it.key() != "top" && it.key() != "bottom")
            throw std::runtime_error("unknown padding key \"" + it.key() + "\"");
    auto read = [&](const char* key) { return j.contains(key) ? side(j.at(key)) : 0; };
    v.left = read("left");
    v.right = read("right");
    v.top = read("top");
    v.bottom = read("bottom");
}

Json FieldCodec<Padding>::Write(const Padding& v, SaveContext&) {
    return Json::array({v.left, v.right, v.top, v.bottom});
}

namespace {

// a >= 0; never overflows, whatever b is.
int CeilDiv(int a, int b) {
    // 10 cells in lines of 4 give 2 + 1 = 3 lines. Adding the remainder as a separate step avoids
    // the usual a + b - 1, which could pass the int range.
    return b <= 0 ? 0 : a / b + (a % b != 0 ? 1 : 0);
}

// Padding sums in float: two sides may each be near the int range when set from code.
float Across(const Padding& p) {
    return static_cast<float>(p.left) + static_cast<float>(p.right);
}
float Down(const Padding& p) {
    return static_cast<float>(p.top) + static_cast<float>(p.bottom);
}

// floor(v) as an int, held inside [-limit, limit] (NaN gives 0): the cast of a larger float is
// undefined.
int FloorClamped(float v, int limit) {
    if (!(v == v)) return 0;
    const float f = std::floor(v);
    // The limits are tested while the value is still a float, so infinities end here as well and
    // the cast below sees only values inside the range.
    if (f >= static_cast<float>(limit)) return limit;
    if (f <= -static_cast<float>(limit)) return -limit;
    return static_cast<int>(f);
}

// Alignment fractions: x 0 left .. 1 right, y 0 upper .. 1 lower.
void AlignOf(TextAlign a, float& x, float& y) {
    // Depends on TextAlign numbering a three by three table row by row from the upper left: value
    // 5 gives x = 2 * 0.5 = 1 and y = 1 * 0.5 = 0.5, the right end of the middle row.
    const int i = static_cast<int>(a);
    x = (i % 3) * 0.5f;
    y = (i / 3) * 0.5f;
}

}  // namespace

void GridLayout::Count(int cells, float width, float /*height*/, int& cols, int& rowsOut) const {
    // Held to at least 1 because the field can be set from code to zero or less, and it serves as
    // a divisor below.
    const int count = std::clamp(constraintCount, 1, kMaxCount);
    const float stepX = cellSize.x + spacing.x;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cols = count;
            rowsOut = CeilDiv(cells, cols);
            break;
        case GridConstraint::FixedRowCount:
            rowsOut = count;
            cols = CeilDiv(cells, rowsOut);
            break;
        case GridConstraint::Flexible:
        default: {
            // One spacing is added because n cells have only n - 1 gaps. With no padding, a width
            // of 320, cells of 100 and spacing of 10, 330 / 110 gives 3 columns. The 0.001 keeps a
            // quotient that rounding left just under 3 from losing a column.
            const float inner = width - Across(padding) + spacing.x;
            // Tiny cells would ask for more columns than an int holds; a grid never has more
            // columns than kMaxCount.
            cols = stepX > 0.f ? std::max(1, FloorClamped(inner / stepX + 0.001f, kMaxCount)) : 1;
            rowsOut = CeilDiv(cells, cols);
            break;
        }
    }
}

// A negative count means the active children, even in a virtual grid. The current width matters
// only to a Flexible grid. Ten cells of 100 by 100 in 4 fixed columns, with spacing 10 and no
// padding, come to 4 * 100 + 3 * 10 = 430 by 3 * 100 + 2 * 10 = 320. With no columns or rows, the
// max with 0 stops a negative gap from being added.
Vec2 GridLayout::PreferredSize(int cellCount) const {
    int n = cellCount;
    if (n < 0) {
        n = 0;
        for (const auto& c : Object().Children())
            if (c->ActiveSelf() && !c->IsDestroyed()) ++n;
    }
    int cols = 0, rowCount = 0;
    Count(n, Rect().Size().x, 0.f, cols, rowCount);
    const float w = Across(padding) + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    const float h = Down(padding) + rowCount * cellSize.y + std::max(0, rowCount - 1) * spacing.y;
    return {w, h};
}

// Tries the cheapest answer first: an equal key, then an equal list of children, then a full
// layout. The children's own rects and pivots are not compared, so after changing one of those
// directly, SetDirty is what forces a new placement.
Vec2 GridLayout::Apply(Vec2 ownSize) {
    SceneObject& o = Object();
    const Key key{padding,
                  spacing,
                  cellSize,
                  ownSize,
                  static_cast<int>(startCorner),
                  static_cast<int>(startAxis),
                  static_cast<int>(childAlignment),
                  static_cast<int>(constraint),
                  constraintCount,
                  virtualCells,
                  firstCell,
                  fitContent,
                  GetEngine().hierarchyVersion,
                  o.ChildCount()};
    if (!dirty && key == lastKey) {
        // Nothing that places the cells changed since the last layout.
        if (!fitContent) return ownSize;
        Vec2 want = ownSize;
        want.y = lastFit.y;
        if (constraint != GridConstraint::Flexible) want.x = lastFit.x;
        return want;
    }

    // The active children, by identity (a new object may reuse a destroyed one's address).
    scratch.clear();
    scratchIds.clear();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const SceneObject* c = o.Child(i);
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        // The index counts inactive children too, so it can be handed straight to Child(), but it
        // goes stale once the child list changes.
        scratch.push_back(static_cast<std::uint32_t>(i));
        scratchIds.push_back(static_cast<std::uint64_t>(c->Id().index) << 32 | c->Id().generation);
    }
    // Only the hierarchy version is excused; all other inputs must still match. The identity list
    // then catches what the child count alone would miss, such as one child being switched off
    // while another is switched on.
    Key sameTree = lastKey;
    sameTree.hierarchy = key.hierarchy;
    if (!dirty && sameTree == key && scratchIds == laidIds) {
        // Something elsewhere in the tree changed; the cells are where they were.
        lastKey = key;
        return lastKey.size;
    }
    // Swapping keeps the storage of both pairs of vectors for reuse by the next layout.
    laid.swap(scratch);
    laidIds.swap(scratchIds);
    // The cells: one per active child, or the virtual count.
    const int n = virtualCells >= 0 ? virtualCells : static_cast<int>(laid.size());
    laidCells = n;
    Count(n, ownSize.x, ownSize.y, columns, rows);
    const Vec2 preferred{
        Across(padding) + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
        Down(padding) + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    Vec2 size = ownSize;
    // A Flexible grid keeps the width it was given, since its column count was derived from that
    // width.
    if (fitContent) {
        size.y = preferred.y;
        if (constraint != GridConstraint::Flexible) size.x = preferred.x;
    }
    lastFit = preferred;

    // Cells actually used on each axis, for the alignment of a grid that is not full.
    int usedCols = columns, usedRows = rows;
    // The line that fills first is capped by the number of cells, and the other axis follows from
    // how many such lines are needed. Five cells with 4 fixed columns, filled vertically, make 2
    // rows, so only 3 columns are used and the alignment centres 3, not 4.
    if (startAxis == GridAxis::Horizontal)
        usedCols = std::min(columns, n);
    else
        usedRows = std::min(rows, n);
    if (startAxis == GridAxis::Horizontal)
        usedRows = CeilDiv(n, std::max(1, columns));
    else
        usedCols = CeilDiv(n, std::max(1, rows));
    const float needW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    const float needH = usedRows * cellSize.y + std::max(0, usedRows - 1) * spacing.y;
    float ax = 0.f, ay = 0.f;
    AlignOf(childAlignment, ax, ay);
    // The leftover space is shared out by the alignment fraction: a width of 500 without padding
    // and 320 of cells, centred, starts at 180 * 0.5 = 90. Cells wider than the grid make the
    // leftover negative, so a centred grid then overhangs equally on both sides.
    const float offX = padding.left + (size.x - Across(padding) - needW) * ax;
    const float offY = padding.top + (size.y - Down(padding) - needH) * ay;
    // At least 1, so that the mirroring below and the clamps in CellSpan have a last column and
    // row of 0 or more.
    placedColumns = std::max(1, usedCols);
    placedRows = std::max(1, usedRows);
    // Cell (0, 0)'s upper-left corner, relative to the grid's upper-left corner.
    lastOrigin = {offX, -offY};

    const bool right =
        startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool lower =
        startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    const int perLine =
        startAxis == GridAxis::Horizontal ? std::max(1, columns) : std::max(1, rows);
    const int first = virtualCells >= 0 ? firstCell : 0;
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const long cell = static_cast<long>(first) + static_cast<long>(i);
        const int k = static_cast<int>(std::min<long>(cell, INT_MAX));
        int col, row;
        if (startAxis == GridAxis::Horizontal) {
            col = k % perLine;
            row = k / perLine;
        } else {
            row = k % perLine;
            col = k / perLine;
        }
        // Mirroring is done within the used columns and rows, so the start corner does not move
        // the block that was aligned above. Cell 7 of 10 in 3 columns is column 1, row 2; from
        // LowerRight it becomes column 3 - 1 - 1 = 1, row 4 - 1 - 2 = 1.
        if (right) col = placedColumns - 1 - col;
        if (lower) row = placedRows - 1 - row;
        RectTransform& r = o.Child(laid[i])->rect;
        r.anchorMin = r.anchorMax = {0.f, 1.f};
        r.sizeDelta = cellSize;
        // Local y points up, so rows go negative from the upper-left anchor, and the pivot terms
        // move from the cell's corner to the child's pivot. Row 1 of 100-unit cells with spacing
        // 10, offY 0 and a pivot of 0.5 lies at y = -110 - 50 = -160.
        r.anchoredPosition = {
            offX + col * (cellSize.x + spacing.x) + r.pivot.x * cellSize.x,
            -(offY + row * (cellSize.y + spacing.y)) - (1.f - r.pivot.y) * cellSize.y};
    }
    laidChildCount = o.ChildCount();
    dirty = false;
    // The key of the size this layout leaves the grid at, so the next frame finds it unchanged.
    lastKey = key;
    lastKey.size = size;
    return size;
}

// All negative counts are stored as -1 with first cell 0, so ending an already ended virtual grid
// counts as no change. Repeating the same values, as a scrolling list may each frame, does not
// mark the layout dirty either.
void GridLayout::SetVirtualCells(int cells, int first) {
    const int c = cells < 0 ? -1 : cells;
    const int f = cells < 0 ? 0 : std::max(0, first);
    if (c == virtualCells && f == firstCell) return;
    virtualCells = c;
    firstCell = f;
    dirty = true;
}

bool GridLayout::CellSpan(const engine::Rect& localRect, int extra, long& lo, long& hi) const {
    lo = hi = 0;
    // No cells is a definite answer, an empty range; a step of zero or less below is the case that
    // cannot be told, as it gives nothing to divide by.
    if (laidCells <= 0) return true;
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    if (stepX <= 0.f || stepY <= 0.f) return false;
    // Grid's upper-left corner in local space, from its current rect.
    const Vec2 size = lastKey.size;
    const Vec2 pivot = Rect().pivot;
    const float left = -pivot.x * size.x + lastOrigin.x;
    const float top = (1.f - pivot.y) * size.y + lastOrigin.y;
    // Geometric columns and rows (from the left, from the top) the rect overlaps, `extra` more
    // each side.
    constexpr int kFar = 1 << 30;  // beyond any grid, and room for the extra lines
    // A step covers a cell and the gap after it, so a rect lying wholly in a gap still counts the
    // cell before it. Rows are measured downwards, which is why YMax gives the first row and YMin
    // the last.
    const int c0 = FloorClamped((localRect.XMin() - left) / stepX, kFar) - extra;
    const int c1 = FloorClamped((localRect.XMax() - left) / stepX, kFar) + extra;
    const int r0 = FloorClamped((top - localRect.YMax()) / stepY, kFar) - extra;
    const int r1 = FloorClamped((top - localRect.YMin()) / stepY, kFar) + extra;
    const bool right =
        startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool lower =
        startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    const long n = laidCells;
    // Only the axis across the lines narrows the result: a rect over one column of a row-filled
    // grid still gets whole rows, because the answer must be a single range.
    if (startAxis == GridAxis::Horizontal) {
        // Ordinals run along rows: a band of rows is one contiguous range.
        int a = std::clamp(r0, 0, placedRows - 1), b = std::clamp(r1, 0, placedRows - 1);
        if (r1 < 0 || r0 > placedRows - 1) return true;
        // Mirroring reverses the order, so the ends trade places: of 5 rows, geometric rows 0 to 1
        // become rows 3 to 4 in filling order.
        if (lower) std::tie(a, b) = std::pair{placedRows - 1 - b, placedRows - 1 - a};
        const long perLine = std::max(1, columns);
        lo = a * perLine;
        hi = (b + 1) * perLine;
    } else {
        int a = std::clamp(c0, 0, placedColumns - 1), b = std::clamp(c1, 0, placedColumns - 1);
        if (c1 < 0 || c0 > placedColumns - 1) return true;
        if (right) std::tie(a, b) = std::pair{placedColumns - 1 - b, placedColumns - 1 - a};
        const long perLine = std::max(1, rows);
        lo = a * perLine;
        hi = (b + 1) * perLine;
    }
    // The last line may be partly filled: with 3 per line and 10 cells, rows 2 to 3 give 6 to 12,
    // cut to 6 to 10.
    lo = std::clamp(lo, 0L, n);
    hi = std::clamp(hi, 0L, n);
    return true;
}

bool GridLayout::CellRange(const engine::Rect& localRect, std::size_t& first,
                           std::size_t& last) const {
    long lo = 0, hi = 0;
    if (!CellSpan(localRect, 1, lo, hi)) return false;
    // Cells to children: the children stand in the cells from the first one on.
    const long offset = virtualCells >= 0 ? firstCell : 0;
    const long count = static_cast<long>(laid.size());
    // With the first cell at 20 and 8 children, cells 18 to 24 become -2 to 4, clamped to children
    // 0 to 4. Cells that have no child standing in them drop out this way.
    first = static_cast<std::size_t>(std::clamp(lo - offset, 0L, count));
    last = static_cast<std::size_t>(std::clamp(hi - offset, 0L, count));
    if (last < first) last = first;
    return true;
}

// Returns cell numbers without a margin and without regard to which cells have children, so in a
// virtual grid they are not indices into LaidChildren(). On false, the outputs are left untouched.
bool GridLayout::CellsIn(const engine::Rect& localRect, int& first, int& last) const {
    long lo = 0, hi = 0;
    if (!CellSpan(localRect, 0, lo, hi)) return false;
    first = static_cast<int>(lo);
    last = static_cast<int>(std::max(lo, hi));
    return true;
}

}  // namespace engine
