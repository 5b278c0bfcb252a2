// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class ISubmitHandler;
class ScrollRect;
class SceneObject;
class Texture;
struct DrawList;

// The keyboard's and a game pad's way through the controls of the screen: one control has the
// focus, shown by a ring around it.
//
//  - Controls are the objects with an enabled ISubmitHandler that can take the focus, under an
//    active canvas, visible (no group above at alpha 0) and reachable (every group above is
//    interactable and takes touches, and nothing of another view or dialog lies over them).
//    A control scrolled out of its scroll view counts; taking the focus scrolls it into view.
//  - Tab and Shift+Tab go through them in focus order (FocusOrder, then reading order: rows top
//    to bottom, each left to right), round; the arrows go to the nearest control that way.
//    Held, Tab and the arrows repeat.
//  - Return and Space press the focused control (ISubmitHandler::OnSubmit, down and up).
//  - A focused IFocusKeysHandler sees the keys first and may keep the arrows.
//  - When the focused control goes while its view stays (a pager's last page), the focus goes
//    to the nearest control of that view; when the view goes too (another view, a dialog opened
//    or closed), to the control used most recently among those there now, else to the first in
//    order.
//  - A touch or a click hides the ring; the next key shows it again (and does nothing else).
// The event system runs it after the frame's pointers; the render pass draws the ring on top.
class FocusNavigator {
public:
    static constexpr float kRepeatDelay = 0.45f;  // seconds held before a key repeats
    static constexpr float kRepeatEvery = 0.11f;  // seconds between repeats
    // Seconds after the focus landed by itself during which it may land again (a view's
    // controls coming in one after another), unless a key is pressed.
    static constexpr float kSettleSeconds = 1.f;

    struct Candidate {
        SceneObject* object = nullptr;
        ISubmitHandler* submit = nullptr;
        Rect bounds;                   // screen pixels
        Rect clip;                     // what of the screen its clips (scroll views) let show
        bool clipped = false;          // there is a clip
        ScrollRect* scroll = nullptr;  // the nearest scroll view it lies in
        SceneObject* scope = nullptr;  // the nearest object above with a CanvasGroup (its view)
        int order = 0;                 // FocusOrder
        float alpha = 1.f;             // of the groups above
    };

    FocusNavigator();
    ~FocusNavigator();

    // Reads this frame's keys and touches.
    void Process(Engine& engine);
    // The focused control (shown or not), or null.
    SceneObject* Current() const { return focused.Get(); }
    bool Shown() const { return shown; }
    // Gives `control` the focus (null: none) and shows the ring.
    void Focus(Engine& engine, SceneObject* control);
    // The ring around the focused control, over everything drawn so far (the render pass).
    void DrawRing(DrawList& list);
    // The controls that can take the focus now, in focus order.
    std::vector<Candidate> Collect(Engine& engine) const;

private:
    bool Describe(SceneObject& o, Candidate& out) const;
    bool Reachable(Engine& engine, const Candidate& c) const;
    // The focus lands by itself; `again` while it settles.
    void Land(Engine& engine, bool again);
    // `chosen` by a key (remembered as used), or landed.
    void MoveTo(Engine& engine, const Candidate& c, bool chosen);
    void Remember(SceneObject* o);
    std::uint64_t LastUse(const SceneObject* o) const;
    void Step(Engine& engine, const std::string& key);
    void Release(Engine& engine);

    Handle<SceneObject> focused;
    Handle<SceneObject> lastScope;  // of the focused control, while it was there
    Rect lastBounds;
    bool shown = false;
    float settling = 0.f;
    std::vector<std::pair<Handle<SceneObject>, std::uint64_t>> used;
    std::uint64_t uses = 0;
    std::string held;  // the navigation key held, for its repeats
    float heldFor = 0.f;
    float nextRepeat = 0.f;
    Handle<SceneObject> submitting;  // took a submit key that is still down
    std::string submitKey;
    std::shared_ptr<Texture> ring;
};

}  // namespace engine
