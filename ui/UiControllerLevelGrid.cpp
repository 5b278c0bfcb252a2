// SPDX-License-Identifier: GPL-3.0-or-later
// The level grid's window: only the slots near the view exist, and they move along with it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiController.h"
#include "ui/UiGridController.h"

namespace spotfive {

namespace {

// Rows of slots above and below the view, in views: a fling of a few screens a second never
// shows a cell whose slot is still to come.
constexpr int kViewsAround = 1;

}  // namespace

void UiController::ListenToLevelsGrid() {
    if (!levelsScrollListener.Active())
        if (engine::ScrollRect* scroll = view_levels_grid_scroll.Get())
            levelsScrollListener =
                scroll->onValueChanged.AddListener(*this, [this] { FollowLevelsView(); });
    if (!levelsMeasureListener.Active())
        if (engine::SceneObject* grid = view_levels_grid.Get())
            if (auto* measure = grid->GetComponent<UiGridController>())
                levelsMeasureListener =
                    measure->onMeasured.AddListener(*this, [this] { FollowLevelsView(); });
}

int UiController::LevelsWindowSize(int columns) const {
    const int c = std::max(columns, 1);
    int rows = (kLevelsWindowMin + c - 1) / c;
    // Enough for the view and as much again above and below it.
    if (engine::SceneObject* grid = view_levels_grid.Get())
        if (auto* measure = grid->GetComponent<UiGridController>(); measure && measure->IsReady())
            rows = std::max(rows, (measure->visibleRows + 1) * (1 + 2 * kViewsAround));
    const long cells = static_cast<long>(rows) * c;
    return static_cast<int>(std::min<long>(cells, std::max(levelsTotal, 0)));
}

bool UiController::LevelsVisibleCells(int& first, int& last) const {
    engine::SceneObject* grid = view_levels_grid.Get();
    engine::ScrollRect* scroll = view_levels_grid_scroll.Get();
    auto* layout = grid ? grid->GetComponent<engine::GridLayout>() : nullptr;
    if (!layout || !scroll || layout->Columns() < 1 || !grid->ActiveInHierarchy()) return false;
    engine::SceneObject* viewport = scroll->Viewport();
    if (!viewport) return false;
    const engine::Affine toGrid = grid->rect.WorldToLocal() * viewport->rect.LocalToWorld();
    const engine::Rect r = viewport->rect.LocalRect();
    const engine::Vec2 corners[4] = {
        toGrid.Apply({r.XMin(), r.YMin()}), toGrid.Apply({r.XMin(), r.YMax()}),
        toGrid.Apply({r.XMax(), r.YMax()}), toGrid.Apply({r.XMax(), r.YMin()})};
    engine::Vec2 lo = corners[0], hi = corners[0];
    for (const engine::Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return layout->CellsIn(engine::Rect::MinMax(lo, hi), first, last);
}

void UiController::ShowLevelsWindow(int first, int size) {
    engine::SceneObject* grid = view_levels_grid.Get();
    SPOT_REQUIRE(grid, "view_levels_grid");
    first = std::clamp(first, 0, std::max(levelsTotal, 0));
    size = std::clamp(size, 0, levelsTotal - first);
    const int oldFirst = levelsWindowFirst;
    const int oldSize = static_cast<int>(levelsWindow.size());
    auto* layout = grid->GetComponent<engine::GridLayout>();
    if (first == oldFirst && size == oldSize) {
        if (layout) layout->SetVirtualCells(levelsTotal, first);
        return;
    }

    // The slots of cells that stay keep their level; those that leave are bound to the cells
    // that come, a slot of the right kind first, then spares, then new copies.
    std::vector<WindowSlot> window(static_cast<std::size_t>(size));
    std::vector<bool> kept(static_cast<std::size_t>(size), false);
    std::vector<engine::SceneObject*> leaving[2];
    for (int k = 0; k < oldSize; ++k) {
        const int cell = oldFirst + k;
        WindowSlot& entry = levelsWindow[static_cast<std::size_t>(k)];
        engine::SceneObject* slot = entry.object.Get();
        if (!slot || slot->IsDestroyed()) continue;
        if (cell >= first && cell < first + size) {
            window[static_cast<std::size_t>(cell - first)] = entry;
            kept[static_cast<std::size_t>(cell - first)] = true;
        } else {
            leaving[entry.unlocked ? 1 : 0].push_back(slot);
        }
    }
    levelsWindowFirst = first;
    for (int k = 0; k < size; ++k) {
        if (kept[static_cast<std::size_t>(k)]) continue;
        const int id = first + k + 1;
        const int state = LevelGridState(id);
        const bool unlocked = state != 0;
        auto& pool = leaving[unlocked ? 1 : 0];
        engine::SceneObject* slot = nullptr;
        if (!pool.empty()) {
            slot = pool.back();
            pool.pop_back();
        } else {
            slot = TakeLevelSlot(unlocked);
        }
        if (!slot) {  // a missing template: logged; the window ends here
            window.resize(static_cast<std::size_t>(k));
            break;
        }
        BindLevelSlot(*slot, id, unlocked, state == 2);
        window[static_cast<std::size_t>(k)] = WindowSlot{slot, unlocked};
    }
    for (int kind = 0; kind < 2; ++kind)
        for (engine::SceneObject* slot : leaving[kind]) SpareLevelSlot(*slot, kind == 1);
    levelsWindow = std::move(window);

    // The grid's children in window order, spares after them: the layout places the active
    // children in the cells from the window's first on.
    for (std::size_t k = 0; k < levelsWindow.size(); ++k) {
        engine::SceneObject* slot = levelsWindow[k].object.Get();
        if (slot && grid->Child(k) != slot) slot->SetSiblingIndex(k);
    }
    if (layout) {
        layout->SetVirtualCells(levelsTotal, first);
        // Placed now: this may run inside the layout pass, after the grid was laid out.
        if (grid->ActiveInHierarchy()) {
            const engine::Vec2 size2 = grid->rect.Size();
            const engine::Vec2 want = layout->Apply(size2);
            if (!(want == size2)) grid->rect.sizeDelta += want - size2;
        }
    }
    PlaceLevelSelector();
}

void UiController::FollowLevelsView() {
    if (levelsFollowing) return;
    engine::SceneObject* grid = view_levels_grid.Get();
    if (!grid) return;
    auto* layout = grid->GetComponent<engine::GridLayout>();
    if (!layout) {
        // A grid without a layout: its first slots, as many as a window holds.
        ShowLevelsWindow(0, LevelsWindowSize(0));
        return;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(levelsFollowing);
    ListenToLevelsGrid();
    const int columns = layout->Columns();
    int v0 = 0, v1 = 0;
    bool seen = LevelsVisibleCells(v0, v1);
    if (seen && levelsColumns > 0 && columns != levelsColumns && levelsAnchorId >= 1) {
        // The columns changed (a turned screen, a resized window): the level that was in view,
        // the selected one if it was, comes into view again.
        auto* measure = grid->GetComponent<UiGridController>();
        if (measure && measure->IsReady() && view_levels_grid_scroll)
            measure->SetParentScrollPositionQueued(view_levels_grid_scroll.Get(), ScrollDir::V,
                                                   levelsAnchorId);
        seen = LevelsVisibleCells(v0, v1);
    }
    if (columns > 0) levelsColumns = columns;
    const int size = LevelsWindowSize(columns);
    int first = levelsWindowFirst;
    if (size >= levelsTotal) {
        first = 0;
    } else if (seen) {
        // The view in the window's middle, the window in whole rows.
        const int c = std::max(columns, 1);
        const int start = (v0 + v1) / 2 - size / 2;
        const int lastStart = (levelsTotal - size + c - 1) / c * c;
        first = std::clamp(start / c * c, 0, lastStart);
    }
    ShowLevelsWindow(first, size);
    if (seen && v1 > v0) {
        const bool selectedInView = levelsSelectedId - 1 >= v0 && levelsSelectedId - 1 < v1;
        levelsAnchorId = selectedInView ? levelsSelectedId : v0 + 1;
    }
}

void UiController::PlaceLevelSelector() {
    engine::SceneObject* selector = view_levels_slot_selector.Get();
    engine::SceneObject* slot = LevelSlot(levelsSelectedId);
    if (slot) {
        if (!selector || selector->Parent() != slot || !selector->ActiveSelf())
            MoveLevelSelector(slot);
    } else if (selector && selector->Parent()) {
        selector->SetParent(nullptr);
        selector->SetActive(false);
    }
}

}  // namespace spotfive
