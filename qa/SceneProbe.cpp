// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/SceneProbe.h"

#include "engine/core/Engine.h"

namespace spotfive {

namespace {

// Replaces from left to right and resumes after the inserted text, so a `to` that itself contains
// `from` is not replaced again. `from` must not be empty, because an empty text is found at every
// position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::optional<std::string> SceneProbe::ScreenState(engine::Engine&) {
    // Calling an empty std::function throws, so a probe whose callback was not set answers nullopt
    // instead.
    return screenState ? screenState() : std::nullopt;
}

std::string SceneProbe::MarkerName(char picture, int number) const {
    std::string name = marker;
    // With the default marker, picture 'a' and number 3 give "view_game_hit_a_3". A pattern
    // without one of the placeholders simply stays the same for each value of it.
    ReplaceAll(name, "{p}", std::string(1, picture));
    ReplaceAll(name, "{n}", std::to_string(number));
    return name;
}

engine::SceneObject* SceneProbe::Picture(engine::Engine& engine, char picture,
                                         std::string& error) const {
    // Any letter but 'a' selects the second picture, so callers must pass a lower-case letter.
    const std::string& name = picture == 'a' ? pictureA : pictureB;
    engine::SceneObject* o = engine.FindByName(name);
    if (!o || o->IsDestroyed()) {
        error = "no picture object named '" + name + "'";
        return nullptr;
    }
    if (!o->ActiveInHierarchy()) {
        error = "picture " + std::string(1, picture) + " (" + o->Path() + ") is not shown";
        return nullptr;
    }
    return o;
}

std::optional<engine::Vec2> SceneProbe::OnScreen(engine::Engine& engine, engine::Vec2 p,
                                                 const std::string& what, std::string& error) {
    const engine::Rect screen{0.f, 0.f, engine.screen.Size().x, engine.screen.Size().y};
    if (screen.Contains(p)) return p;
    error = what + " lies off the screen (zoomed or panned away?)";
    return std::nullopt;
}

std::optional<engine::Vec2> SceneProbe::DifferencePoint(engine::Engine& engine, int number,
                                                        char picture, std::string& error) {
    engine::SceneObject* pic = Picture(engine, picture, error);
    if (!pic) return std::nullopt;
    const std::string name = MarkerName(picture, number);
    engine::SceneObject* m = pic->FindDeep(name);
    // A marker that does not lie under the picture may still stand elsewhere in the scene. Its
    // active state is not tested, unlike the picture's.
    if (!m) m = engine.FindByName(name);
    if (!m || m->IsDestroyed()) {
        error = "no difference marker named '" + name + "'";
        return std::nullopt;
    }
    return OnScreen(engine, m->rect.WorldRect().Center(),
                    "difference " + std::to_string(number) + " (" + m->Path() + ")", error);
}

std::optional<engine::Vec2> SceneProbe::PicturePoint(engine::Engine& engine, char picture,
                                                     engine::Vec2 point, std::string& error) {
    engine::SceneObject* pic = Picture(engine, picture, error);
    if (!pic) return std::nullopt;
    // A point of 0,0 is the middle of the picture. Adding the offset before the transform makes it
    // follow the picture's own scale and position.
    const engine::Vec2 local = pic->rect.LocalRect().Center() + point;
    return OnScreen(engine, pic->rect.LocalToWorld().Apply(local), "that point of " + pic->Path(),
                    error);
}

}  // namespace spotfive
