// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WheelRouter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class GridLayout;
class RectMask;
class TypeInfoBase;

// The UI's part of every frame:
//   pointer phase  the EventSystem turns touches into pointer events
//   layout phase   canvases take the screen's size, grid layouts place their cells, and every
//                  component of an object whose rect size changed since the last report gets
//                  OnRectTransformDimensionsChange (once per change; active objects only)
//   render phase   the active canvas trees, in order, become a DrawList handed to the
//                  world's Renderer service (engine.services.Get<Renderer>()), if any: to
//                  Draw when it looks different from the last one drawn (DrawnPicture; the
//                  world's pictureChanged is then set), else to DrawUnchanged
// Only objects under an active root Canvas take part. Inactive objects and subtrees at group
// alpha 0 cost nothing in drawing and hit tests. Under a clip (RectMask, a scroll view's
// viewport), grid cells outside the clip are skipped with their whole subtree, and so are
// objects without children outside it; such objects are laid out and measured (and told of
// size changes) when they come into view.
// Transforms are computed top-down in each walk, once per object.
class UiSystem : public FrameSystem, public WheelRouter {
public:
    void PointerPhase(Engine& engine) override;
    // Asks the world's event system (EventSystem::RouteWheel); none: the wheel does nothing.
    WheelRoute RouteWheel(Engine& engine, Vec2 screenPoint) override;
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
    // The UI parts of one object, found by one pass over its components.
    struct Parts {
        Graphic* graphics[4] = {};
        int graphicCount = 0;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        GridLayout* grid = nullptr;
        Button* buttons[2] = {};
        int buttonCount = 0;
        bool particles = false;
    };
    // What a walk carries from a parent to its children.
    struct Node {
        Affine world;  // parent's local -> screen
        Vec2 size;     // parent's size
        Vec2 pivot;    // parent's pivot
        float alpha = 1.f;
        bool interactable = true;  // every group above allows interaction
        bool hasClip = false;
        engine::Rect clip;  // screen pixels
    };
    struct Walk;

    void Gather(SceneObject& o, Parts& parts);
    std::uint8_t RoleOf(Component& c);
    void SortedCanvases(Engine& engine);
    bool RootNode(Canvas& canvas, Node& out, float& ppu) const;
    void LayoutNode(SceneObject& o, const Node& in);
    void RenderNode(SceneObject& o, const Node& in, DrawList& list, float ppu);
    void RaycastNode(SceneObject& o, const Node& in, Walk& walk);
    // What `o` hands to its children: its transform, size and pivot, the group alpha and
    // interaction so far, and the clip narrowed by its mask (if any).
    static Node ChildNode(const Node& in, const Affine& world, Vec2 size, const RectTransform& r,
                          float alpha, bool interactable, const Parts& parts,
                          const engine::Rect& own);
    template <class F>
    void VisitChildren(SceneObject& o, GridLayout* grid, const Node& child,
                       const engine::Rect* probe, F&& visit);

    DrawList drawList;
    DrawnPicture drawn;  // what the renderer last drew, to tell a frame that looks the same
    const Renderer* drawnBy = nullptr;
    std::vector<Canvas*> canvases;  // enabled canvases
    std::vector<Canvas*> sorted;    // reused
    std::vector<Camera*> cameras;
    std::vector<EventSystem*> eventSystems;
    std::vector<std::pair<const TypeInfoBase*, std::uint8_t>> roles;
    std::size_t renderVisited = 0;
    std::size_t layoutVisited = 0;
};

// Registers the UI component types and adds the UiSystem to the world (once).
void InstallUi(Engine& engine);
// The world's UiSystem, or null before InstallUi.
UiSystem* GetUiSystem(Engine& engine);

}  // namespace engine
