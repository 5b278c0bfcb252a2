/*
 * Makes a level by trial: it composes a random scene, plans five changes, draws both versions and
 * keeps them only if the detector finds just those five places. Generate runs each attempt through
 * Compose, PlanChanges, ApplyChanges and Render, then checks the drawn pictures with Acceptable
 * and their JPEG copies with SameRegions; a failed step starts a new attempt. One Rng runs through
 * all attempts, so adding, dropping or reordering a draw changes what a seed produces. A change
 * names its object by index into the scene of picture A, so that scene must not be reordered while
 * its changes are in use.
 */
#include "tools/levelkit/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/Rng.h"

namespace spotfive::levelkit {
namespace {

constexpr double kEdgeMargin = 14;   // no difference box nearer the picture's edge than this
constexpr double kMaxRadius = 100;   // larger differences would be unfair giveaways
constexpr int kMinDiffPixels = 500;  // a difference covers at least this many pixels
// Layouts tried for one seed before Generate gives up and throws.
constexpr int kAttempts = 400;

enum class ChangeType { Remove, Add, Recolour, Mirror, Resize, Swap };

struct Placed {
    Item item;
    // Index into the theme's zones; a swap uses it to choose another kind from the same zone.
    int zone;
};

struct Change {
    ChangeType type;
    int index;  // into the scene of picture A; -1 for an added object
    Placed after;
    Box area;  // union of the object's boxes before and after
};

// Boxes that are apart or only touch give 0. Without the test of both signs, two negative extents
// would multiply to a positive area.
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
    item.kind = rng.Pick(zone.kinds);
    item.height = rng.Uniform(zone.minHeight, zone.maxHeight);
    item.x = rng.Uniform(zone.x0, zone.x1);
    // A zone with y1 not above y0 in value is a fixed line: its objects all stand at y0 and no
    // random number is drawn.
    item.y = zone.y1 > zone.y0 ? rng.Uniform(zone.y0, zone.y1) : zone.y0;
    item.colour = rng.Below(static_cast<int>(ObjectLibrary::Info(item.kind).palette.size()));
    // A kind that is not asymmetric is never marked as mirrored, and the short circuit means it
    // draws no random number here.
    item.mirrored = ObjectLibrary::Info(item.kind).asymmetric && rng.Chance(0.5);
    item.snowy = zone.snowy;
    item.layer = layer;
    return item;
}

// Kinds a scene holds at most one of.
bool Single(ObjectKind kind) {
    return kind == ObjectKind::Sun;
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
        // The overlap is measured against the smaller box, so a small object cannot vanish behind
        // a large one. With 0.22, a 20 by 20 box may share at most 88 of its 400 square pixels.
        // With 0, boxes may touch but not overlap.
        if (Overlap(box, other) > allowed * std::min(Area(box), Area(other))) return false;
    }
    return true;
}

// Fills the zones in order. Each zone gets 120 tries, so a crowded one may end with fewer objects
// than its count; Generate turns down scenes that come out with fewer than six.
std::vector<Placed> Compose(Rng& rng, const Theme& theme) {
    std::vector<Placed> scene;
    for (size_t z = 0; z < theme.zones.size(); ++z) {
        const Zone& zone = theme.zones[z];
        const int count = rng.Range(zone.minCount, zone.maxCount);
        int placed = 0;
        for (int attempt = 0; attempt < 120 && placed < count; ++attempt) {
            const Item item = MakeItem(rng, zone, zone.layer);
            if (Single(item.kind) && Present(scene, item.kind)) continue;
            if (!Fits(ObjectLibrary::Bounds(item), scene, 0.22)) continue;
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

// Keeps the changes apart by the distance of their centres: half the longer side of each area,
// plus 40. Two areas 60 pixels long need 30 + 30 + 40 = 100.
bool Spread(const Box& area, const std::vector<Change>& chosen) {
    for (const Change& c : chosen) {
        const double dx = area.CentreX() - c.area.CentreX();
        const double dy = area.CentreY() - c.area.CentreY();
        const double need =
            (std::max(area.Width(), area.Height()) + std::max(c.area.Width(), c.area.Height())) /
                2 +
            40;
        if (std::hypot(dx, dy) < need) return false;
    }
    return true;
}

// Picks a change for object `index`, or returns false when the type does not suit it.
bool PlanChange(Rng& rng, const Theme& theme, const std::vector<Placed>& scene, int index,
                ChangeType type, Change& change) {
    const Placed& before = scene[index];
    const ObjectLibrary::KindInfo& info = ObjectLibrary::Info(before.item.kind);
    Placed after = before;
    switch (type) {
        case ChangeType::Remove:
            break;
        case ChangeType::Recolour: {
            const int n = static_cast<int>(info.palette.size());
            // A step from 1 to n - 1 cannot come back to the old colour: with n = 4, colour 3 and
            // a step of 2 give (3 + 2) % 4 = 1.
            after.item.colour = (before.item.colour + rng.Range(1, n - 1)) % n;
            break;
        }
        case ChangeType::Mirror:
            if (!info.asymmetric) return false;
            after.item.mirrored = !before.item.mirrored;
            break;
        case ChangeType::Resize:
            after.item.height = before.item.height * (rng.Chance(0.5) ? 0.62 : 1.4);
            // An object that would grow past the margin is shrunk instead: one 100 high becomes
            // 62, not 140. The test at the end of the method still applies to the shrunken one.
            if (!Inside(ObjectLibrary::Bounds(after.item), kEdgeMargin))
                after.item.height = before.item.height * 0.62;
            break;
        case ChangeType::Swap: {
            const Zone& zone = theme.zones[before.zone];
            std::vector<ObjectKind> others;
            for (ObjectKind k : zone.kinds) {
                // A swap must not bring in a second object of a kind that may appear only once.
                if (k != before.item.kind && !(Single(k) && Present(scene, k))) others.push_back(k);
            }
            if (others.empty()) return false;
            after.item.kind = rng.Pick(others);
            const auto& otherInfo = ObjectLibrary::Info(after.item.kind);
            after.item.colour = rng.Below(static_cast<int>(otherInfo.palette.size()));
            after.item.mirrored = otherInfo.asymmetric && rng.Chance(0.5);
            break;
        }
        case ChangeType::Add:
            // Additions start from no existing object, so PlanAdd plans them.
            return false;
    }
    change.type = type;
    change.index = index;
    change.after = after;
    change.area = type == ChangeType::Remove ? ObjectLibrary::Bounds(before.item)
                                             : Union(ObjectLibrary::Bounds(before.item),
                                                     ObjectLibrary::Bounds(after.item));
    // By now the change is filled in even if the answer is false, so callers must ignore it then.
    // PlanChanges starts each try with a fresh one.
    return Inside(change.area, kEdgeMargin);
}

// Picks one zone and tries 30 objects in it. Unlike Compose it allows no overlap with any box of
// the scene, so the added object is neither hidden by its neighbours nor covers them. Objects due
// to be removed still count as present.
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

// Needs the scene of picture A, the one the indices refer to. An added object has index -1, which
// must not be used to look it up.
std::string Describe(const Change& c, const std::vector<Placed>& scene) {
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
    }
    return "";
}

bool PlanChanges(Rng& rng, const Theme& theme, const std::vector<Placed>& scene,
                 std::vector<Change>& changes) {
    static const ChangeType kTypes[] = {ChangeType::Remove,   ChangeType::Add,
                                        ChangeType::Recolour, ChangeType::Mirror,
                                        ChangeType::Resize,   ChangeType::Swap};
    int used[6] = {0, 0, 0, 0, 0, 0};
    changes.clear();
    for (int attempt = 0; attempt < 120 && changes.size() < 5; ++attempt) {
        const int t = rng.Below(6);
        // With at most two changes of a type, five changes use at least three different types.
        if (used[t] >= 2) continue;
        Change change{};
        bool ok = false;
        if (kTypes[t] == ChangeType::Add) {
            ok = PlanAdd(rng, theme, scene, change);
        } else {
            const int index = rng.Below(static_cast<int>(scene.size()));
            bool taken = false;
            // An object is changed at most once. Additions carry -1 and so never block an index.
            for (const Change& c : changes) taken = taken || c.index == index;
            ok = !taken && PlanChange(rng, theme, scene, index, kTypes[t], change);
        }
        if (!ok || !Spread(change.area, changes)) continue;
        const double extent = std::max(change.area.Width(), change.area.Height());
        // The upper limit is 2 * (100 - 4) = 192, the size at which a region's radius, 192 / 2 +
        // 4, just reaches kMaxRadius.
        if (extent < 34 || extent > 2 * (kMaxRadius - 4)) continue;
        changes.push_back(change);
        ++used[t];
    }
    // On false the list may hold a partial plan, which Generate discards.
    return changes.size() == 5;
}

// Builds the scene of picture B as a new vector and leaves A's alone. Changed objects keep their
// place in the order and additions go last; Render sorts by layer and y, so this order only
// settles ties.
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

// Matches the detected regions to the planned changes and checks that they make a fair level.
bool Acceptable(const std::vector<DiffDetector::Region>& regions,
                const std::vector<Change>& changes) {
    if (regions.size() != 5) return false;
    std::vector<int> matched(5, 0);
    for (const auto& r : regions) {
        int hits = 0;
        for (size_t c = 0; c < changes.size(); ++c) {
            const Box& a = changes[c].area;
            // The region's centre must lie in the planned area widened by 8 pixels on each side.
            if (r.CentreX() >= a.x0 - 8 && r.CentreX() <= a.x1 + 8 && r.CentreY() >= a.y0 - 8 &&
                r.CentreY() <= a.y1 + 8) {
                ++matched[c];
                ++hits;
            }
        }
        // One hit per region here, and one match per change below, together make the pairing one
        // to one. Two changes merged into one region, or one change split in two, are thus turned
        // down.
        if (hits != 1 || r.pixels < kMinDiffPixels) return false;
        // The box is inclusive, so a difference of 18 between its sides means 19 pixels.
        if (std::min(r.x1 - r.x0, r.y1 - r.y0) < 18) return false;
        if (r.Radius() > kMaxRadius) return false;
        // Leaves 8 free pixels on every side. As x1 is inclusive, 720 - 9 = 711 is the last column
        // allowed, with 712 to 719 free.
        if (r.x0 < 8 || r.y0 < 8 || r.x1 > kPictureWidth - 9 || r.y1 > kPictureHeight - 9)
            return false;
    }
    for (int m : matched) {
        if (m != 1) return false;
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const double d = std::hypot(regions[i].CentreX() - regions[j].CentreX(),
                                        regions[i].CentreY() - regions[j].CentreY());
            // The touch circles stay at least 16 pixels apart: two of the smallest, with radius
            // 24, need centres 64 apart.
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

// Tests whether each region of p has one in q within 3 pixels. One direction is enough for
// Generate: Acceptable has already kept the regions of p far apart, so two of them cannot share a
// partner, and the counts are equal.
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

// The backdrop has its own generator, started from the seed passed in, so pictures A and B get the
// same random input for it whatever objects they hold. Sharing the layout generator would let the
// backdrop differ between them.
Image LevelGenerator::Render(const Theme& theme, uint64_t backdropSeed,
                             const std::vector<Item>& items) {
    Canvas canvas(kPictureWidth, kPictureHeight);
    cairo_t* cr = canvas.Context();
    Rng backdrop(backdropSeed);
    theme.paintBackdrop(cr, backdrop);
    std::vector<Item> sorted = items;
    // A stable sort keeps objects level with each other in their given order, so that ties do not
    // stack differently in A and B.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& p, const Item& q) {
        if (p.layer != q.layer) return p.layer < q.layer;
        return p.y < q.y;
    });
    for (const Item& item : sorted) ObjectLibrary::Draw(cr, item);
    Image image = canvas.ToImage();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) image.Pixel(x, y)[3] = 255;
    }
    return image;
}

GeneratedLevel LevelGenerator::Generate(uint64_t seed, const Theme& theme) {
    Rng rng(seed);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Drawn once per attempt and used for both pictures.
        const uint64_t backdropSeed = rng.Next();
        const std::vector<Placed> scene = Compose(rng, theme);
        if (scene.size() < 6) continue;
        std::vector<Change> changes;
        if (!PlanChanges(rng, theme, scene, changes)) continue;
        GeneratedLevel level;
        level.theme = theme.name;
        level.a = Render(theme, backdropSeed, Items(scene));
        level.b = Render(theme, backdropSeed, Items(ApplyChanges(scene, changes)));
        const auto raw = DiffDetector::Detect(level.a, level.b);
        if (!Acceptable(raw, changes)) continue;
        level.jpegA = ImageCodec::EncodeJpeg(level.a, kJpegQuality);
        level.jpegB = ImageCodec::EncodeJpeg(level.b, kJpegQuality);
        // Detection is repeated on the decoded JPEGs, because compression can move, split or add
        // regions; such a layout is dropped.
        const auto encoded =
            DiffDetector::Detect(ImageCodec::Decode(level.jpegA), ImageCodec::Decode(level.jpegB));
        if (!SameRegions(raw, encoded)) continue;
        // The listed differences come from the decoded JPEGs, so they fit the pictures as they are
        // delivered, not as they were drawn.
        for (const auto& r : encoded) level.differences.push_back(r.ToDifference());
        for (const Change& c : changes) level.changes.push_back(Describe(c, scene));
        level.attempts = attempt;
        return level;
    }
    throw std::runtime_error("theme \"" + theme.name + "\", seed " + std::to_string(seed) +
                             ": no layout with five fair differences");
}

}  // namespace spotfive::levelkit
