// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "data/LevelPictures.h"
#include "engine/core/Engine.h"
#include "engine/media/Texture.h"
#include "engine/services/AssetFetch.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/Text.h"
#include "ui/AnimatorOnEnableState.h"
#include "ui/UiController.h"

namespace spotfive {

// Runs the playing screen of a find-the-differences game, which shows two pictures with up to five
// numbered markers on each. GameCreate has to run first: it makes the textures and sprites, keeps
// references to the two picture objects and records the markers' scene sizes. GameSetUi then
// brings in a level: picture B, icons, time bar, marker positions and sizes, and no zoom. During
// play, hits, misses, hints and the clock change icons, animators and particles, while zoom and
// pan go through one pair of helpers that write to both pictures. Particle bursts are placed by
// converting a world point into the space of particles_parent_rect.
void UiController::DescribeGame(engine::TypeInfo<UiController>& type) {
    type.Field("view_game_banner_bg", &UiController::view_game_banner_bg)
        .Field("view_game_group_top", &UiController::view_game_group_top)
        .Field("view_game_group_icons", &UiController::view_game_group_icons)
        .Field("view_game_mask_a_scroll", &UiController::view_game_mask_a_scroll)
        .Field("view_game_mask_b_scroll", &UiController::view_game_mask_b_scroll)
        .Field("view_game_image_a", &UiController::view_game_image_a)
        .Field("view_game_image_b", &UiController::view_game_image_b)
        .Field("view_game_icon_hit_1", &UiController::view_game_icon_hit_1)
        .Field("view_game_icon_hit_2", &UiController::view_game_icon_hit_2)
        .Field("view_game_icon_hit_3", &UiController::view_game_icon_hit_3)
        .Field("view_game_icon_hit_4", &UiController::view_game_icon_hit_4)
        .Field("view_game_icon_hit_5", &UiController::view_game_icon_hit_5)
        .Field("view_game_icon_life_1", &UiController::view_game_icon_life_1)
        .Field("view_game_icon_life_2", &UiController::view_game_icon_life_2)
        .Field("view_game_icon_life_3", &UiController::view_game_icon_life_3)
        .Field("view_game_button_hints", &UiController::view_game_button_hints)
        .Field("view_game_hit_a_1", &UiController::view_game_hit_a_1)
        .Field("view_game_hit_a_2", &UiController::view_game_hit_a_2)
        .Field("view_game_hit_a_3", &UiController::view_game_hit_a_3)
        .Field("view_game_hit_a_4", &UiController::view_game_hit_a_4)
        .Field("view_game_hit_a_5", &UiController::view_game_hit_a_5)
        .Field("view_game_hit_b_1", &UiController::view_game_hit_b_1)
        .Field("view_game_hit_b_2", &UiController::view_game_hit_b_2)
        .Field("view_game_hit_b_3", &UiController::view_game_hit_b_3)
        .Field("view_game_hit_b_4", &UiController::view_game_hit_b_4)
        .Field("view_game_hit_b_5", &UiController::view_game_hit_b_5)
        .Field("view_game_miss_a", &UiController::view_game_miss_a)
        .Field("view_game_miss_b", &UiController::view_game_miss_b)
        .Field("view_game_icon_time_animator", &UiController::view_game_icon_time_animator)
        .Field("view_game_icon_time_fill", &UiController::view_game_icon_time_fill)
        .Field("particles_parent_rect", &UiController::particles_parent_rect)
        .Field("particles_life", &UiController::particles_life)
        .Field("particles_hint", &UiController::particles_hint)
        .Field("particles_hint_other", &UiController::particles_hint_other)
        .Field("view_game_image_time_bar", &UiController::view_game_image_time_bar)
        .Field("spriteTime", &UiController::spriteTime)
        .Field("spriteTimeSpent", &UiController::spriteTimeSpent)
        .Field("spriteTimeBar", &UiController::spriteTimeBar)
        .Field("spriteTimeBarSpent", &UiController::spriteTimeBarSpent)
        .Field("view_game_sprite_zoom", &UiController::view_game_sprite_zoom)
        .Field("view_game_text_zoom", &UiController::view_game_text_zoom)
        .Field("spriteButtonHints3", &UiController::spriteButtonHints3)
        .Field("spriteButtonHints2", &UiController::spriteButtonHints2)
        .Field("spriteButtonHints1", &UiController::spriteButtonHints1)
        .Field("spriteButtonHints0", &UiController::spriteButtonHints0)
        .Field("spriteButtonHints", &UiController::spriteButtonHints)
        .Field("markerMinTouchDp", &UiController::markerMinTouchDp);
    DescribeResults(type);
}

namespace {

// Played both by the markers of a found difference and by the two miss marks, so both kinds of
// animator need a trigger of this name.
const char* const kTriggerShow = "show";
// This state and the next are the ones GameRestoreUi saves into the markers, for found and not
// found.
const char* const kStateShown = "game_hit_show_idle";
const char* const kStateHidden = "game_hit_hidden";
// Markers are numbered 1 to kDiffs while arrays and tables are indexed from 0, hence the n - 1
// throughout. The member tables list their entries by name, so a new value here needs new entries
// there too.
constexpr int kDiffs = 5;

// The reference, or a report naming it (the caller goes on without it).
template <class T>
T* Need(const engine::Component& owner, const engine::Ref<T>& ref, const char* what) {
    T* p = ref.Get();
    if (!p) owner.ReportMissing(what);
    return p;
}

// Sets an object's local position (its pivot in its parent's local space), whatever its anchors.
void SetLocalPosition(engine::SceneObject& o, engine::Vec2 p) {
    // For fixed anchors, the anchored and the local position differ by a constant, so moving one
    // by the missing distance moves the other by the same. With anchored x 10, local x 110 and a
    // target of 150, 40 is added: anchored x becomes 50 and local x 150.
    o.rect.anchoredPosition += p - o.rect.LocalPosition();
}

// Sets a trigger and lets the animator take it at once, so that what it shows changes in this
// frame's picture rather than the next one's. An inactive animator keeps the trigger for later.
void TriggerNow(engine::Animator& animator, const char* trigger) {
    animator.SetTrigger(trigger);
    if (animator.IsActiveAndEnabled()) animator.Advance(0.f);
}

// Moves the content of `scroll` to the normalized position `p`. An axis on which the content is
// not larger than the viewport cannot be scrolled; there the content is centred instead, so a
// picture panned while zoomed comes back into place when the zoom goes.
void PlaceContent(engine::ScrollRect& scroll, engine::Vec2 p) {
    // Leftover scroll velocity is dropped first, so it cannot carry the content away from the
    // position set next.
    scroll.StopMovement();
    scroll.SetNormalizedPosition(p);
    engine::SceneObject* content = scroll.content.Get();
    engine::SceneObject* viewport = scroll.Viewport();
    if (!content || !viewport) return;
    const engine::Rect view = viewport->rect.WorldRect();
    const engine::Rect box = content->rect.WorldRect();
    engine::Vec2 shift;
    // Absorbs rounding in the world rectangles: content 500.0005 wide in a viewport of 500 still
    // counts as fitting and is centred, while content 800 wide stays where the normalized position
    // put it.
    constexpr float kEpsilon = 1e-3f;
    if (box.width <= view.width + kEpsilon) shift.x = view.Center().x - box.Center().x;
    if (box.height <= view.height + kEpsilon) shift.y = view.Center().y - box.Center().y;
    if (shift.x == 0.f && shift.y == 0.f) return;
    // The shift was measured in world units, but anchoredPosition is in the parent's units. Under
    // a parent with world scale 2, a shift of 10 becomes 5. ApplyVector is used because this is a
    // distance, which the parent's own position must not affect.
    if (engine::SceneObject* parent = content->Parent())
        shift = parent->rect.WorldToLocal().ApplyVector(shift);
    content->rect.anchoredPosition += shift;
}

// Accepts null so that callers can pass a looked-up object straight in and test only the result.
engine::Animator* AnimatorOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Finds a marker by picture letter and 1-based number through tables of member pointers: ('b', 3)
// reads b[2], which is view_game_hit_b_3. The result is null for an unknown letter, a number out
// of range or an unset reference, so callers check it before use.
engine::SceneObject* UiController::GameMarker(char picture, int n) const {
    static constexpr engine::ObjectRef UiController::*a[kDiffs] = {
        &UiController::view_game_hit_a_1, &UiController::view_game_hit_a_2,
        &UiController::view_game_hit_a_3, &UiController::view_game_hit_a_4,
        &UiController::view_game_hit_a_5};
    static constexpr engine::ObjectRef UiController::*b[kDiffs] = {
        &UiController::view_game_hit_b_1, &UiController::view_game_hit_b_2,
        &UiController::view_game_hit_b_3, &UiController::view_game_hit_b_4,
        &UiController::view_game_hit_b_5};
    // Has to come before the lookup below, which indexes the table with n - 1 unchecked.
    if (n < 1 || n > kDiffs || (picture != 'a' && picture != 'b')) return nullptr;
    return (this->*(picture == 'a' ? a : b)[n - 1]).Get();
}

// ---------------------------------------------------------------- creation

void UiController::GameCreate() {
    // The pictures: made once, refilled in place per level. The sprites cover the whole texture
    // at its current size, so a decoded 720 x 510 picture is shown whole (and a picture of
    // another size is shown whole too, rather than cropped).
    textureA = std::make_shared<engine::Texture>(720, 720);
    textureB = std::make_shared<engine::Texture>(720, 720);
    // The sprite shares ownership of the texture with the member it came from. Refilling that
    // texture later therefore changes what the sprite shows, with no need to set the sprite again.
    auto makeSprite = [](std::shared_ptr<engine::Texture> texture, const char* name) {
        auto s = std::make_shared<engine::Sprite>();
        s->texture = std::move(texture);
        s->pivotX = s->pivotY = 0.5f;
        s->name = name;
        return std::shared_ptr<const engine::Sprite>(std::move(s));
    };
    spriteA = makeSprite(textureA, "picture_a");
    spriteB = makeSprite(textureB, "picture_b");
    // spriteA goes to the level list and the pause view as well as to the game, so new contents in
    // textureA show in all three places.
    if (auto* i = Need(*this, view_levels_sprite_level, "view_levels_sprite_level"))
        i->SetSprite(spriteA);
    if (auto* i = Need(*this, view_pause_sprite_level, "view_pause_sprite_level"))
        i->SetSprite(spriteA);
    if (auto* i = Need(*this, view_game_image_a, "view_game_image_a")) {
        i->SetSprite(spriteA);
        // Zooming, marker sizing and the placing of a miss work on this object. They test the
        // reference, and skip the picture if it was not set.
        view_game_image_a_rt = &i->Object();
    }
    if (auto* i = Need(*this, view_game_image_b, "view_game_image_b")) {
        i->SetSprite(spriteB);
        view_game_image_b_rt = &i->Object();
    }
    // Only the game's own pan and zoom move the pictures: a drag or a wheel on one scroll view
    // alone would take the two pictures out of step. Code still sets their positions.
    for (engine::ScrollRect* s : {view_game_mask_a_scroll.Get(), view_game_mask_b_scroll.Get()}) {
        if (!s) continue;
        s->horizontal = s->vertical = false;
        s->inertia = false;
    }
    if (engine::SceneObject* hints = view_game_button_hints.Get()) {
        // With endless hints the button gets the sprite without a count, and GameUpdateHints
        // returns early in that case, so it stays. Without a flow object the button starts as if
        // three hints were left.
        const ScreenFlow* flow = logicController.Get();
        if (auto* image = hints->GetComponent<engine::Image>())
            image->SetSprite(flow && flow->EndlessHints() ? spriteButtonHints : spriteButtonHints3);
        else
            ReportMissing("an Image on view_game_button_hints");
    } else {
        ReportMissing("view_game_button_hints");
    }
    // A difference without a radius in the catalogue keeps the size the scene gave its marker.
    for (int p = 0; p < 2; ++p)
        for (int n = 1; n <= kDiffs; ++n)
            if (engine::SceneObject* m = GameMarker(p == 0 ? 'a' : 'b', n))
                markerSceneSize[p][n - 1] = m->rect.Size();
    // From here on GameSetUi starts from the recorded sizes. Reading the markers' current size
    // instead would pick up whatever the previous level had set.
    markerSceneSizeKept = true;
}

// Rearranges the screen to make room for a banner. With anchors and pivot all at y 0, the top
// group's own y-0 edge sits 36 units from the same edge of its parent, and the scale shrinks it
// towards that edge.
void UiController::PrepareUiForBanner() {
    if (engine::SceneObject* top = Need(*this, view_game_group_top, "view_game_group_top")) {
        engine::RectTransform& r = top->rect;
        r.anchorMin.y = 0.f;
        r.anchorMax.y = 0.f;
        r.pivot.y = 0.f;
        r.anchoredPosition.y = 36.f;
        r.localScale = {0.8f, 0.8f};
    }
    if (engine::SceneObject* icons = Need(*this, view_game_group_icons, "view_game_group_icons")) {
        engine::RectTransform& r = icons->rect;
        // The pivot is set to y 1 before the offset, so the 0.9 scale shrinks the group towards
        // the edge that the next line places, and the 48-unit gap there is kept.
        r.pivot.y = 1.f;
        r.SetOffsetMax({r.OffsetMax().x, -48.f});
        r.localScale = {0.9f, 0.9f};
    }
    if (engine::SceneObject* bg = Need(*this, view_game_banner_bg, "view_game_banner_bg"))
        bg->SetActive(true);
}

// ---------------------------------------------------------------- a level into the view

void UiController::GameSetPicture(int id) {
    // Fills picture B only; textureA is not touched here. The bytes are decoded into the existing
    // texture, so spriteB and the image showing it stay in place.
    const std::string pictureName = LevelPictureName(id, 'b');
    if (textureB) {
        // If the resource is not found, the error is logged and the texture keeps what it held
        // before.
        if (auto bytes = GetEngine().resources.LoadBytes(pictureName))
            textureB->LoadImage(*bytes, GetLog(), pictureName);
        else
            GetLog().Error(Label() + ".GameSetUi: no picture resource '" + pictureName + "'");
    } else {
        ReportMissing("textureB (made on creation)");
    }
}

// Resets everything a previous game may have changed, then places the five marker pairs. A missing
// catalogue entry or marker is logged and the rest goes on, but the hints button is required.
void UiController::GameSetUi(int id) {
    // While the picture is still being fetched, the rest of the view is reset without waiting for
    // it. GameSetPicture is a method of its own, so the texture can be filled separately
    // afterwards.
    if (!engine::AssetPending(GetEngine().services, LevelPictureName(id, 'b'))) GameSetPicture(id);
    GameToggleHintsButton(true);
    // No difference is found yet, so all five hit icons go off; the three life icons after them go
    // on.
    for (const engine::ObjectRef* icon :
         {&view_game_icon_hit_1, &view_game_icon_hit_2, &view_game_icon_hit_3,
          &view_game_icon_hit_4, &view_game_icon_hit_5})
        if (engine::SceneObject* o = icon->Get()) o->SetActive(false);
    for (const engine::ObjectRef* icon :
         {&view_game_icon_life_1, &view_game_icon_life_2, &view_game_icon_life_3})
        if (engine::SceneObject* o = icon->Get()) o->SetActive(true);
    // A full bar also puts back the normal clock and bar sprites if the last game ended with its
    // time spent.
    GameUpdateTimeFill(1.f);
    // StateGameStopView switches these particle objects off, so they have to be made active again
    // before a game can use them.
    if (auto* p = Need(*this, particles_life, "particles_life")) p->Object().SetActive(true);
    if (auto* p = Need(*this, particles_hint, "particles_hint")) p->Object().SetActive(true);
    // This second hint burst is optional, so its absence is not reported.
    if (auto* p = particles_hint_other.Get()) p->Object().SetActive(true);

    std::vector<engine::Vec2> positions;
    std::vector<std::optional<float>> radii;
    if (DataController* data = Need(*this, dataController, "DataController")) {
        // A level the catalogue cannot place is reported; the view is still reset, with no
        // difference to find, rather than left with the last level's markers.
        try {
            positions = data->GetXMLLevelDifferences(id);
            try {
                radii = data->GetXMLLevelDifferenceRadii(id);
            } catch (const std::exception& e) {
                // The sizes are a refinement: the scene's marker size stands.
                GetLog().Error(Label() + ".GameSetUi: " + e.what() + "; markers keep their size");
            }
        } catch (const std::exception& e) {
            GetLog().Error(Label() + ".GameSetUi: no difference positions: " + e.what());
        }
    }
    // An empty list is left out of this message, since a failed lookup has already been logged
    // above.
    if (!positions.empty() && positions.size() < kDiffs)
        GetLog().Error(Label() + ".GameSetUi: level " + std::to_string(id) + " has " +
                       std::to_string(positions.size()) +
                       " differences; the markers without one take no touches");
    for (int n = 1; n <= kDiffs; ++n) {
        // With three positions, markers 1 to 3 are known and 4 and 5 are not. An unknown marker
        // keeps its old position but is closed to touches below.
        const bool known = static_cast<std::size_t>(n) <= positions.size();
        // 0: no radius in the catalogue.
        const float radius =
            static_cast<std::size_t>(n) <= radii.size() && radii[n - 1] ? *radii[n - 1] : 0.f;
        for (int p = 0; p < 2; ++p) {
            engine::SceneObject* m = GameMarker(p == 0 ? 'a' : 'b', n);
            if (!m) {
                ReportMissing(std::string("view_game_hit_") + (p == 0 ? 'a' : 'b') + "_" +
                              std::to_string(n));
                continue;
            }
            if (known) m->rect.anchoredPosition = positions[n - 1];
            engine::Vec2 size = markerSceneSizeKept ? markerSceneSize[p][n - 1] : m->rect.Size();
            // The catalogue gives a radius and the marker needs its full width and height: a
            // radius of 30 makes it 60 by 60.
            if (radius > 0.f) size = {2.f * radius, 2.f * radius};
            // Kept before the touch minimum is applied, so that GameFitMarkers can be run again
            // from the true size rather than from one it has already enlarged.
            markerLevelSize[p][n - 1] = size;
            // This also reopens markers that GameShowHit closed to touches in an earlier game.
            if (auto* image = m->GetComponent<engine::Image>()) image->raycastTarget = known;
        }
    }
    markerLevelSizeSet = true;
    GameFitMarkers();
    GameZoomReset();
}

// Applies the touch minimum to all markers, starting from the sizes kept for the level. Before the
// first level there are no such sizes, so it does nothing.
void UiController::GameFitMarkers() {
    if (!markerLevelSizeSet) return;
    // Records the scale at which these sizes were worked out.
    markerPixelsPerUnit = GamePicturePixelsPerUnit();
    for (int n = 1; n <= kDiffs; ++n)
        for (int p = 0; p < 2; ++p)
            if (engine::SceneObject* m = GameMarker(p == 0 ? 'a' : 'b', n))
                m->rect.SetSize(GameMarkerTouchSize(*m, markerLevelSize[p][n - 1]));
}

// Measures how long one unit along x becomes in world space, where world units are screen pixels.
// It uses the parent of picture A, so the zoom, which is set on the picture itself, does not
// count. The result is 0 when there is no picture or parent.
float UiController::GamePicturePixelsPerUnit() const {
    const engine::SceneObject* a = view_game_image_a_rt.Get();
    const engine::SceneObject* parent = a ? a->Parent() : nullptr;
    return parent ? parent->rect.LocalToWorld().ApplyVector({1.f, 0.f}).Length() : 0.f;
}

// Raises each side of a marker to at least markerMinTouchDp, converted to the marker's own units.
// If that were 48, on a 320 dpi screen with 2 pixels per unit, the minimum would be 48 * 320 / 160
// / 2 = 48 units, so a 40 by 60 marker becomes 48 by 60.
engine::Vec2 UiController::GameMarkerTouchSize(const engine::SceneObject& marker,
                                               engine::Vec2 size) const {
    // Screen pixels per marker unit at zoom 1: the world scale of the marker's parent, without
    // the zoom of the picture it lies in.
    float pixelsPerUnit = 1.f;
    if (const engine::SceneObject* parent = marker.Parent()) {
        pixelsPerUnit = parent->rect.LocalToWorld().ApplyVector({1.f, 0.f}).Length();
        const engine::SceneObject* a = view_game_image_a_rt.Get();
        const engine::SceneObject* b = view_game_image_b_rt.Get();
        // Takes the zoom back out if the marker lies inside a picture: a parent scale of 3.2
        // within a picture zoomed to 1.6 gives 2. The size then does not depend on whether the
        // picture is zoomed at the moment of the call.
        for (const engine::SceneObject* picture : {a, b})
            if (picture && (parent == picture || parent->IsDescendantOf(*picture)) &&
                picture->rect.localScale.x > 0.f)
                pixelsPerUnit /= picture->rect.localScale.x;
    }
    // Written as a negated test so that NaN is caught along with zero and negative values, since
    // the scale is a divisor below.
    if (!(pixelsPerUnit > 0.f)) pixelsPerUnit = 1.f;
    // A screen that reports no density is treated as 160 dpi, where one dp is one pixel.
    const float dpi = GetEngine().screen.dpi > 0.f ? GetEngine().screen.dpi : 160.f;
    const float minUnits = markerMinTouchDp * dpi / 160.f / pixelsPerUnit;
    return {std::max(size.x, minUnits), std::max(size.y, minUnits)};
}

void UiController::GameResetUiDiffs() {
    for (int n = 1; n <= kDiffs; ++n)
        for (char p : {'a', 'b'})
            if (engine::SceneObject* m = GameMarker(p, n))
                if (auto* s = m->GetComponent<AnimatorOnEnableState>()) s->Reset();
}

// Saves an animator state into each marker pair from the found flags, where entry n - 1 belongs to
// marker n and 1 or more means found. Flags {1, 0, 2} save the shown state for 1 and 3 and the
// hidden state for 2, 4 and 5, and the short list is logged.
void UiController::GameRestoreUi(std::span<const int> gameDiffStatus) {
    if (auto* p = Need(*this, particles_life, "particles_life")) p->Object().SetActive(true);
    if (auto* p = Need(*this, particles_hint, "particles_hint")) p->Object().SetActive(true);
    if (auto* p = particles_hint_other.Get()) p->Object().SetActive(true);
    if (gameDiffStatus.size() < kDiffs)
        GetLog().Error(Label() + ".GameRestoreUi: " + std::to_string(gameDiffStatus.size()) +
                       " found flags for five differences; the others count as not found");
    for (int n = 1; n <= kDiffs; ++n) {
        const bool found =
            static_cast<std::size_t>(n) <= gameDiffStatus.size() && gameDiffStatus[n - 1] >= 1;
        for (char p : {'a', 'b'})
            if (engine::SceneObject* m = GameMarker(p, n))
                if (auto* s = m->GetComponent<AnimatorOnEnableState>())
                    s->Save(found ? kStateShown : kStateHidden);
    }
}

// Switches the particle objects off when play stops. GameSetUi and GameRestoreUi both switch them
// on again.
void UiController::StateGameStopView() {
    if (auto* p = particles_life.Get()) p->Object().SetActive(false);
    if (auto* p = particles_hint.Get()) p->Object().SetActive(false);
    if (auto* p = particles_hint_other.Get()) p->Object().SetActive(false);
}

// ---------------------------------------------------------------- during a game

void UiController::GameShowHit(int total, int id) {
    if (AudioController* audio = Need(*this, audioController, "AudioController"))
        audio->PlaySfxHit(total);
    static constexpr engine::ObjectRef UiController::*icons[kDiffs] = {
        &UiController::view_game_icon_hit_1, &UiController::view_game_icon_hit_2,
        &UiController::view_game_icon_hit_3, &UiController::view_game_icon_hit_4,
        &UiController::view_game_icon_hit_5};
    // The icons light up by number of hits, not by which difference was found: if the third hit is
    // difference 5, icon 3 lights and marker 5 shows on both pictures.
    if (total >= 1 && total <= kDiffs)
        if (engine::SceneObject* icon = (this->*icons[total - 1]).Get()) icon->SetActive(true);
    // Comes after the sound and the icon, so both still happen when the id matches no marker.
    if (id < 1 || id > kDiffs) return;
    for (char p : {'a', 'b'}) {
        engine::SceneObject* m = GameMarker(p, id);
        if (!m) continue;
        if (auto* animator = AnimatorOf(m)) TriggerNow(*animator, kTriggerShow);
        // A found difference lets a second tap through to the picture beneath: a miss.
        if (auto* image = m->GetComponent<engine::Image>()) image->raycastTarget = false;
    }
}

void UiController::GameHideLife(int id, int touchedImage, engine::Vec2 position) {
    if (AudioController* audio = Need(*this, audioController, "AudioController"))
        audio->PlaySfxMiss();
    const float angle = GetEngine().random.Range(-45.f, 45.f);
    // Keeps its default value if touchedImage is neither 1 nor 2 or the picture is not there; the
    // miss marks are then put at that default point.
    engine::Vec2 point;
    // The touch is converted into the space of the picture that was touched, and the same local
    // point serves both marks. As the pictures share scale and scroll position, a miss on one is
    // marked at the matching spot on the other.
    const engine::ObjectRef* picture = touchedImage == 2   ? &view_game_image_b_rt
                                       : touchedImage == 1 ? &view_game_image_a_rt
                                                           : nullptr;
    if (picture) {
        if (engine::SceneObject* o = picture->Get()) {
            engine::Camera* camera = engine::Camera::Main(GetEngine());
            if (!camera || !camera->ScreenPointToLocalPointInRectangle(o->rect, position, point))
                point = o->rect.ScreenToLocal(position);  // the camera maps screen to world 1:1
        }
    }
    for (engine::SceneObject* miss : {view_game_miss_a.Get(), view_game_miss_b.Get()}) {
        if (!miss) continue;
        miss->rect.anchoredPosition = point;
        miss->rect.rotation = angle;
    }
    // Position and turn first: the mark appears where it belongs in the same frame.
    for (engine::SceneObject* miss : {view_game_miss_a.Get(), view_game_miss_b.Get()})
        if (auto* animator = AnimatorOf(miss)) TriggerNow(*animator, kTriggerShow);
    // Any id other than 2 or 3 takes the first life icon.
    engine::SceneObject* life = (id == 2   ? view_game_icon_life_2
                                 : id == 3 ? view_game_icon_life_3
                                           : view_game_icon_life_1)
                                    .Get();
    if (!life) return;
    life->SetActive(false);
    if (auto* p = Need(*this, particles_life, "particles_life")) {
        // The burst starts where the life icon was; its rect is still read after the icon has been
        // switched off.
        SetLocalPosition(p->Object(),
                         GetRectPositionFromWorldPoint(engine::Camera::WorldPosition(life->rect)));
        p->Emit(GetEngine().random.Range(3, 7));
    }
}

// Shows the number of hints left through the button's sprite. Totals other than 1, 2 and 3 show
// spriteButtonHints0.
void UiController::GameUpdateHints(int total) {
    const ScreenFlow* flow = logicController.Get();
    if (flow && flow->EndlessHints()) return;
    engine::SceneObject* hints = Need(*this, view_game_button_hints, "view_game_button_hints");
    auto* image = hints ? hints->GetComponent<engine::Image>() : nullptr;
    SPOT_REQUIRE(image, "an Image on view_game_button_hints");
    image->SetSprite(total == 3   ? spriteButtonHints3
                     : total == 2 ? spriteButtonHints2
                     : total == 1 ? spriteButtonHints1
                                  : spriteButtonHints0);
}

void UiController::GameShowHints(int id) {
    if (id < 1 || id > kDiffs) return;
    engine::SceneObject* a = GameMarker('a', id);
    engine::SceneObject* b = GameMarker('b', id);
    engine::ParticleSystem* particles = Need(*this, particles_hint, "particles_hint");
    // Picks at random which picture gets the main burst.
    const bool pickA = GetEngine().random.Value() > 0.5f;
    // If the picked picture has no marker, the other one's is used. In that case the second burst
    // below finds nothing to point at and is skipped.
    engine::SceneObject* chosen = pickA ? (a ? a : b) : (b ? b : a);
    if (!chosen || !particles) return;
    SetLocalPosition(particles->Object(),
                     GetRectPositionFromWorldPoint(engine::Camera::WorldPosition(chosen->rect)));
    particles->Play();
    // A hint reads on both pictures: the same burst over the other one.
    engine::SceneObject* other = chosen == a ? b : a;
    if (engine::ParticleSystem* twin = particles_hint_other.Get(); twin && other) {
        SetLocalPosition(twin->Object(),
                         GetRectPositionFromWorldPoint(engine::Camera::WorldPosition(other->rect)));
        twin->Play();
    }
}

void UiController::GameToggleHintsButton(bool v) {
    engine::SceneObject* hints = Need(*this, view_game_button_hints, "view_game_button_hints");
    auto* button = hints ? hints->GetComponent<engine::Button>() : nullptr;
    // The button is used without a further check on the next line, so its presence is a
    // precondition here.
    SPOT_REQUIRE(button, "a Button on view_game_button_hints");
    button->SetInteractable(v);
}

// Sets how far the bar is filled, with 1 for full: at 0.25 the fill's upper anchor lies at a
// quarter of its parent. A value of -0.02 gives an empty bar and counts as spent.
void UiController::GameUpdateTimeFill(float t) {
    engine::SceneObject* fill = Need(*this, view_game_icon_time_fill, "view_game_icon_time_fill");
    if (!fill) return;
    // Kept within the bar: a clock read below zero must not turn the fill inside out.
    fill->rect.anchorMax.y = engine::Clamp01(t);
    const bool spent = t <= 0.f;
    // Acts on a change only, so repeated calls at zero do not set the animator's trigger again.
    // Going back above zero restores the normal sprites.
    if (spent != gameTimeSpent) GameShowTimeSpent(spent);
}

void UiController::GameShowTimeSpent(bool spent) {
    gameTimeSpent = spent;
    engine::Animator* clock = view_game_icon_time_animator.Get();
    if (engine::Image* icon = clock ? clock->GetComponent<engine::Image>() : nullptr) {
        const auto& sprite = spent ? spriteTimeSpent : spriteTime;
        // Without a sprite for this state the icon keeps the one it has; the bar below follows the
        // same rule.
        if (sprite) icon->sprite = sprite;
    }
    if (engine::Image* bar = view_game_image_time_bar.Get()) {
        const auto& sprite = spent ? spriteTimeBarSpent : spriteTimeBar;
        if (sprite) bar->sprite = sprite;
    }
    // Only running out is animated; the way back just swaps the sprites.
    if (spent && clock) clock->SetTrigger("spent");
}

void UiController::GameTiltTime() {
    if (auto* a = Need(*this, view_game_icon_time_animator, "view_game_icon_time_animator"))
        a->SetTrigger("tilt");
}

// Turns a world point into the local space of particles_parent_rect, by way of the screen.
// SetLocalPosition expects exactly that space, so the particle objects have to be direct children
// of that parent to land on the point. A missing parent or a failed conversion gives a default
// point.
engine::Vec2 UiController::GetRectPositionFromWorldPoint(engine::Vec2 worldPos) const {
    engine::SceneObject* parent = particles_parent_rect.Get();
    if (!parent) {
        ReportMissing("particles_parent_rect");
        return {};
    }
    engine::Vec2 local;
    if (engine::Camera* camera = engine::Camera::Main(GetEngine())) {
        if (camera->ScreenPointToLocalPointInRectangle(parent->rect,
                                                       camera->WorldToScreenPoint(worldPos), local))
            return local;
        return {};
    }
    return parent->rect.ScreenToLocal(worldPos);  // world and screen are the same pixels
}

// ---------------------------------------------------------------- zoom and pan

void UiController::GameZoomStart() {
    // May be called repeatedly; the object is switched on only if it is off.
    if (engine::SceneObject* zoom = Need(*this, view_game_sprite_zoom, "view_game_sprite_zoom"))
        if (!zoom->ActiveSelf()) zoom->SetActive(true);
}

// Maps t from 0 to 1 onto a scale from 1 to the multiplier. With 1.6, a t of 0.5 gives 1 + 0.6 *
// 0.5 = 1.3 and the text "50%". The text is cut rather than rounded, so 0.999 still reads "99%".
void UiController::GameZoomUpdate(float t) {
    gameZoomActive = true;
    t = engine::Clamp01(t);
    const ScreenFlow* flow = logicController.Get();
    const float multiplier = flow ? flow->ZoomMultiplier() : 1.6f;
    const float s = 1.f + (multiplier - 1.f) * t;
    GameSetPictureScale(s);
    if (auto* text = Need(*this, view_game_text_zoom, "view_game_text_zoom"))
        text->SetText(std::to_string(static_cast<int>(t * 100.f)) + "%");
    engine::ScrollRect* a = Need(*this, view_game_mask_a_scroll, "view_game_mask_a_scroll");
    if (!a) return;
    // Read after the new scale is set, then written to both pictures, so B follows A. PlaceContent
    // also recentres any axis on which the picture no longer exceeds its viewport.
    const engine::Vec2 p = a->NormalizedPosition();
    GameSetScrollPosition({engine::Clamp01(p.x), engine::Clamp01(p.y)});
}

// Adds the scaled movement to the normalized position and stops at the edges: from x 0.9, a delta
// of 0.4 at speed 0.5 would reach 1.1 and is held at 1.
void UiController::GameZoomPanUpdate(engine::Vec2 positionDelta, float speed) {
    engine::ScrollRect* a = Need(*this, view_game_mask_a_scroll, "view_game_mask_a_scroll");
    if (!a) return;
    const engine::Vec2 p = a->NormalizedPosition();
    GameSetScrollPosition({engine::Clamp01(p.x + positionDelta.x * speed),
                           engine::Clamp01(p.y + positionDelta.y * speed)});
}

void UiController::GameZoomReset() {
    gameZoomActive = false;
    // The scale goes back before the position, because PlaceContent compares the picture's current
    // size with the viewport to decide whether to centre it.
    GameSetPictureScale(1.f);
    GameSetScrollPosition({0.5f, 0.5f});
    if (engine::SceneObject* zoom = view_game_sprite_zoom.Get()) zoom->SetActive(false);
    if (auto* text = view_game_text_zoom.Get()) text->SetText("0%");
}

// Both axes get the same scale, which is why GameMarkerTouchSize can read the zoom from x alone.
void UiController::GameSetPictureScale(float s) {
    for (const engine::ObjectRef* r : {&view_game_image_a_rt, &view_game_image_b_rt})
        if (engine::SceneObject* o = r->Get()) o->rect.localScale = {s, s};
}

void UiController::GameSetScrollPosition(engine::Vec2 p) {
    // A is read, both are written: the two pictures never drift apart.
    for (engine::ScrollRect* s : {view_game_mask_a_scroll.Get(), view_game_mask_b_scroll.Get()})
        if (s) PlaceContent(*s, p);
}

}  // namespace spotfive
