// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GridLayout;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace spotfive {

// The direction in which a grid's scroll view scrolls.
enum class ScrollDir : std::int32_t { V = 0, H = 1 };

// Measures a grid of equal cells inside a scroll view (rows, columns, and how many of them fit
// in the visible area, the rectangle of the grid's parent) and turns a cell id, counted from 1,
// into the normalized scroll position that brings the cell into view. The grid has no size
// before its first layout, so a scroll request made earlier waits for the first measurement.
class UiGridController : public engine::Component {
    SPOT_COMPONENT(UiGridController)
public:
    // The grid's own rectangle, found on creation. It belongs to the object that owns this
    // component, so it outlives the component.
    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::GridLayout> gridLayout;  // found on creation
    bool flagReady = false;                      // measured at least once
    bool flagQueue = false;                      // a scroll request waits for the first measurement
    int rows = 0;
    int columns = 0;
    int visibleColumns = 0;            // at most columns
    int visibleRows = 0;               // at most rows
    float rowNormalizedUnit = 0.f;     // 1 / (rows - visibleRows); infinite when all rows fit
    float columnNormalizedUnit = 0.f;  // 1 / (columns - visibleColumns)
    // Raised after each measurement (the grid's size changed: cells added, a turned screen).
    engine::Event onMeasured;
    engine::Ref<engine::ScrollRect> parentScrollRect;
    ScrollDir parentScrollRectDir = ScrollDir::V;
    int parentScrollRectPosId = 0;

    // Scrolls `sc` along `dir` to the cell `id` now if the grid has been measured, otherwise at
    // its first measurement. A later request replaces a waiting one.
    void SetParentScrollPositionQueued(engine::ScrollRect* sc, ScrollDir dir, int id);
    bool IsReady() const { return flagReady; }
    // Column (cells counted down the columns first) and row (along the rows first) of a cell,
    // counted from 1; 0 for ids below 1 or a grid without rows (columns).
    int GetColumnFromId(int id) const;
    int GetRowFromId(int id) const;
    // 0 shows the left edge; column c of cell `id` gives c x columnNormalizedUnit, clamped to 1.
    float GetHorizontalNormalizedPosition(int id) const;
    // 1 shows the top edge; the row of cell `id` is brought to the top of the visible area.
    float GetVerticalNormalizedPosition(int id) const;

    // What one measurement yields, from sizes in layout units: the grid's own size, its
    // parent's size, the layout's margins, spacing and cell size.
    struct Counts {
        int rows = 0;
        int columns = 0;
        int visibleRows = 0;
        int visibleColumns = 0;
    };
    struct Margins {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    static Counts Measure(engine::Vec2 size, engine::Vec2 parentSize, Margins margins,
                          engine::Vec2 spacing, engine::Vec2 cellSize);

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override;

private:
    void CalculateData();
    void ApplyParentScrollPosition();
};

}  // namespace spotfive
