// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/Rng.h"

namespace spotfive::levelkit {
namespace {

// Turns a seed, a theme and an aimed-for difficulty into two pictures with five differences. A
// scene is composed and painted as picture A, single changes are tried on it, five that go
// together are picked, and picture B is painted with all of them applied. The pair must satisfy
// the detector both before and after JPEG encoding, and the fair layout nearest to the aim is
// returned. The choices share one random generator, so adding or reordering a draw alters what
// follows it for the same seed. The backdrop has its own seed, so that repaints start alike.
constexpr double kEdgeMargin = 14;   // no difference box nearer the picture's edge than this
constexpr double kMaxRadius = 100;   // larger differences would be unfair giveaways
constexpr int kMinDiffPixels = 280;  // a difference covers at least this many pixels
constexpr int kMinExtent = 16;       // and is at least this wide and tall
constexpr int kAttempts = 400;
constexpr int kLayoutsToWeigh = 8;     // fair layouts tried before the nearest to the aim is kept
constexpr double kAimTolerance = 3.5;  // a layout this near its aim is kept at once

// Whole-object changes, then changes of one part of an object.
enum class ChangeType {
    // The order matters: types are drawn as numbers from 0 up, and part changes as RemovePart plus
    // 0 to 3, so the four part types must stay consecutive with RemovePart first.
    Remove,
    Add,
    Recolour,
    Mirror,
    Resize,
    Swap,
    RemovePart,
    RecolourPart,
    ShadePart,
    MovePart,
};
// Must equal the number of types above, because it bounds the draw in Candidates and sizes the
// counters per type in Choose.
constexpr int kChangeTypes = 10;

using Placed = PlacedItem;

// One planned edit, filled in by PlanChange or PlanAdd and carried out by ApplyChanges. For a
// removal, `after` still holds the unchanged object; only the type says that it goes.
struct Change {
    ChangeType type;
    int index;  // into the scene of picture A; -1 for an added object
    Placed after;
    Box area;  // union of the object's boxes before and after
};

// Both extents are tested before multiplying: boxes apart in both directions have two negative
// extents, whose product would look like a real overlap.
double Overlap(const Box& p, const Box& q) {
    const double w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
    const double h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

double Area(const Box& b) {
    return b.Width() * b.Height();
}

Box Union(const Box& p, const Box& q) {
    return {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
}

bool Inside(const Box& b, double margin) {
    return b.x0 >= margin && b.y0 >= margin && b.x1 <= kPictureWidth - margin &&
           b.y1 <= kPictureHeight - margin;
}

Item MakeItem(Rng& rng, const Zone& zone, int layer) {
    Item item;
    const ZoneKind& rule = rng.Pick(zone.kinds);
    item.kind = rule.kind;
    item.height = rng.Uniform(rule.minHeight, rule.maxHeight);
    item.x = rng.Uniform(zone.x0, zone.x1);
    // A zone without height puts its objects on one line and uses no draw for y.
    item.y = zone.y1 > zone.y0 ? rng.Uniform(zone.y0, zone.y1) : zone.y0;
    item.colour = rng.Below(static_cast<int>(ObjectLibrary::Info(item.kind).palette.size()));
    // The draw is skipped for symmetric kinds, so the number of draws an object takes depends on
    // its kind.
    item.mirrored = ObjectLibrary::Info(item.kind).asymmetric && rng.Chance(0.5);
    item.variant = rng.Below(ObjectLibrary::Info(item.kind).variants);
    item.snowy = zone.snowy;
    item.layer = layer;
    return item;
}

// Kinds a scene holds at most one of.
bool Single(ObjectKind kind) {
    return ObjectLibrary::Info(kind).single;
}

bool Present(const std::vector<Placed>& scene, ObjectKind kind) {
    for (const Placed& p : scene) {
        if (p.item.kind == kind) return true;
    }
    return false;
}

// Whether `box` sits well among the others: it may overlap each only a little.
bool Fits(const Box& box, const std::vector<Placed>& scene, double allowed) {
    if (!Inside(box, 2)) return false;
    for (const Placed& p : scene) {
        const Box other = ObjectLibrary::Bounds(p.item);
        // The allowance is a share of the smaller box, so that a large object cannot swallow a
        // small one. At 0.22, a box of 1000 square pixels may share at most 220 of them with a
        // larger neighbour.
        if (Overlap(box, other) > allowed * std::min(Area(box), Area(other))) return false;
    }
    return true;
}

// A scene of the theme; `density` from 0 (the zones' fewest objects) to 1 (their most).
std::vector<Placed> Compose(Rng& rng, const Theme& theme, double density) {
    std::vector<Placed> scene;
    for (size_t z = 0; z < theme.zones.size(); ++z) {
        const Zone& zone = theme.zones[z];
        const double wanted = zone.minCount + (zone.maxCount - zone.minCount) * density;
        // The count varies by one around the wanted number but stays in the zone's range: for 2 to
        // 6 objects at density 0.5, 4 are wanted and the count is 3, 4 or 5.
        const int count = std::clamp(static_cast<int>(std::lround(wanted)) + rng.Range(-1, 1),
                                     zone.minCount, zone.maxCount);
        int placed = 0;
        const size_t first = scene.size();
        // A rejected object still costs an attempt, so a crowded zone ends up with fewer objects
        // than `count` instead of looping without end.
        for (int attempt = 0; attempt < 120 && placed < count; ++attempt) {
            Item item = MakeItem(rng, zone, zone.layer);
            if (Single(item.kind) && Present(scene, item.kind)) continue;
            // Now and then an object joins one of its kind already in the zone: flowers in a
            // patch, fish in a school, gifts in a pile.
            if (scene.size() > first && rng.Chance(0.35)) {
                // This refers to an element of `scene`, so it must not be used after the push_back
                // below, which may move the elements.
                const Item& near =
                    scene[first + rng.Below(static_cast<int>(scene.size() - first))].item;
                const ZoneKind* rule = zone.Rule(near.kind);
                if (rule && !Single(near.kind)) {
                    item.kind = near.kind;
                    item.height = rng.Uniform(rule->minHeight, rule->maxHeight);
                    const auto& info = ObjectLibrary::Info(item.kind);
                    // The mean of the two widths is the distance between centres at which the
                    // boxes just touch. Heights 40 and 60 with an aspect of 0.8 give 40, and the
                    // factor below then sets the centres 34 to 50 pixels apart.
                    const double width = (near.height + item.height) / 2 * info.aspect;
                    // One draw a statement: the operands' order is each compiler's own.
                    const int side = rng.Chance(0.5) ? 1 : -1;
                    item.x = near.x + side * width * rng.Uniform(0.85, 1.25);
                    // Only y is held to the zone. The new x may lie beyond the zone's sides, and
                    // Fits turns the object down if its box leaves the picture.
                    item.y = std::clamp(near.y + rng.Uniform(-12, 12), zone.y0, zone.y1);
                    item.colour = rng.Below(static_cast<int>(info.palette.size()));
                    item.variant = rng.Below(info.variants);
                    item.mirrored = info.asymmetric && rng.Chance(0.5);
                }
            }
            // Fuller scenes accept more crowding: the allowed share rises from 0.22 at density 0
            // to 0.32 at density 1.
            if (!Fits(ObjectLibrary::Bounds(item), scene, 0.22 + 0.1 * density)) continue;
            scene.push_back({item, static_cast<int>(z)});
            ++placed;
        }
    }
    return scene;
}

std::vector<Item> Items(const std::vector<Placed>& scene) {
    std::vector<Item> items;
    for (const Placed& p : scene) items.push_back(p.item);
    return items;
}

// Picks a change for object `index`, or returns false when the type does not suit it.
bool PlanChange(Rng& rng, const Theme& theme, const std::vector<Placed>& scene, int index,
                ChangeType type, Change& change) {
    const Placed& before = scene[index];
    const ObjectLibrary::KindInfo& info = ObjectLibrary::Info(before.item.kind);
    // Starts as a full copy, so whatever a case below does not touch stays the same in both
    // pictures.
    Placed after = before;
    switch (type) {
        case ChangeType::Remove:
            break;
        case ChangeType::Recolour: {
            const int n = static_cast<int>(info.palette.size());
            if (n < 2) return false;
            // An offset of 1 to n - 1 cannot lead back to the old colour: with 4 colours, colour 3
            // and offset 2 give colour 1.
            after.item.colour = (before.item.colour + rng.Range(1, n - 1)) % n;
            break;
        }
        case ChangeType::Mirror:
            if (!info.asymmetric) return false;
            after.item.mirrored = !before.item.mirrored;
            break;
        case ChangeType::Resize: {
            // Larger or smaller by a third, within the size rule of its zone.
            const ZoneKind* rule = theme.zones[before.zone].Rule(before.item.kind);
            const double h = before.item.height;
            const double grown = h * 1.36, shrunk = h * 0.7;
            const bool canGrow = rule && grown <= rule->maxHeight;
            const bool canShrink = rule && shrunk >= rule->minHeight;
            if (!canGrow && !canShrink) return false;
            // A coin is tossed only when both sizes are allowed. Under a rule of 40 to 80, a
            // height of 50 can only grow, to 68, since 35 is too small; a height of 60 can only
            // shrink, to 42, since 81.6 is too large.
            after.item.height = canGrow && (!canShrink || rng.Chance(0.5)) ? grown : shrunk;
            break;
        }
        case ChangeType::Swap: {
            const Zone& zone = theme.zones[before.zone];
            std::vector<ZoneKind> others;
            for (const ZoneKind& k : zone.kinds) {
                // A kind limited to one per scene is left out if it is already present, or picture
                // B would show two of it.
                if (k.kind != before.item.kind && !(Single(k.kind) && Present(scene, k.kind)))
                    others.push_back(k);
            }
            if (others.empty()) return false;
            const ZoneKind& rule = rng.Pick(others);
            after.item.kind = rule.kind;
            // The new object takes over the old one's anchor and layer, and its height too as far
            // as the new kind's own rule allows.
            after.item.height = std::clamp(before.item.height, rule.minHeight, rule.maxHeight);
            const auto& otherInfo = ObjectLibrary::Info(after.item.kind);
            after.item.colour = rng.Below(static_cast<int>(otherInfo.palette.size()));
            after.item.mirrored = otherInfo.asymmetric && rng.Chance(0.5);
            after.item.variant = rng.Below(otherInfo.variants);
            break;
        }
        case ChangeType::Add:
            // An added object has no object in the scene to start from, so PlanAdd plans it
            // instead.
            return false;
        case ChangeType::RemovePart:
        case ChangeType::RecolourPart:
        case ChangeType::ShadePart:
        case ChangeType::MovePart: {
            const unsigned edit = type == ChangeType::RemovePart     ? kPartRemove
                                  : type == ChangeType::RecolourPart ? kPartRecolour
                                  : type == ChangeType::ShadePart    ? kPartShade
                                                                     : kPartMove;
            std::vector<int> parts;
            for (size_t p = 0; p < info.parts.size(); ++p) {
                // Each part carries a bit mask of the edits that suit it, and it qualifies when
                // the wanted bit is set. A kind with no such part makes the plan fail.
                if (info.parts[p].edits & edit) parts.push_back(static_cast<int>(p));
            }
            if (parts.empty()) return false;
            after.item.part = rng.Pick(parts);
            after.item.edit = edit;
            // Colour, shade and move are filled in for all four part edits, and `edit` says which
            // one is meant. The four types therefore make the same draws here.
            after.item.partColour = rng.Below(ObjectLibrary::AccentCount());
            after.item.partShade = rng.Chance(0.5) ? 0.5 : -0.4;
            static const double kMoves[4][2] = {{0.12, 0}, {-0.12, 0}, {0, -0.1}, {0, 0.08}};
            const auto& move = kMoves[rng.Below(4)];
            after.item.moveX = move[0];
            after.item.moveY = move[1];
            break;
        }
    }
    change.type = type;
    change.index = index;
    change.after = after;
    // A resized or swapped object has a different box afterwards, so the area must cover both.
    // Evaluate redraws only this area and a small border, and a change outside it would go
    // unnoticed there.
    change.area = type == ChangeType::Remove ? ObjectLibrary::Bounds(before.item)
                                             : Union(ObjectLibrary::Bounds(before.item),
                                                     ObjectLibrary::Bounds(after.item));
    if (type == ChangeType::MovePart) {
        // A moved part can leave the object's box, so the area grows by the distance moved. At
        // height 100, a sideways move of 0.12 adds 12 pixels on the left and on the right.
        const double dx = std::abs(after.item.moveX) * after.item.height;
        const double dy = std::abs(after.item.moveY) * after.item.height;
        change.area = {change.area.x0 - dx, change.area.y0 - dy, change.area.x1 + dx,
                       change.area.y1 + dy};
    }
    // Tested last because it needs the final area. When it fails, `change` has already been
    // written, so the caller must look at the result before using it.
    return Inside(change.area, kEdgeMargin);
}

// Looks for a free spot in one randomly chosen zone and gives up after 30 tries. Unlike Compose it
// allows no overlap of boxes at all, so the new object neither covers another nor is covered.
bool PlanAdd(Rng& rng, const Theme& theme, const std::vector<Placed>& scene, Change& change) {
    const int z = rng.Below(static_cast<int>(theme.zones.size()));
    const Zone& zone = theme.zones[z];
    for (int attempt = 0; attempt < 30; ++attempt) {
        const Item item = MakeItem(rng, zone, zone.layer);
        if (Single(item.kind) && Present(scene, item.kind)) continue;
        const Box box = ObjectLibrary::Bounds(item);
        if (!Inside(box, kEdgeMargin) || !Fits(box, scene, 0.0)) continue;
        change.type = ChangeType::Add;
        change.index = -1;
        change.after = {item, z};
        change.area = box;
        return true;
    }
    return false;
}

std::string Describe(const Change& c, const std::vector<Placed>& scene) {
    // An added object has index -1 and no counterpart in the scene, so the index must be tested
    // before it is used.
    const std::string before =
        c.index >= 0 ? ObjectLibrary::Info(scene[c.index].item.kind).name : "";
    const std::string after = ObjectLibrary::Info(c.after.item.kind).name;
    switch (c.type) {
        case ChangeType::Remove:
            return "removed " + before;
        case ChangeType::Add:
            return "added " + after;
        case ChangeType::Recolour:
            return "recoloured " + before;
        case ChangeType::Mirror:
            return "mirrored " + before;
        case ChangeType::Resize:
            return "resized " + before;
        case ChangeType::Swap:
            return "swapped " + before + " for " + after;
        case ChangeType::RemovePart:
        case ChangeType::RecolourPart:
        case ChangeType::ShadePart:
        case ChangeType::MovePart: {
            const auto& item = c.after.item;
            // Part changes keep the kind, so the part number picked from the old object's list is
            // valid for the changed item too.
            const std::string part = ObjectLibrary::Info(item.kind).parts[item.part].name;
            const char* verb = c.type == ChangeType::RemovePart     ? "removed"
                               : c.type == ChangeType::RecolourPart ? "recoloured"
                               : c.type == ChangeType::ShadePart    ? "shaded"
                                                                    : "moved";
            return std::string(verb) + " the " + part + " of the " + before;
        }
    }
    return "";
}

// Builds the scene of picture B. Unchanged objects keep their order and added ones go to the end,
// which decides who is painted on top when layer and y are equal, because Paint sorts stably. If
// two changes named the same object, the later one would win; Candidates avoids this by using each
// object for at most one accepted change.
std::vector<Placed> ApplyChanges(const std::vector<Placed>& scene,
                                 const std::vector<Change>& changes) {
    std::vector<Placed> result;
    for (size_t i = 0; i < scene.size(); ++i) {
        const Change* change = nullptr;
        for (const Change& c : changes) {
            if (c.index == static_cast<int>(i)) change = &c;
        }
        if (!change) {
            result.push_back(scene[i]);
        } else if (change->type != ChangeType::Remove) {
            result.push_back(change->after);
        }
    }
    for (const Change& c : changes) {
        if (c.type == ChangeType::Add) result.push_back(c.after);
    }
    return result;
}

// A change tried alone on the scene: where it changes picture A and how hard it is to see.
struct Candidate {
    Change change;
    // Measured from the pixels that really differ, while the change's area is an estimate from the
    // boxes.
    DiffDetector::Region region;
    double score = 0;
};

std::vector<Item> Items(const std::vector<Placed>& scene);

// Paints the backdrop and the items, layer by layer and top to bottom; with `within`, only the
// items that reach into that box (the rest cannot touch its pixels).
void Paint(cairo_t* cr, const Theme& theme, uint64_t backdropSeed, const std::vector<Item>& items,
           const Box* within) {
    // A new generator from the same seed on each call, so that pictures A and B and the partial
    // redraws begin the backdrop from the same random state. Sharing a running generator would
    // give each its own backdrop.
    Rng backdrop(backdropSeed);
    theme.paintBackdrop(cr, backdrop);
    std::vector<Item> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& p, const Item& q) {
        if (p.layer != q.layer) return p.layer < q.layer;
        return p.y < q.y;
    });
    for (const Item& item : sorted) {
        const Box b = ObjectLibrary::Bounds(item);
        // The 8 pixels of slack keep items just outside the box, in case their drawing reaches a
        // little past their bounds.
        if (within && (b.x1 + 8 < within->x0 || b.x0 - 8 > within->x1 || b.y1 + 8 < within->y0 ||
                       b.y0 - 8 > within->y1))
            continue;
        ObjectLibrary::Draw(cr, item);
    }
}

// Picture B within a box only (the rest a copy of A): the scene drawn on a canvas of the box.
Image RedrawBox(const Theme& theme, uint64_t backdropSeed, const std::vector<Item>& items,
                const Image& a, int x0, int y0, int x1, int y1) {
    // The corners are inclusive, hence the extra 1: columns 10 to 19 need a canvas 10 pixels wide.
    Canvas canvas(x1 - x0 + 1, y1 - y0 + 1);
    cairo_t* cr = canvas.Context();
    // Moves picture pixel (x0, y0) to the canvas origin, so that Paint can work in picture
    // coordinates as it does for a full render.
    cairo_translate(cr, -x0, -y0);
    const Box box{double(x0), double(y0), double(x1), double(y1)};
    Paint(cr, theme, backdropSeed, items, &box);
    const Image local = canvas.ToImage();
    Image b = a;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = local.Pixel(x - x0, y - y0);
            // Copies the three colour bytes only; alpha stays as it is in A, where Render has made
            // it opaque.
            std::copy(p, p + 3, b.Pixel(x, y));
        }
    }
    return b;
}

// Tries one change alone, and fills `out` only if it makes a usable difference. Some limits are
// tighter than in Acceptable, such as a radius of 96 against 100 and an edge distance of 10
// against 8, which leaves room for small shifts once all five changes are painted together.
bool Evaluate(const Theme& theme, uint64_t backdropSeed, const std::vector<Placed>& scene,
              const Image& a, const Change& change, Candidate& out) {
    const int x0 = std::max(0, static_cast<int>(change.area.x0) - 8);
    const int y0 = std::max(0, static_cast<int>(change.area.y0) - 8);
    const int x1 = std::min(kPictureWidth - 1, static_cast<int>(change.area.x1) + 8);
    const int y1 = std::min(kPictureHeight - 1, static_cast<int>(change.area.y1) + 8);
    const Image b =
        RedrawBox(theme, backdropSeed, Items(ApplyChanges(scene, {change})), a, x0, y0, x1, y1);
    // Starts as an inside-out box, so the first differing pixel sets all four sides. If no pixel
    // differs, the count of 0 fails the size test before the corners are used.
    DiffDetector::Region r{kPictureWidth, kPictureHeight, -1, -1, 0};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!DiffDetector::Differs(a, b, x, y, 40)) continue;
            r.x0 = std::min(r.x0, x);
            r.y0 = std::min(r.y0, y);
            r.x1 = std::max(r.x1, x);
            r.y1 = std::max(r.y1, y);
            ++r.pixels;
        }
    }
    if (r.pixels < kMinDiffPixels || std::min(r.x1 - r.x0, r.y1 - r.y0) < kMinExtent) return false;
    // The reach takes a second pass, because the region's corners must be final before pixels are
    // measured against it.
    r.reach = 0;
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            if (DiffDetector::Differs(a, b, x, y, 40)) r.reach = std::max(r.reach, r.Reach(x, y));
        }
    }
    if (r.Radius() > kMaxRadius - 4) return false;
    if (r.x0 < 10 || r.y0 < 10 || r.x1 > kPictureWidth - 11 || r.y1 > kPictureHeight - 11)
        return false;
    out.change = change;
    out.region = r;
    out.score = Difficulty::Measure(a, b, r.ToDifference()).score;
    return true;
}

// Changes of every type tried alone, each with its own object.
std::vector<Candidate> Candidates(Rng& rng, const Theme& theme, uint64_t backdropSeed,
                                  const std::vector<Placed>& scene, const Image& a, double target) {
    std::vector<Candidate> pool;
    std::vector<bool> used(scene.size(), false);
    // Stops at 32 candidates or after 130 attempts. A short pool is no error here; Choose fails if
    // it cannot find five in it.
    for (int attempt = 0; attempt < 130 && pool.size() < 32; ++attempt) {
        // Harder aims try changes of parts more often.
        const auto type =
            target >= 48 && rng.Chance(0.5)
                ? static_cast<ChangeType>(static_cast<int>(ChangeType::RemovePart) + rng.Below(4))
                : static_cast<ChangeType>(rng.Below(kChangeTypes));
        Change change{};
        bool ok = false;
        if (type == ChangeType::Add) {
            ok = PlanAdd(rng, theme, scene, change);
        } else {
            // The draw needs a scene with objects in it; Generate sees to that by skipping scenes
            // of fewer than six.
            const int index = rng.Below(static_cast<int>(scene.size()));
            ok = !used[index] && PlanChange(rng, theme, scene, index, type, change);
        }
        if (!ok) continue;
        Candidate candidate;
        if (!Evaluate(theme, backdropSeed, scene, a, change, candidate)) continue;
        // Marked only once a change has passed, so an object whose change failed may be tried
        // again with another type. Added objects have no index to mark.
        if (change.index >= 0) used[change.index] = true;
        pool.push_back(candidate);
    }
    return pool;
}

bool IsPartChange(ChangeType type) {
    return type == ChangeType::RemovePart || type == ChangeType::RecolourPart ||
           type == ChangeType::ShadePart || type == ChangeType::MovePart;
}

// Requires 24 pixels between the two circles: radii of 30 and 40 need centres at least 94 apart.
// Acceptable later asks for 16 only, so regions may grow or drift slightly in the full pictures.
bool Apart(const DiffDetector::Region& p, const DiffDetector::Region& q) {
    return std::hypot(p.CentreX() - q.CentreX(), p.CentreY() - q.CentreY()) >=
           p.Radius() + q.Radius() + 24;
}

// Five candidates far enough apart, at most two of a type, whose mean score comes nearest to
// `target`; false when no five fit together.
bool Choose(Rng& rng, const std::vector<Candidate>& pool, double target,
            std::vector<Candidate>& chosen) {
    double best = 1e9;
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (int trial = 0; trial < 160; ++trial) {
        // A Fisher-Yates shuffle, applied to the order the last trial left behind.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[rng.Below(static_cast<int>(i))]);
        if (trial % 2 == 0) {
            // Every other trial starts from the candidates nearest the target.
            std::stable_sort(order.begin(), order.end(), [&](size_t p, size_t q) {
                return std::abs(pool[p].score - target) < std::abs(pool[q].score - target);
            });
        }
        std::vector<Candidate> pick;
        int types[kChangeTypes] = {};
        double sum = 0;
        // Harder aims take changes of parts first: one from 48 on, two from 56 on.
        const int parts = target >= 56 ? 2 : target >= 48 ? 1 : 0;
        // Becomes the whole order again, with up to `parts` part changes moved to the front. They
        // are tried first but not guaranteed: the second is still left out if it lies too near the
        // first.
        std::vector<size_t> first;
        for (size_t i : order) {
            if (first.size() < static_cast<size_t>(parts) && IsPartChange(pool[i].change.type))
                first.push_back(i);
        }
        const std::vector<size_t> leading = first;
        for (size_t i : order) {
            if (std::find(leading.begin(), leading.end(), i) == leading.end()) first.push_back(i);
        }
        for (size_t i : first) {
            const Candidate& c = pool[i];
            if (types[static_cast<int>(c.change.type)] >= 2) continue;
            bool apart = true;
            for (const Candidate& p : pick) apart = apart && Apart(p.region, c.region);
            if (!apart) continue;
            // Later picks steer the mean towards the target.
            const double mean = (sum + c.score) / (pick.size() + 1);
            // From the third pick on, a candidate may push the mean at most 6 points further from
            // the target. With target 50 and two picks averaging 48, a score of 30 gives a mean of
            // 42, which is 8 off against 2 and just passes; a score of 27 gives 41 and is skipped.
            if (pick.size() >= 2 &&
                std::abs(mean - target) > std::abs(sum / pick.size() - target) + 6)
                continue;
            pick.push_back(c);
            sum += c.score;
            ++types[static_cast<int>(c.change.type)];
            if (pick.size() == 5) break;
        }
        if (pick.size() < 5) continue;
        const double miss = std::abs(sum / 5 - target);
        if (miss < best) {
            best = miss;
            chosen = pick;
        }
        // A mean less than one point off the target is near enough to end the trials early.
        if (best < 1) break;
    }
    // The starting value is replaced only when a full set of five has been stored, so it also
    // serves as the sign of success. On false, `chosen` is left untouched.
    return best < 1e9;
}

// Matches the detected regions to the planned changes and checks that they make a fair level.
bool Acceptable(const std::vector<DiffDetector::Region>& regions,
                const std::vector<Change>& changes) {
    // Changes that run together give fewer regions, and a change that falls apart gives more.
    if (regions.size() != 5) return false;
    // One counter for each change, so `changes` must hold no more than five; Choose delivers
    // exactly five.
    std::vector<int> matched(5, 0);
    for (const auto& r : regions) {
        int hits = 0;
        for (size_t c = 0; c < changes.size(); ++c) {
            const Box& a = changes[c].area;
            if (r.CentreX() >= a.x0 - 8 && r.CentreX() <= a.x1 + 8 && r.CentreY() >= a.y0 - 8 &&
                r.CentreY() <= a.y1 + 8) {
                ++matched[c];
                ++hits;
            }
        }
        // A centre that lies in two areas is turned down as well, because the region could then
        // not be assigned to one change.
        if (hits != 1 || r.pixels < kMinDiffPixels) return false;
        if (std::min(r.x1 - r.x0, r.y1 - r.y0) < kMinExtent) return false;
        if (r.Radius() > kMaxRadius) return false;
        if (r.x0 < 8 || r.y0 < 8 || r.x1 > kPictureWidth - 9 || r.y1 > kPictureHeight - 9)
            return false;
    }
    // Each region has hit exactly one change, so one hit for each change makes the pairing one to
    // one and shows that no change went undetected.
    for (int m : matched) {
        if (m != 1) return false;
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const double d = std::hypot(regions[i].CentreX() - regions[j].CentreX(),
                                        regions[i].CentreY() - regions[j].CentreY());
            if (d < regions[i].Radius() + regions[j].Radius() + 16) return false;
        }
    }
    // Spread over the picture: the centres span at least half its width and a third of its height.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& r : regions) {
        x0 = std::min(x0, r.CentreX());
        x1 = std::max(x1, r.CentreX());
        y0 = std::min(y0, r.CentreY());
        y1 = std::max(y1, r.CentreY());
    }
    return x1 - x0 >= kPictureWidth / 2.0 && y1 - y0 >= kPictureHeight / 3.0;
}

// Checks that each region of `p` has one of `q` within 3 pixels. The raw regions passed in as `p`
// have been through Acceptable and lie more than 6 pixels apart, so two of them cannot share a
// partner, and equal sizes make the match one to one.
bool SameRegions(const std::vector<DiffDetector::Region>& p,
                 const std::vector<DiffDetector::Region>& q) {
    if (p.size() != q.size()) return false;
    for (const auto& r : p) {
        bool found = false;
        for (const auto& s : q) {
            found =
                found || std::hypot(r.CentreX() - s.CentreX(), r.CentreY() - s.CentreY()) <= 3.0;
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

// Paints a whole picture, with no box to limit the items. Pictures A and B must get the same
// backdrop seed, or the backdrops themselves could show up as differences.
Image LevelGenerator::Render(const Theme& theme, uint64_t backdropSeed,
                             const std::vector<Item>& items) {
    Canvas canvas(kPictureWidth, kPictureHeight);
    Paint(canvas.Context(), theme, backdropSeed, items, nullptr);
    Image image = canvas.ToImage();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) image.Pixel(x, y)[3] = 255;
    }
    return image;
}

GeneratedLevel LevelGenerator::Generate(uint64_t seed, const Theme& theme, double target) {
    Rng rng(seed);
    // Early levels keep sparse scenes; the harder the aim, the fuller the scene.
    const double density = std::clamp((target - 15) / 50, 0.0, 1.0);
    GeneratedLevel best;
    double bestMiss = 1e9;
    int kept = 0;
    // Unfair layouts use up attempts without raising `kept`, so as many as 400 may be tried to
    // find 8 fair ones.
    for (int attempt = 1; attempt <= kAttempts && kept < kLayoutsToWeigh; ++attempt) {
        const uint64_t backdropSeed = rng.Next();
        const std::vector<Placed> scene = Compose(rng, theme, density);
        if (scene.size() < 6) continue;
        const Image a = Render(theme, backdropSeed, Items(scene));
        const std::vector<Candidate> pool = Candidates(rng, theme, backdropSeed, scene, a, target);
        std::vector<Candidate> chosen;
        if (!Choose(rng, pool, target, chosen)) continue;
        std::vector<Change> changes;
        for (const Candidate& c : chosen) changes.push_back(c.change);
        GeneratedLevel level;
        level.theme = theme.name;
        // The changes are applied to the scene they were planned on, because their indices refer
        // to its order.
        level.scene = {theme.name, scene, ApplyChanges(scene, changes)};
        // Both pictures keep the theme's rules (two changes could each bring in a sun).
        if (!SceneProblems(level.scene).empty()) continue;
        level.a = a;
        level.b = Render(theme, backdropSeed, Items(level.scene.b));
        // Until now each change was tried alone. With all five painted together, objects can hide
        // one another or regions can merge, so the full pair is examined afresh.
        const auto raw = DiffDetector::Detect(level.a, level.b);
        if (!Acceptable(raw, changes)) continue;
        level.jpegA = ImageCodec::EncodeJpeg(level.a, kJpegQuality);
        level.jpegB = ImageCodec::EncodeJpeg(level.b, kJpegQuality);
        // The limit applies to the two pictures together. If it is passed, both are encoded again
        // from the drawings, so that they share one quality.
        if (level.jpegA.size() + level.jpegB.size() > kLevelBytes) {
            // A busy scene is stored a little coarser, so no level outgrows the budget.
            level.jpegA = ImageCodec::EncodeJpeg(level.a, kBusyJpegQuality);
            level.jpegB = ImageCodec::EncodeJpeg(level.b, kBusyJpegQuality);
        }
        // JPEG is lossy and can shift, split or drown a difference, so the encoded pair must show
        // the same regions as the drawings. Positions and scores are then taken from the decoded
        // pictures, to match what the stored bytes show.
        const Image decodedA = ImageCodec::Decode(level.jpegA);
        const Image decodedB = ImageCodec::Decode(level.jpegB);
        const auto encoded = DiffDetector::Detect(decodedA, decodedB);
        if (!SameRegions(raw, encoded)) continue;
        for (const auto& r : encoded) {
            level.differences.push_back(r.ToDifference());
            level.scores.push_back(Difficulty::Measure(decodedA, decodedB, r.ToDifference()));
        }
        level.score = Difficulty::Level(level.scores);
        for (const Change& c : changes) level.changes.push_back(Describe(c, scene));
        level.attempts = attempt;
        ++kept;
        const double miss = std::abs(level.score - target);
        if (miss < bestMiss) {
            bestMiss = miss;
            // `level` is moved from here, so nothing after this may read it.
            best = std::move(level);
        }
        if (bestMiss <= kAimTolerance) break;
    }
    // Thrown only when no attempt gave a fair layout. If at least one did, the nearest is returned
    // even when it misses the aim by a wide margin.
    if (kept == 0) {
        throw std::runtime_error("theme \"" + theme.name + "\", seed " + std::to_string(seed) +
                                 ": no layout with five fair differences");
    }
    return best;
}

}  // namespace spotfive::levelkit
