// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusHandlers.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

bool Usable(const Component& c) {
    return c.Enabled() && c.Awoken() && !c.IsDestroyed();
}

template <class I>
I* Find(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (Usable(*c))
            if (I* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

bool IsNavigation(const std::string& key) {
    return key == "tab" || key == "shift+tab" || key == "up" || key == "down" || key == "left" ||
           key == "right";
}

bool IsSubmit(const std::string& key) {
    return key == "return" || key == "space";
}

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The ring's picture: a rounded outline, white between a dark halo outside and a dark line
// inside, so that it shows on any colour. Nine-sliced: kBorder texels at each side keep their
// size, the middle two stretch.
constexpr int kRingTexels = 82;
constexpr float kBorder = 40.f;
constexpr float kHalo = 6.f;    // texels of dark halo outside the white
constexpr float kWhite = 6.f;   // texels of white
constexpr float kInner = 2.5f;  // texels of dark line inside
constexpr float kRadius = 32.f;

std::shared_ptr<Texture> MakeRing() {
    const int n = kRingTexels;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    const float half = n * 0.5f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Signed distance to the white band's outer edge, a rounded square kHalo inside the
            // texture's edge (negative inside).
            const float qx = std::abs(x + 0.5f - half) - (half - kHalo - kRadius);
            const float qy = std::abs(y + 0.5f - half) - (half - kHalo - kRadius);
            const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
            const float d = outside + std::min(std::max(qx, qy), 0.f) - kRadius;
            auto cover = [](float edge) { return std::clamp(edge + 0.5f, 0.f, 1.f); };
            const float white = cover(-d) * cover(d + kWhite);
            const float halo =
                d > 0.f ? 0.55f * std::pow(std::clamp(1.f - d / kHalo, 0.f, 1.f), 1.5f) : 0.f;
            const float inner = cover(-(d + kWhite)) * cover(d + kWhite + kInner) * 0.6f;
            const float dark = std::max(halo, inner);
            const float a = white + dark * (1.f - white);
            const float grey = a > 0.f ? white / a : 0.f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            const auto g = static_cast<std::uint8_t>(std::lround(grey * 255.f));
            p[0] = g;
            p[1] = g;
            p[2] = g;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    }
    auto t = std::make_shared<Texture>(n, n);
    t->SetPixels(n, n, std::move(px));
    return t;
}

// Reading order: rows from the top, each from the left. A control starts a new row when its
// middle lies below the bottom of the row's first control.
void ReadingOrder(std::vector<FocusNavigator::Candidate>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.bounds.Center().y > b.bounds.Center().y;
    });
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = start + 1;
        const float bottom = list[start].bounds.YMin();
        while (end < list.size() && list[end].bounds.Center().y > bottom) ++end;
        std::stable_sort(
            list.begin() + static_cast<std::ptrdiff_t>(start),
            list.begin() + static_cast<std::ptrdiff_t>(end),
            [](const auto& a, const auto& b) { return a.bounds.Center().x < b.bounds.Center().x; });
        start = end;
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
}

// How far `to` lies from `from` going in `dir`: none (infinity) when not that way at all.
float Distance(const Rect& from, const Rect& to, Vec2 dir) {
    const Vec2 a = from.Center(), b = to.Center();
    const Vec2 d = b - a;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1.f) return std::numeric_limits<float>::infinity();
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Controls in line with the focused one come first: overlap across the way costs nothing.
    const float halfFrom = dir.x != 0.f ? from.height * 0.5f : from.width * 0.5f;
    const float halfTo = dir.x != 0.f ? to.height * 0.5f : to.width * 0.5f;
    const float off = std::max(0.f, across - halfFrom - halfTo);
    // Only what lies that way: sideways in the same row, up or down within 45 degrees.
    if (dir.x != 0.f ? off > 0.f : off > along) return std::numeric_limits<float>::infinity();
    return along + 3.f * off + 0.5f * across;
}

}  // namespace

FocusNavigator::FocusNavigator() = default;
FocusNavigator::~FocusNavigator() = default;

bool FocusNavigator::Describe(SceneObject& o, Candidate& out) const {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return false;
    ISubmitHandler* submit = Find<ISubmitHandler>(o);
    if (!submit || !submit->CanFocus()) return false;
    out = Candidate{};
    out.object = &o;
    out.submit = submit;
    out.bounds = o.rect.WorldRect();
    if (const FocusOrder* order = o.GetComponent<FocusOrder>()) out.order = order->order;
    bool groupsDone = false;
    bool canvas = false;
    for (SceneObject* p = &o; p; p = p->Parent()) {
        if (const CanvasGroup* g = p->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!out.scope && p != &o) out.scope = p;
            if (!groupsDone) {
                if (!g->interactable || !g->blocksRaycasts) return false;
                out.alpha *= g->alpha;
                if (g->ignoreParentGroups) groupsDone = true;
            }
        }
        if (p != &o) {
            if (ScrollRect* s = Find<ScrollRect>(*p); s && !out.scroll) out.scroll = s;
            if (const RectMask* m = Find<RectMask>(*p)) {
                Rect r = p->rect.WorldRect();
                r = {r.x - m->padding, r.y - m->padding, r.width + 2 * m->padding,
                     r.height + 2 * m->padding};
                out.clip = out.clipped ? out.clip.Intersect(r) : r;
                out.clipped = true;
            }
        }
        if (Find<Canvas>(*p)) canvas = true;
    }
    if (!canvas || out.alpha <= 0.f) return false;
    if (!out.scope) out.scope = &o;
    // Off the screen and not in a scroll view that can bring it in: out of reach.
    const Rect screen{0.f, 0.f, static_cast<float>(o.GetEngine().screen.width),
                      static_cast<float>(o.GetEngine().screen.height)};
    if (!out.scroll && !out.bounds.Overlaps(screen)) return false;
    return true;
}

bool FocusNavigator::Reachable(Engine& engine, const Candidate& c) const {
    const EventSystem* events = EventSystem::Current(engine);
    if (!events) return true;
    // Where a tap would reach it: its middle, or the middle of the part that shows; scrolled
    // out of view, the middle of its scroll view.
    Rect shown = c.clipped ? c.bounds.Intersect(c.clip) : c.bounds;
    if (shown.width <= 0.f || shown.height <= 0.f) {
        if (!c.clipped) return false;
        shown = c.clip;
    }
    const std::vector<RaycastHit> hits = events->RaycastAll(shown.Center());
    // Nothing of another view or dialog in front of it.
    return hits.empty() || Within(hits.front().object, c.scope);
}

std::vector<FocusNavigator::Candidate> FocusNavigator::Collect(Engine& engine) const {
    std::vector<Candidate> list;
    std::vector<SceneObject*> stack;
    for (const auto& root : engine.Roots())
        if (root->ActiveSelf()) stack.push_back(root.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() || o->IsDestroyed()) continue;
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>();
            g && g->Enabled() && g->alpha <= 0.f && !g->ignoreParentGroups)
            continue;
        Candidate c;
        if (Find<ISubmitHandler>(*o) && Describe(*o, c)) list.push_back(c);
        for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
    // One look per view and per scroll view decides for all its controls that lie there: a
    // dialog covers a view, not one control of it.
    std::vector<std::pair<const void*, bool>> seen;
    std::erase_if(list, [&](const Candidate& c) {
        const bool scrolledOut = c.clipped && (c.bounds.Intersect(c.clip).width <= 0.f ||
                                               c.bounds.Intersect(c.clip).height <= 0.f);
        if (!scrolledOut) return !Reachable(engine, c);
        const void* key = c.scroll;
        for (const auto& [k, ok] : seen)
            if (k == key) return !ok;
        const bool ok = Reachable(engine, c);
        seen.emplace_back(key, ok);
        return !ok;
    });
    ReadingOrder(list);
    return list;
}

void FocusNavigator::Remember(SceneObject* o) {
    std::erase_if(used, [&](const auto& u) { return !u.first || u.first.Get() == o; });
    used.emplace_back(Handle<SceneObject>(o), ++uses);
    if (used.size() > 64) used.erase(used.begin());
}

std::uint64_t FocusNavigator::LastUse(const SceneObject* o) const {
    for (const auto& [h, n] : used)
        if (h.Get() == o) return n;
    return 0;
}

void FocusNavigator::MoveTo(Engine& engine, const Candidate& c, bool chosen) {
    if (focused.Get() != c.object) Release(engine);
    focused = c.object;
    if (chosen) {
        Remember(c.object);
        settling = 0.f;
    }
    if (c.scroll && c.clipped) {
        const Rect shown = c.bounds.Intersect(c.clip);
        if (shown.width < c.bounds.width - 0.5f || shown.height < c.bounds.height - 0.5f) {
            const float pad = 12.f;
            c.scroll->ScrollIntoView({c.bounds.x - pad, c.bounds.y - pad, c.bounds.width + 2 * pad,
                                      c.bounds.height + 2 * pad});
        }
    }
}

void FocusNavigator::Focus(Engine& engine, SceneObject* control) {
    shown = true;
    if (!control) {
        Release(engine);
        focused.Reset();
        return;
    }
    Candidate c;
    if (Describe(*control, c))
        MoveTo(engine, c, true);
    else
        focused = control;
}

void FocusNavigator::Land(Engine& engine, bool again) {
    const std::vector<Candidate> list = Collect(engine);
    const Candidate* best = nullptr;
    // A control that went from a view that stays (a pager's last page): its neighbour there.
    if (SceneObject* scope = lastScope.Get()) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const Candidate& c : list) {
            if (c.scope != scope) continue;
            const float d = Vec2::Distance(c.bounds.Center(), lastBounds.Center());
            if (d < nearest) {
                nearest = d;
                best = &c;
            }
        }
    }
    std::uint64_t bestUse = 0;
    for (const Candidate& c : list) {
        if (best && bestUse == 0) break;  // the neighbour found above
        if (const std::uint64_t use = LastUse(c.object); use > bestUse) {
            bestUse = use;
            best = &c;
        }
    }
    if (!best && !list.empty()) best = &list.front();
    if (!again) settling = kSettleSeconds;
    if (best)
        MoveTo(engine, *best, false);
    else {
        Release(engine);
        focused.Reset();
    }
}

void FocusNavigator::Release(Engine& engine) {
    SceneObject* o = submitting.Get();
    submitting.Reset();
    submitKey.clear();
    if (!o) return;
    if (ISubmitHandler* s = Find<ISubmitHandler>(*o))
        engine.Guard(dynamic_cast<Component*>(s), "OnSubmit", [s] { s->OnSubmit(false); });
}

void FocusNavigator::Step(Engine& engine, const std::string& key) {
    std::vector<Candidate> list = Collect(engine);
    if (list.empty()) return;
    SceneObject* now = focused.Get();
    auto at = std::find_if(list.begin(), list.end(),
                           [now](const Candidate& c) { return c.object == now; });
    if (key == "tab" || key == "shift+tab") {
        if (at == list.end()) {
            MoveTo(engine, key == "tab" ? list.front() : list.back(), true);
            return;
        }
        const auto n = static_cast<std::ptrdiff_t>(list.size());
        std::ptrdiff_t i = at - list.begin();
        i = (i + (key == "tab" ? 1 : n - 1)) % n;
        MoveTo(engine, list[static_cast<std::size_t>(i)], true);
        return;
    }
    if (at == list.end()) {
        MoveTo(engine, list.front(), true);
        return;
    }
    const Vec2 dir = key == "up"     ? Vec2{0.f, 1.f}
                     : key == "down" ? Vec2{0.f, -1.f}
                     : key == "left" ? Vec2{-1.f, 0.f}
                                     : Vec2{1.f, 0.f};
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Candidate& c : list) {
        if (c.object == now) continue;
        const float d = Distance(at->bounds, c.bounds, dir);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    if (best) MoveTo(engine, *best, true);
}

void FocusNavigator::Process(Engine& engine) {
    const Input& input = engine.input;
    const float dt = engine.time.deltaTime;
    for (const Touch& t : input.Touches())
        if (t.phase == TouchPhase::Began) {
            shown = false;
            Release(engine);
        }
    // The key of this frame: a navigation or submit key that went down, or a held navigation
    // key's repeat.
    std::string key;
    for (const std::string& k : input.KeysDown())
        if (IsNavigation(k) || IsSubmit(k)) {
            key = k;
            break;
        }
    bool repeat = false;
    if (!key.empty()) {
        held = IsNavigation(key) ? key : std::string();
        heldFor = 0.f;
        nextRepeat = kRepeatDelay;
    } else if (!held.empty() && input.GetKey(held)) {
        heldFor += dt;
        if (heldFor >= nextRepeat) {
            nextRepeat += kRepeatEvery;
            key = held;
            repeat = true;
        }
    } else {
        held.clear();
    }
    if (SceneObject* s = submitting.Get(); s && (!input.GetKey(submitKey) || s != focused.Get()))
        Release(engine);
    else if (!s && submitting.IsSet())
        submitting.Reset();
    if (!shown) {
        if (key.empty() || repeat) return;
        // The first key only shows where the focus is.
        shown = true;
        held.clear();
        Candidate c;
        if (!focused || !Describe(*focused.Get(), c) || !Reachable(engine, c)) Land(engine, false);
        return;
    }
    Candidate current;
    if (!focused || !Describe(*focused.Get(), current) || !Reachable(engine, current)) {
        Land(engine, false);
        if (!focused) return;
        Describe(*focused.Get(), current);
    } else if (settling > 0.f) {
        // Landed by itself while a view comes in: its controls may appear one after another
        // (groups fading in), so the choice is made again until it has settled or a key says.
        settling = key.empty() ? std::max(0.f, settling - dt) : 0.f;
        if (key.empty()) {
            Land(engine, true);
            if (!focused) return;
            Describe(*focused.Get(), current);
        }
    }
    if (settling <= 0.f) {
        lastScope = current.scope;
        lastBounds = current.bounds;
    }
    SceneObject* now = focused.Get();
    bool keysTaken = false;
    if (IFocusKeysHandler* own = Find<IFocusKeysHandler>(*now))
        engine.Guard(dynamic_cast<Component*>(own), "OnFocusKeys",
                     [&] { keysTaken = own->OnFocusKeys(input, dt); });
    if (key.empty()) return;
    if (IsSubmit(key)) {
        Release(engine);
        Remember(now);
        submitting = now;
        submitKey = key;
        ISubmitHandler* s = current.submit;
        engine.Guard(dynamic_cast<Component*>(s), "OnSubmit", [s] { s->OnSubmit(true); });
        return;
    }
    const bool arrow = key != "tab" && key != "shift+tab";
    if (arrow && keysTaken) return;
    Step(engine, key);
}

void FocusNavigator::DrawRing(DrawList& list) {
    if (!shown) return;
    SceneObject* o = focused.Get();
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    Candidate c;
    if (!Describe(*o, c)) return;
    float scale = 1.f;
    for (SceneObject* p = o; p; p = p->Parent())
        if (const Canvas* canvas = p->GetComponent<Canvas>()) {
            scale = canvas->ScaleFactor();
            if (canvas->IsRootCanvas()) break;
        }
    if (!ring) ring = MakeRing();
    // The white begins `gap` outside the control; the texels scale with the canvas.
    const float texel = 0.85f * scale;
    const float gap = 6.f * scale;
    const float out = gap + kHalo * texel;
    const Rect r{c.bounds.x - out, c.bounds.y - out, c.bounds.width + 2 * out,
                 c.bounds.height + 2 * out};
    const float b = std::min({kBorder * texel, r.width * 0.5f, r.height * 0.5f});
    const float xs[4] = {r.XMin(), r.XMin() + b, r.XMax() - b, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + b, r.YMax() - b, r.YMax()};
    const float lo = kBorder / kRingTexels, hi = 1.f - lo;
    const float us[4] = {0.f, lo, hi, 1.f};
    const float vs[4] = {1.f, hi, lo, 0.f};  // v from the top, rows from the bottom
    Color colour = Color::White();
    colour.a = std::clamp(c.alpha, 0.f, 1.f);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;  // the middle stays clear
            DrawQuad& q = list.AddQuad();
            q.texture = ring;
            q.corners[0] = {xs[i], ys[j]};
            q.corners[1] = {xs[i], ys[j + 1]};
            q.corners[2] = {xs[i + 1], ys[j + 1]};
            q.corners[3] = {xs[i + 1], ys[j]};
            q.uv[0] = {us[i], vs[j]};
            q.uv[1] = {us[i], vs[j + 1]};
            q.uv[2] = {us[i + 1], vs[j + 1]};
            q.uv[3] = {us[i + 1], vs[j]};
            q.color = colour;
        }
}

}  // namespace engine
