// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Inner margins of a layout, in the object's units.
struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const Padding&) const = default;
};

// [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}
template <>
struct FieldCodec<Padding> {
    static void Read(Padding& v, const Json& j, LoadContext& ctx);
    static Json Write(const Padding& v, SaveContext&);
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };  // fill rows first, or columns first
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
SPOT_ENUM_FIELD(GridCorner)
SPOT_ENUM_FIELD(GridAxis)
SPOT_ENUM_FIELD(GridConstraint)

// Places the object's active children in a grid of equal cells (anchored to the grid's
// upper-left corner, sized to cellSize, each child's own pivot kept). With fitContent the object's
// own rect is sized to its cells plus the padding (a content size fitter built in): with a fixed
// column count the grid grows downwards (keep its pivot at the top) as children are added; with a
// fixed row count it grows sideways; Flexible fits the height only (columns from the width). The
// layout pass runs it before sizes are reported.
//
// A virtual grid (SetVirtualCells) has more cells than children: it is sized to all its cells,
// and its active children stand in the cells from a first one on, in order. A long list keeps
// only the children near the view and moves them along as it scrolls.
class GridLayout : public Component {
    SPOT_COMPONENT(GridLayout)
public:
    // Limits of scene values (docs/limits.md): a padding side, and the fixed column or row
    // count (also the most columns a flexible grid makes).
    static constexpr int kMaxPadding = 100000;
    static constexpr int kMaxCount = 100000;

    Padding padding;
    Vec2 spacing{0.f, 0.f};
    Vec2 cellSize{100.f, 100.f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAlign childAlignment = TextAlign::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    bool fitContent = false;

    // Measured by the last layout.
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // Size of the cells plus padding, for `cellCount` cells (default: the active children).
    Vec2 PreferredSize(int cellCount = -1) const;
    // Lays the children out now (the layout pass calls it; tests may too). `ownSize` is the
    // object's current size; returns the size it wants when fitContent is on (else ownSize).
    Vec2 Apply(Vec2 ownSize);
    // Forces the next layout pass to place every child again.
    void SetDirty() { dirty = true; }
    // `cells` cells in all, the active children in cells `first`, `first` + 1, ... (cells
    // counted from 0 in the grid's order). A negative `cells` ends it: every active child is a
    // cell again.
    void SetVirtualCells(int cells, int first);
    bool Virtual() const { return virtualCells >= 0; }
    int VirtualCells() const { return virtualCells; }
    int FirstCell() const { return firstCell; }
    // The cells [first, last) that overlap `localRect` (own local space) as of the last layout,
    // out of all the grid's cells (virtual or not). False when it cannot tell.
    bool CellsIn(const engine::Rect& localRect, int& first, int& last) const;

    // Engine use (culling): the active children in cell order as of the last layout, valid while
    // the object's child count is `laidChildCount`.
    const std::vector<std::uint32_t>& LaidChildren() const { return laid; }
    std::size_t LaidChildCount() const { return laidChildCount; }
    // Range [first, last) of LaidChildren() whose cells overlap `localRect` (own local space),
    // with a margin of one row/column. False when it cannot tell (then visit them all).
    bool CellRange(const engine::Rect& localRect, std::size_t& first, std::size_t& last) const;

private:
    struct Key {
        Padding padding;
        Vec2 spacing, cellSize, size;
        int corner, axis, align, constraint, count, cells, first;
        bool fit;
        std::uint64_t hierarchy;
        std::size_t children;
        bool operator==(const Key&) const = default;
    };
    void Count(int cells, float width, float height, int& cols, int& rowsOut) const;
    // Cells [lo, hi) of the last layout overlapping `localRect`, `extra` lines more each side.
    bool CellSpan(const engine::Rect& localRect, int extra, long& lo, long& hi) const;

    int columns = 0;
    int rows = 0;
    int virtualCells = -1;
    int firstCell = 0;
    int laidCells = 0;  // cells of the last layout
    bool dirty = true;
    Key lastKey{};
    Vec2 lastOrigin;        // upper-left corner of the cell at column 0, row 0 (from the top-left)
    int placedColumns = 0;  // columns and rows the cells are placed in
    int placedRows = 0;
    Vec2 lastFit;  // preferred size at the last layout
    std::vector<std::uint32_t> laid;
    std::vector<std::uint64_t> laidIds;  // identities of the laid children
    std::vector<std::uint32_t> scratch;  // reused
    std::vector<std::uint64_t> scratchIds;
    std::size_t laidChildCount = 0;
};

}  // namespace engine
