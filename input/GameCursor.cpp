// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/GameCursor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "input/GameInputController.h"

namespace spotfive {

using engine::Vec2;

// Moves a point over picture A with the arrow keys and shows it as a mark on both pictures. The
// point is stored as fractions of the picture's rectangle, so one value serves two pictures of
// different place or size. OnFocusKeys changes it and passes zoom and pan to the input controller,
// OnSubmit sends it there as a tap in screen coordinates, and Update places the marks while this
// object has the visible focus.
void GameCursor::Describe(engine::TypeInfo<GameCursor>& type) {
    type.Field("gameInput", &GameCursor::gameInput)
        .Field("canvas", &GameCursor::canvas)
        .Field("pictureA", &GameCursor::pictureA)
        .Field("pictureB", &GameCursor::pictureB)
        .Field("markA", &GameCursor::markA)
        .Field("markB", &GameCursor::markB)
        .Field("stepUnits", &GameCursor::stepUnits)
        .Field("holdDelay", &GameCursor::holdDelay)
        .Field("speed", &GameCursor::speed)
        .Field("maxSpeed", &GameCursor::maxSpeed)
        .Field("accelerationSeconds", &GameCursor::accelerationSeconds)
        .Field("zoomStep", &GameCursor::zoomStep);
}

void GameCursor::SetPoint(Vec2 value) {
    point = {engine::Clamp01(value.x), engine::Clamp01(value.y)};
}

float GameCursor::Scale() const {
    const engine::Canvas* c = canvas.Get();
    return c ? c->ScaleFactor() : 1.f;
}

bool GameCursor::ScreenPoint(Vec2& out) const {
    const engine::SceneObject* a = pictureA.Get();
    if (!a) return false;
    const engine::Rect r = a->rect.WorldRect();
    out = {r.x + r.width * point.x, r.y + r.height * point.y};
    return true;
}

void GameCursor::OnSubmit(bool down) {
    if (!down) return;
    Vec2 at;
    GameInputController* input = gameInput.Get();
    if (!input || !ScreenPoint(at)) {
        ReportMissing("gameInput or pictureA (a key's tap goes nowhere)");
        return;
    }
    input->RaycastForGameDifference(at);
}

bool GameCursor::OnFocusKeys(const engine::Input& input, float dt) {
    GameInputController* game = gameInput.Get();
    if (game) {
        if (input.GetKeyDown("plus")) game->KeyZoom(zoomStep);
        if (input.GetKeyDown("minus")) game->KeyZoom(-zoomStep);
    }
    // Opposite keys held together cancel to 0, yet they still count as held below, so the timer
    // keeps running.
    const Vec2 held{(input.GetKey("right") ? 1.f : 0.f) - (input.GetKey("left") ? 1.f : 0.f),
                    (input.GetKey("up") ? 1.f : 0.f) - (input.GetKey("down") ? 1.f : 0.f)};
    const Vec2 pressed{
        (input.GetKeyDown("right") ? 1.f : 0.f) - (input.GetKeyDown("left") ? 1.f : 0.f),
        (input.GetKeyDown("up") ? 1.f : 0.f) - (input.GetKeyDown("down") ? 1.f : 0.f)};
    const bool any =
        input.GetKey("right") || input.GetKey("left") || input.GetKey("up") || input.GetKey("down");
    if (!any) {
        heldFor = 0.f;
        return false;
    }
    // Screen pixels this frame: a press's step, then the run of a held key.
    const bool fresh = pressed.x != 0.f || pressed.y != 0.f;
    Vec2 move = pressed * (stepUnits * Scale());
    // A new press restarts the delay even if another arrow is already held: adding "up" during a
    // run to the right takes one step up, then waits out holdDelay again.
    if (fresh)
        heldFor = 0.f;
    else
        heldFor += dt;
    if (!fresh && heldFor > holdDelay) {
        // t climbs from 0 to 1 after the delay. With holdDelay 0.5, accelerationSeconds 2, speed
        // 200 and maxSpeed 800, a key held for 1.5 s gives t = 0.5 and 500 canvas units a second.
        // Zero acceleration time means full speed at once, without dividing by zero.
        const float t = accelerationSeconds > 0.f
                            ? std::min(1.f, (heldFor - holdDelay) / accelerationSeconds)
                            : 1.f;
        move += held * ((speed + (maxSpeed - speed) * t) * Scale() * dt);
    }
    const engine::SceneObject* a = pictureA.Get();
    if (!a) return true;
    const engine::Rect r = a->rect.WorldRect();
    // An empty rectangle would make the divisions below fail; the arrow key is still reported as
    // handled.
    if (r.width <= 0.f || r.height <= 0.f) return true;
    Vec2 at{r.x + r.width * point.x + move.x, r.y + r.height * point.y + move.y};
    // Past the edge of the part shown: a zoomed picture moves instead of the point.
    const Vec2 over{at.x < r.XMin()   ? at.x - r.XMin()
                    : at.x > r.XMax() ? at.x - r.XMax()
                                      : 0.f,
                    at.y < r.YMin()   ? at.y - r.YMin()
                    : at.y > r.YMax() ? at.y - r.YMax()
                                      : 0.f};
    // For a picture spanning x 100 to 500, a move to 520 gives over.x = 20: the pan gets 20 and
    // the point stops at the edge, 500.
    if (game && (over.x != 0.f || over.y != 0.f)) game->KeyPan(over);
    at -= over;
    SetPoint({(at.x - r.x) / r.width, (at.y - r.y) / r.height});
    return true;
}

void GameCursor::Place(engine::SceneObject* mark, engine::SceneObject* picture, bool show) {
    if (!mark) return;
    if (mark->ActiveSelf() != show) mark->SetActive(show);
    if (!show || !picture || !mark->Parent()) return;
    const engine::Rect r = picture->rect.WorldRect();
    const Vec2 screen{r.x + r.width * point.x, r.y + r.height * point.y};
    engine::SceneObject& parent = *mark->Parent();
    const Vec2 local = parent.rect.WorldToLocal().Apply(screen);
    // The mark's anchors meet at one point of its parent: the position is from there.
    const Vec2 size = parent.rect.Size();
    // With a parent 400 wide, pivot 0.5 and anchorMin 0.25, the anchor lies at -100 from the
    // pivot, so a local x of 30 becomes an anchored x of 130.
    const Vec2 anchor{size.x * (mark->rect.anchorMin.x - parent.rect.pivot.x),
                      size.y * (mark->rect.anchorMin.y - parent.rect.pivot.y)};
    const Vec2 want = local - anchor;
    if (Vec2::Distance(want, mark->rect.anchoredPosition) > 0.01f)
        mark->rect.anchoredPosition = want;
}

void GameCursor::Update() {
    const engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    const bool show = events && events->Focus().Shown() && events->Focus().Current() == &Object();
    Place(markA.Get(), pictureA.Get(), show);
    Place(markB.Get(), pictureB.Get(), show);
}

}  // namespace spotfive
