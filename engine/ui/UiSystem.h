#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;

// The UI's part of every frame:
//   pointer phase  the EventSystem turns touches into pointer events
//   layout phase   canvases take the screen's size, grid layouts place their cells, and every
//                  component of an object whose rect size changed since the last report gets
//                  OnRectTransformDimensionsChange (once per change; active objects only)
//   render phase   the active canvas trees, in order, become a DrawList handed to the
//                  world's Renderer service (engine.services.Get<Renderer>()), if any
// Inactive objects, subtrees at group alpha 0 and subtrees outside their clip cost nothing in
// layout, hit test and drawing. Objects hidden by a clip are laid out and measured when they
// come into view.
class UiSystem : public FrameSystem {
public:
    void PointerPhase(Engine& engine) override;
    void LayoutPhase(Engine& engine) override;
    void RenderPhase(Engine& engine) override;

    // The passes, callable on their own (tests, benchmarks).
    void Layout(Engine& engine);
    void BuildDrawList(Engine& engine, DrawList& out);
    // Every raycast target under the point, front-most first (see EventSystem::RaycastAll).
    void RaycastAll(Engine& engine, Vec2 screenPoint, std::vector<RaycastHit>& out);

    // What the last render phase drew.
    const DrawList& LastDrawList() const { return drawList; }
    // Objects visited by the last render pass / layout pass (culling checks).
    std::size_t RenderVisited() const { return renderVisited; }
    std::size_t LayoutVisited() const { return layoutVisited; }

    // Registries kept by the components themselves (OnEnable / OnDisable).
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(EventSystem* eventSystem);
    void Remove(EventSystem* eventSystem);
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<EventSystem*>& EventSystems() const { return eventSystems; }

private:
    void SortedCanvases(Engine& engine, std::vector<Canvas*>& out);

    DrawList drawList;
    std::vector<Canvas*> canvases;      // enabled canvases
    std::vector<Canvas*> sorted;        // reused
    std::vector<Camera*> cameras;
    std::vector<EventSystem*> eventSystems;
    std::size_t renderVisited = 0;
    std::size_t layoutVisited = 0;
};

// Registers the UI component types and adds the UiSystem to the world (once).
void InstallUi(Engine& engine);
// The world's UiSystem, or null before InstallUi.
UiSystem* GetUiSystem(Engine& engine);

}  // namespace engine
