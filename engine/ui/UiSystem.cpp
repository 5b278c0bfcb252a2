// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTypes.h"

namespace engine {

namespace {

// Walks the object trees of the active root canvases to lay them out, to draw them and to find
// what lies under a point. Each walk takes the canvases from SortedCanvases and hands a Node
// (transform, size, pivot, clip and, where needed, alpha) from parent to child, so an object need
// not look up its parents. Layout should run before the other two, as they use the sizes and grid
// cells it leaves behind. Drawing goes parent first, so what is met later lies on top, and the hit
// test reverses its list for that reason. The role bits can be combined, for a component may be of
// several kinds.
enum Role : std::uint8_t {
    kGraphic = 1,
    kGroup = 2,
    kMask = 4,
    kGrid = 8,
    kParticles = 16,
    kButton = 32,
};

// The rect's local space -> its parent's local space, from the parent's size and pivot (the
// same maths as RectTransform::LocalToParent, without walking up for the parent's rect).
Affine LocalAffine(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot) {
    // Local space has its origin at the pivot, so this is the parent's lower-left corner. For a
    // parent 200 wide with pivot 0.5 it is -100; anchors 0 to 1 and an own pivot of 0.5 add 100,
    // which puts the object at 0 plus its anchoredPosition.
    const float px = -parentPivot.x * parentSize.x;
    const float py = -parentPivot.y * parentSize.y;
    const float tx = px +
                     parentSize.x * (r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x) +
                     r.anchoredPosition.x;
    const float ty = py +
                     parentSize.y * (r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y) +
                     r.anchoredPosition.y;
    // Written out directly so that b and c are exactly 0, which Bounds and VisitChildren test for
    // their short paths.
    if (r.rotation == 0.f) return {r.localScale.x, 0.f, 0.f, r.localScale.y, tx, ty};
    return Affine::Translate({tx, ty}) * Affine::Rotate(r.rotation) * Affine::ScaleBy(r.localScale);
}

// The upright box around a transformed rect. Edges are ordered again by min and max because a
// negative scale swaps them; for a turned rect the box is larger than the shape, so a test against
// it can keep too much but does not drop what is visible.
Rect Bounds(const Affine& m, const Rect& r) {
    if (m.b == 0.f && m.c == 0.f) {
        const float x0 = m.a * r.XMin() + m.tx, x1 = m.a * r.XMax() + m.tx;
        const float y0 = m.d * r.YMin() + m.ty, y1 = m.d * r.YMax() + m.ty;
        return Rect::MinMax({std::min(x0, x1), std::min(y0, y1)},
                            {std::max(x0, x1), std::max(y0, y1)});
    }
    const Vec2 c[4] = {m.Apply({r.XMin(), r.YMin()}), m.Apply({r.XMin(), r.YMax()}),
                       m.Apply({r.XMax(), r.YMax()}), m.Apply({r.XMax(), r.YMin()})};
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Rect::MinMax(mn, mx);
}

Rect OwnRect(const RectTransform& r, Vec2 size) {
    // Puts the pivot at the origin: width 100 with pivot 0.25 spans -25 to 75.
    return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

// Overlap that also counts touching edges and degenerate (zero-size) clips.
bool Touches(const Rect& a, const Rect& b) {
    return a.XMin() <= b.XMax() && b.XMin() <= a.XMax() && a.YMin() <= b.YMax() &&
           b.YMin() <= a.YMax();
}

bool Usable(const Component& c) {
    return c.Enabled() && c.Awoken() && !c.IsDestroyed();
}

}  // namespace

// What one hit test carries through all canvases; `depth` counts the hits in drawing order and
// does not restart at a new canvas.
struct UiSystem::Walk {
    Vec2 point;
    std::vector<RaycastHit>* out = nullptr;
    int depth = 0;
};

// ------------------------------------------------------------------ registries

void UiSystem::Add(Canvas* canvas) {
    // A canvas may be offered twice, for instance by InstallUi and again later; a second entry
    // would have it laid out and drawn twice.
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
        canvases.push_back(canvas);
}
void UiSystem::Remove(Canvas* canvas) {
    std::erase(canvases, canvas);
}
void UiSystem::Add(Camera* camera) {
    if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end())
        cameras.push_back(camera);
}
void UiSystem::Remove(Camera* camera) {
    std::erase(cameras, camera);
}
void UiSystem::Add(EventSystem* es) {
    if (std::find(eventSystems.begin(), eventSystems.end(), es) == eventSystems.end())
        eventSystems.push_back(es);
}
void UiSystem::Remove(EventSystem* es) {
    std::erase(eventSystems, es);
}

// The casts run once per type; after that the answer is found by the address of its type info. A
// role of 0 is remembered too, so components without a part in the UI also stay cheap.
std::uint8_t UiSystem::RoleOf(Component& c) {
    const TypeInfoBase* type = &c.Type();
    for (const auto& [t, role] : roles)
        if (t == type) return role;
    std::uint8_t role = 0;
    if (dynamic_cast<Graphic*>(&c)) role |= kGraphic;
    if (dynamic_cast<ParticleSystem*>(&c)) role |= kParticles;
    if (dynamic_cast<CanvasGroup*>(&c)) role |= kGroup;
    if (dynamic_cast<RectMask*>(&c)) role |= kMask;
    if (dynamic_cast<GridLayout*>(&c)) role |= kGrid;
    if (dynamic_cast<Button*>(&c)) role |= kButton;
    roles.emplace_back(type, role);
    return role;
}

// Collects the usable components of one object in a single pass. At most four graphics and two
// buttons are taken, and the first group, mask and grid win; further ones take no part in the
// walks. The static casts rely on the dynamic ones made in RoleOf.
void UiSystem::Gather(SceneObject& o, Parts& parts) {
    for (const auto& up : o.Components()) {
        Component& c = *up;
        if (!Usable(c)) continue;
        const std::uint8_t role = RoleOf(c);
        if (!role) continue;
        if (role & kGraphic) {
            if (parts.graphicCount < 4)
                parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(&c);
            if (role & kParticles) parts.particles = true;
        }
        if ((role & kGroup) && !parts.group) parts.group = static_cast<CanvasGroup*>(&c);
        if ((role & kMask) && !parts.mask) parts.mask = static_cast<RectMask*>(&c);
        if ((role & kGrid) && !parts.grid) parts.grid = static_cast<GridLayout*>(&c);
        if ((role & kButton) && parts.buttonCount < 2)
            parts.buttons[parts.buttonCount++] = static_cast<Button*>(&c);
    }
}

void UiSystem::SortedCanvases(Engine& engine) {
    sorted.clear();
    for (Canvas* c : canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) sorted.push_back(c);
    if (sorted.size() < 2) return;
    auto rootIndex = [&engine](const Canvas* c) {
        const SceneObject* o = &c->Object();
        while (o->Parent()) o = o->Parent();
        const auto& roots = engine.Roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == o) return i;
        return roots.size();
    };
    // A lower sortingOrder is drawn first. Among equals the order of the top-level objects
    // decides: a canvas under the first root lies beneath one under the third.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->Object().IsDescendantOf(b->Object()) || b->Object().IsDescendantOf(a->Object()))
            return false;
        return rootIndex(a) < rootIndex(b);
    });
}

bool UiSystem::RootNode(Canvas& canvas, Node& out, float& ppu) const {
    SceneObject& o = canvas.Object();
    if (SceneObject* p = o.Parent()) {
        out.world = p->rect.LocalToWorld();
        out.size = p->rect.Size();
        out.pivot = p->rect.pivot;
    } else {
        // Without a parent the canvas lies in the screen itself: identity transform, with the
        // pivot at 0 so that the origin is the lower-left corner.
        out.world = {};
        out.size = canvas.GetEngine().screen.Size();
        out.pivot = {0.f, 0.f};
    }
    out.alpha = 1.f;
    out.hasClip = false;
    // A value of zero or less falls back to 100.
    ppu = canvas.referencePixelsPerUnit > 0 ? canvas.referencePixelsPerUnit : 100.f;
    return true;
}

template <class F>
void UiSystem::VisitChildren(SceneObject& o, GridLayout* grid, const Node& child,
                             const engine::Rect* probe, F&& visit) {
    // The grid may pick children only if it has laid out as many as the object has. The transform
    // must be unturned and without a zero scale, so that it can be inverted and the probe stays an
    // exact box in local space. If a condition or CellRange fails, all children are visited.
    if (grid && probe && grid->LaidChildCount() == o.ChildCount() && child.world.b == 0.f &&
        child.world.c == 0.f && child.world.a != 0.f && child.world.d != 0.f) {
        // Only the cells near the probe (the clip, or the point tested).
        const engine::Rect local = Bounds(child.world.Inverse(), *probe);
        std::size_t first = 0, last = 0;
        if (grid->CellRange(local, first, last)) {
            const auto& laid = grid->LaidChildren();
            for (std::size_t i = first; i < last && i < laid.size(); ++i)
                if (SceneObject* c = o.Child(laid[i])) visit(*c);
            return;
        }
    }
    // The count is read anew at each turn, because a visit during layout can run component code
    // that changes the children.
    for (std::size_t i = 0; i < o.ChildCount(); ++i) visit(*o.Child(i));
}

// ------------------------------------------------------------------ layout

void UiSystem::Layout(Engine& engine) {
    layoutVisited = 0;
    SortedCanvases(engine);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Canvas* canvas = sorted[i];
        canvas->Refresh();
        Node root;
        float ppu = 100.f;
        if (!RootNode(*canvas, root, ppu)) continue;
        LayoutNode(canvas->Object(), root);
    }
}

void UiSystem::LayoutNode(SceneObject& o, const Node& in) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    RectTransform& r = o.rect;
    // The anchors' share of the parent plus sizeDelta: anchors 0 to 1 in a parent 720 wide with a
    // sizeDelta of -40 give 680.
    Vec2 size = (r.anchorMax - r.anchorMin).Scale(in.size) + r.sizeDelta;
    Parts parts;
    Gather(o, parts);
    const Affine world = in.world * LocalAffine(r, in.size, in.pivot);
    // Only an object without children is skipped, since children may reach into the clip from
    // outside their parent's rect; particles are exempt as well. A skipped object keeps its old
    // reportedSize, so a change of size is still reported once it comes into view.
    if (in.hasClip && o.ChildCount() == 0 && !parts.particles &&
        !Touches(Bounds(world, OwnRect(r, size)), in.clip))
        return;
    ++layoutVisited;
    if (parts.grid) {
        const Vec2 want = parts.grid->Apply(size);
        if (!(want == size)) {
            // Only the difference is added, as the anchors' share stays the same: a size of 300
            // with 500 wanted adds 200, and the next walk computes 500 by itself. `world` remains
            // valid because LocalAffine does not use sizeDelta.
            r.sizeDelta += want - size;
            size = want;
        }
    }
    if (!(size == r.reportedSize)) {
        // Stored before the callbacks, which may run code of their own. They are reached by index
        // because that code may add components, and the object is checked again afterwards because
        // it may have been switched off.
        r.reportedSize = size;
        for (std::size_t i = 0; i < o.Components().size(); ++i)
            o.Components()[i]->NotifyRectChanged();
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
    }
    Node child;
    child.world = world;
    child.size = size;
    child.pivot = r.pivot;
    child.hasClip = in.hasClip;
    child.clip = in.clip;
    if (parts.mask) {
        const float pad = parts.mask->padding;
        engine::Rect own = OwnRect(r, size);
        own = {own.x - pad, own.y - pad, own.width + 2 * pad, own.height + 2 * pad};
        const engine::Rect mine = Bounds(world, own);
        // Intersecting with the inherited clip means a nested mask can narrow the visible area but
        // not widen it, whatever its padding.
        child.clip = in.hasClip ? mine.Intersect(in.clip) : mine;
        child.hasClip = true;
    }
    VisitChildren(o, parts.grid, child, child.hasClip ? &child.clip : nullptr,
                  [&](SceneObject& c) { LayoutNode(c, child); });
}

// ------------------------------------------------------------------ render

void UiSystem::BuildDrawList(Engine& engine, DrawList& out) {
    renderVisited = 0;
    out.Begin();
    const Camera* camera = Camera::Main(engine);
    // Opaque black when there is no main camera.
    out.background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SortedCanvases(engine);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Node root;
        float ppu = 100.f;
        if (!RootNode(*sorted[i], root, ppu)) continue;
        RenderNode(sorted[i]->Object(), root, out, ppu);
    }
    // Drawn after all canvases so that the focus ring lies on top of them.
    if (EventSystem* es = EventSystem::Current(engine))
        engine.Guard(es, "DrawFocus", [&] { es->Focus().DrawRing(out); });
    out.End();
}

void UiSystem::RenderNode(SceneObject& o, const Node& in, DrawList& list, float ppu) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const RectTransform& r = o.rect;
    const Vec2 size = (r.anchorMax - r.anchorMin).Scale(in.size) + r.sizeDelta;
    Parts parts;
    Gather(o, parts);
    float alpha = in.alpha;
    bool interactable = in.interactable;
    if (parts.group) {
        // Alpha multiplies down the tree: a group of 0.5 inside another of 0.5 draws at 0.25. With
        // ignoreParentGroups both alpha and interactable start afresh from this group.
        alpha = parts.group->ignoreParentGroups ? parts.group->alpha : alpha * parts.group->alpha;
        interactable =
            (parts.group->ignoreParentGroups || interactable) && parts.group->interactable;
    }
    // Ends the whole branch, so a group further down that ignores its parents is not reached
    // either.
    if (alpha <= 0.f) return;
    const Affine world = in.world * LocalAffine(r, in.size, in.pivot);
    const engine::Rect own = OwnRect(r, size);
    if (in.hasClip && o.ChildCount() == 0 && !parts.particles &&
        !Touches(Bounds(world, own), in.clip))
        return;
    ++renderVisited;
    // Buttons show the look of their state, groups above included (found here, top-down).
    for (int i = 0; i < parts.buttonCount; ++i) parts.buttons[i]->RefreshLook(interactable);
    GraphicContext ctx{world, own, alpha, ppu};
    for (int i = 0; i < parts.graphicCount; ++i) {
        Graphic* g = parts.graphics[i];
        o.GetEngine().Guard(g, "Render", [&] { g->Render(list, ctx); });
    }
    if (o.ChildCount() == 0) return;
    const Node child = ChildNode(in, world, size, r, alpha, interactable, parts, own);
    if (parts.mask) {
        // Checked before PushClip, so that leaving here does not upset the pairing with the
        // PopClip below.
        if (child.clip.width <= 0.f || child.clip.height <= 0.f) return;
        list.PushClip(child.clip);
    }
    VisitChildren(o, parts.grid, child, child.hasClip ? &child.clip : nullptr,
                  [&](SceneObject& c) { RenderNode(c, child, list, ppu); });
    if (parts.mask) list.PopClip();
}

// Shared by drawing and the hit test, so both clip children by the same rule; LayoutNode repeats
// the mask part without alpha and interactable.
UiSystem::Node UiSystem::ChildNode(const Node& in, const Affine& world, Vec2 size,
                                   const RectTransform& r, float alpha, bool interactable,
                                   const Parts& parts, const engine::Rect& own) {
    Node child;
    child.world = world;
    child.size = size;
    child.pivot = r.pivot;
    child.alpha = alpha;
    child.interactable = interactable;
    child.hasClip = in.hasClip;
    child.clip = in.clip;
    if (parts.mask) {
        const float pad = parts.mask->padding;
        const engine::Rect padded{own.x - pad, own.y - pad, own.width + 2 * pad,
                                  own.height + 2 * pad};
        const engine::Rect mine = Bounds(world, padded);
        child.clip = in.hasClip ? mine.Intersect(in.clip) : mine;
        child.hasClip = true;
    }
    return child;
}

// ------------------------------------------------------------------ hit test

void UiSystem::RaycastAll(Engine& engine, Vec2 screenPoint, std::vector<RaycastHit>& out) {
    out.clear();
    Walk walk;
    walk.point = screenPoint;
    walk.out = &out;
    SortedCanvases(engine);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Node root;
        float ppu = 100.f;
        if (!RootNode(*sorted[i], root, ppu)) continue;
        RaycastNode(sorted[i]->Object(), root, walk);
    }
    // Hits were gathered in drawing order, so reversing puts the topmost first. Depths were given
    // before this, so the first hit has the highest.
    std::reverse(out.begin(), out.end());
}

void UiSystem::RaycastNode(SceneObject& o, const Node& in, Walk& walk) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const RectTransform& r = o.rect;
    const Vec2 size = (r.anchorMax - r.anchorMin).Scale(in.size) + r.sizeDelta;
    Parts parts;
    Gather(o, parts);
    float alpha = in.alpha;
    if (parts.group) {
        // Leaves out the object and everything below it, including groups that would block
        // raycasts themselves.
        if (!parts.group->blocksRaycasts) return;
        alpha = parts.group->ignoreParentGroups ? parts.group->alpha : alpha * parts.group->alpha;
    }
    if (alpha <= 0.f) return;
    if (in.hasClip && !in.clip.Contains(walk.point)) return;
    const Affine world = in.world * LocalAffine(r, in.size, in.pivot);
    const engine::Rect own = OwnRect(r, size);
    // A zero scale on an axis, such as (0, 1), gives a determinant of 0; there is no inverse then,
    // and such a graphic covers no area to hit.
    const bool invertible = world.a * world.d - world.b * world.c != 0.f;
    if (parts.graphicCount > 0 && invertible) {
        const Vec2 local = world.Inverse().Apply(walk.point);
        GraphicContext ctx{world, own, alpha, 100.f};
        for (int i = 0; i < parts.graphicCount; ++i) {
            Graphic* g = parts.graphics[i];
            if (!g->raycastTarget || !g->HitTest(local, ctx)) continue;
            RaycastHit hit;
            hit.object = &o;
            hit.graphic = g;
            hit.name = o.Name();
            hit.tag = o.Tag();
            hit.screenPosition = walk.point;
            hit.depth = walk.depth++;
            walk.out->push_back(std::move(hit));
        }
    }
    if (o.ChildCount() == 0) return;
    const Node child = ChildNode(in, world, size, r, alpha, in.interactable, parts, own);
    if (parts.mask && !child.clip.Contains(walk.point)) return;
    // A rect without size at the point, in screen space like a clip, lets a grid offer only the
    // cells near it.
    const engine::Rect probe{walk.point.x, walk.point.y, 0.f, 0.f};
    VisitChildren(o, parts.grid, child, &probe,
                  [&](SceneObject& c) { RaycastNode(c, child, walk); });
}

// ------------------------------------------------------------------ phases

void UiSystem::PointerPhase(Engine& engine) {
    // Only the first active event system handles the pointer; the return keeps a second one from
    // processing the same input.
    for (EventSystem* es : eventSystems) {
        if (!es->IsActiveAndEnabled()) continue;
        engine.Guard(es, "Process", [es] { es->Process(); });
        return;
    }
}

WheelRoute UiSystem::RouteWheel(Engine& engine, Vec2 screenPoint) {
    WheelRoute route = WheelRoute::None;
    if (EventSystem* es = EventSystem::Current(engine))
        engine.Guard(es, "RouteWheel", [&] { route = es->RouteWheel(screenPoint); });
    return route;
}

void UiSystem::LayoutPhase(Engine& engine) {
    engine.Guard(nullptr, "UiSystem.Layout", [&] { Layout(engine); });
}

void UiSystem::RenderPhase(Engine& engine) {
    engine.Guard(nullptr, "UiSystem.Render", [&] {
        BuildDrawList(engine, drawList);
        Renderer* renderer = engine.services.Get<Renderer>();
        if (renderer != drawnBy) {
            drawn.Forget();  // a new device has drawn nothing yet
            drawnBy = renderer;
        }
        // Without a renderer the list is built but not compared, and pictureChanged keeps its
        // earlier value.
        if (!renderer) return;
        engine.pictureChanged = drawn.Changes(drawList);
        // Three cases: nothing changed, a known area changed, or no area is given and the whole
        // list is drawn.
        if (!engine.pictureChanged)
            renderer->DrawUnchanged(drawList);
        else if (const Rect* area = drawn.ChangedArea())
            renderer->DrawChanged(drawList, *area);
        else
            renderer->Draw(drawList);
    });
}

void InstallUi(Engine& engine) {
    // Types are registered at every call, even when the system is already there; only the system
    // itself is added once.
    RegisterUiTypes(engine.types);
    if (engine.GetSystem<UiSystem>()) return;
    engine.AddSystem(std::make_unique<UiSystem>());
    UiSystem* ui = engine.GetSystem<UiSystem>();
    // Components enabled before the system existed.
    for (const auto& root : engine.Roots()) {
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (c->IsActiveAndEnabled()) ui->Add(c);
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->IsActiveAndEnabled()) ui->Add(c);
        for (EventSystem* c : root->GetComponentsInChildren<EventSystem>())
            if (c->IsActiveAndEnabled()) ui->Add(c);
    }
}

UiSystem* GetUiSystem(Engine& engine) {
    return engine.GetSystem<UiSystem>();
}

}  // namespace engine
