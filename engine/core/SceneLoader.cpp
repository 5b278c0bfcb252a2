// SPDX-License-Identifier: GPL-3.0-or-later
// Building scene trees from JSON, and copying subtrees through the same format.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneContext.h"

namespace engine {

namespace {

// A single number fills both components, so "scale": 2 reads as {2, 2}. The errors are plain
// runtime_errors without a place; the catch blocks in BuildObject add the object and field.
Vec2 ReadVec2(const Json& j, const char* what) {
    if (j.is_number()) return {ReadNumber<float>(j), ReadNumber<float>(j)};
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(std::string("\"") + what + "\" must be [x, y]");
    return {ReadNumber<float>(j[0]), ReadNumber<float>(j[1])};
}

// Each key that ReadRect reads must be listed here too, or it is refused as unknown before it is
// looked at.
const char* const kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "pos",      "size",
                                 "offsetMin", "offsetMax", "scale", "rotation", "stretch"};

// Values are applied in the fixed order below, whatever the order of the keys in the file. A key
// that is absent leaves the rect's present value alone.
void ReadRect(RectTransform& r, const Json& j) {
    if (!j.is_object()) throw std::runtime_error("\"rect\" must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kRectKeys) known = known || it.key() == k;
        if (!known) throw std::runtime_error("unknown rect key \"" + it.key() + "\"");
    }
    // Applied before the single keys so that they can override it: {"stretch": true, "size": [10,
    // 0]} keeps the stretched anchors but ends with a sizeDelta of {10, 0}.
    if (j.value("stretch", false)) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    }
    if (j.contains("anchorMin")) r.anchorMin = ReadVec2(j["anchorMin"], "anchorMin");
    if (j.contains("anchorMax")) r.anchorMax = ReadVec2(j["anchorMax"], "anchorMax");
    if (j.contains("pivot")) r.pivot = ReadVec2(j["pivot"], "pivot");
    if (j.contains("pos")) r.anchoredPosition = ReadVec2(j["pos"], "pos");
    if (j.contains("size")) r.sizeDelta = ReadVec2(j["size"], "size");
    // The offsets go through setters, after anchors, pivot, position and size, so the setters work
    // on the values this file gave for those.
    if (j.contains("offsetMin")) r.SetOffsetMin(ReadVec2(j["offsetMin"], "offsetMin"));
    if (j.contains("offsetMax")) r.SetOffsetMax(ReadVec2(j["offsetMax"], "offsetMax"));
    if (j.contains("scale")) r.localScale = ReadVec2(j["scale"], "scale");
    if (j.contains("rotation")) r.rotation = ReadNumber<float>(j["rotation"]);
}

// Writes only keys that ReadRect accepts. There is no "stretch" or offset key: the anchors,
// position and size written here are the fields those keys end up changing.
Json WriteRect(const RectTransform& r) {
    auto v = [](Vec2 p) { return Json::array({p.x, p.y}); };
    return Json{{"anchorMin", v(r.anchorMin)}, {"anchorMax", v(r.anchorMax)},
                {"pivot", v(r.pivot)},         {"pos", v(r.anchoredPosition)},
                {"size", v(r.sizeDelta)},      {"scale", v(r.localScale)},
                {"rotation", r.rotation}};
}

// Writes one object and, by recursion, its children in the form BuildObject reads. The components
// must be written before the children, because each child makes itself the context's current
// object and PathFor measures relative paths from that one.
Json WriteObject(const SceneObject& o, SaveContext& ctx) {
    ctx.SetCurrent(&o);
    Json j{{"name", o.Name()}, {"rect", WriteRect(o.rect)}};
    if (!o.Tag().empty()) j["tag"] = o.Tag();
    // Written only when it differs from active; on reading, a missing key means SetActive is not
    // called at all.
    if (!o.ActiveSelf()) j["active"] = false;
    Json comps = Json::array();
    for (auto& c : o.Components()) {
        // A destroyed component can still be in the list; it must not come back to life in the
        // copy.
        if (c->IsDestroyed()) continue;
        Json cj{{"type", c->Type().Name()}};
        if (!c->Enabled()) cj["enabled"] = false;
        // Fields share one JSON object with "type" and "enabled", which BuildObject handles
        // itself, so a component field cannot use either name.
        for (auto& f : c->Type().Fields()) cj[f.name] = f.write(*c, ctx);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json kids = Json::array();
    for (auto& child : o.Children())
        if (!child->IsDestroyed()) kids.push_back(WriteObject(*child, ctx));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

// The bindings each component type checks once the tree exists and its references are set.
void RunLoadChecks(const std::vector<SceneObject*>& built, LoadContext& ctx) {
    for (SceneObject* root : built) {
        root->Walk([&ctx](SceneObject& o) {
            for (const auto& c : o.Components()) {
                const auto& checks = c->Type().LoadChecks();
                if (checks.empty()) continue;
                // Set for each component so that a check calling Fail names the object and
                // component at fault instead of whatever was read last.
                ctx.SetCurrent(&o, ctx.Source() + ": object " + o.Path() + ", " + c->Type().Name());
                for (const auto& check : checks) check(*c, ctx);
            }
            return true;
        });
    }
}

}  // namespace

// ---------------------------------------------------------------- contexts

void LoadContext::Defer(std::function<void()> step) {
    deferred.push_back(std::move(step));
}

// nextDeferred is kept between calls, so a build in slices goes on with the step after the last
// one run. Steps run in the order they were deferred.
bool LoadContext::RunDeferred(std::chrono::steady_clock::time_point deadline) {
    // A step may defer more; the index keeps going over the grown list.
    for (bool first = true; nextDeferred < deferred.size(); first = false) {
        // The first step skips the clock, so a call makes progress even when its deadline has
        // already passed.
        if (!first && std::chrono::steady_clock::now() >= deadline) return false;
        deferred[nextDeferred++]();
    }
    return true;
}

namespace {

// Matches the first segment against root names and leaves the rest to Find: "/UI/Panel/Title"
// looks for a root "UI", then for "Panel/Title" below it. Returns null when nothing matches.
SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& roots,
                       std::string_view path, bool persistentOnly) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->IsDestroyed() || r->Name() != first || (persistentOnly && !r->persistent)) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name. When this one lacks the rest of the path, the search goes on
        // with the next.
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject& LoadContext::ResolveObject(SceneObject& from, const std::string& path) const {
    SceneObject* found = nullptr;
    if (!path.empty() && path[0] == '/') {
        // The staged roots come first, so while a new scene is built beside the old one, a path
        // present in both leads to the new object.
        if (staged) found = FindAmong(*staged, path, false);
        if (!found) found = FindAmong(engine->Roots(), path, onlyPersistent);
    } else if (path.empty()) {
        Fail("empty reference path");
    } else {
        found = from.Find(path);
    }
    if (!found) Fail("nothing at '" + path + "'");
    return *found;
}

void LoadContext::Fail(const std::string& what) const {
    // The location already begins with the source, so only one of them is put in front. It is
    // empty until the first SetCurrent, as when the first node is refused before its object
    // exists.
    throw SceneError(location.empty() ? source + ": " + what : location + ": " + what);
}

std::string SaveContext::PathFor(const SceneObject& target) const {
    const bool inside = &target == subtreeRoot || target.IsDescendantOf(*subtreeRoot);
    // An absolute path leads the copy to the very object the original refers to; a relative one
    // leads to the copy's own counterpart.
    if (!inside || !current) return target.Path();
    // Relative path from `current` to `target`: up to the common ancestor, then down.
    std::vector<const SceneObject*> up;
    // The chain starts with `current` itself, so a target below it needs no "../".
    for (const SceneObject* o = current; o; o = o->Parent()) up.push_back(o);
    std::vector<const SceneObject*> down;
    const SceneObject* common = nullptr;
    for (const SceneObject* o = &target; o; o = o->Parent()) {
        // The target's chain is walked upwards, so the first hit is the nearest common ancestor.
        // From /R/A/B to /R/C, `up` is B, A, R, `down` is C and the common one is R, which gives
        // "../../C".
        if (std::find(up.begin(), up.end(), o) != up.end()) {
            common = o;
            break;
        }
        down.push_back(o);
    }
    std::string path;
    for (const SceneObject* o = current; o != common; o = o->Parent()) path += "../";
    for (auto it = down.rbegin(); it != down.rend(); ++it) path += (*it)->Name() + "/";
    // The target is `current` itself. An empty string would not do, since ResolveObject refuses an
    // empty path.
    if (path.empty()) return ".";
    path.pop_back();
    return path;
}

// ---------------------------------------------------------------- building

SceneObject& Engine::BuildObject(const Json& node, LoadContext& ctx, SceneObject* parent,
                                 std::vector<std::unique_ptr<SceneObject>>* staging) {
    if (!node.is_object()) ctx.Fail("an object must be a JSON object");
    if (!node.contains("name") || !node["name"].is_string())
        ctx.Fail("an object needs a \"name\" string" +
                 std::string(parent ? " (under " + parent->Path() + ")" : ""));
    const std::string name = node["name"].get<std::string>();
    // Paths are split at '/', so an object with one in its name could not be reached by a
    // reference.
    if (name.find('/') != std::string::npos) ctx.Fail("object name '" + name + "' contains '/'");
    SceneObject* made = nullptr;
    // With a parent, or without a staging list, the object goes straight to the engine. Otherwise
    // it is a new root, owned by the staging list and outside the tree until the build is kept.
    if (parent || !staging) {
        made = &CreateObject(name, parent);
    } else {
        staging->push_back(std::make_unique<SceneObject>(*this, name));
        made = staging->back().get();
    }
    SceneObject& obj = *made;
    const std::string where = ctx.Source() + ": object " + obj.Path();
    ctx.SetCurrent(&obj, where);
    // Unknown keys fail the load, so a misspelt "children" is reported and does not silently drop
    // a subtree.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "tag" && k != "active" && k != "rect" && k != "components" &&
            k != "children")
            ctx.Fail("unknown key \"" + k + "\"");
    }
    try {
        if (node.contains("tag")) obj.SetTag(node["tag"].get<std::string>());
        if (node.contains("active")) obj.SetActive(node["active"].get<bool>());
        if (node.contains("rect")) ReadRect(obj.rect, node["rect"]);
    } catch (const SceneError&) {
        // A SceneError already carries its location; the handler below would add it a second time.
        throw;
    } catch (const std::exception& e) {
        ctx.Fail(e.what());
    }
    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_array()) ctx.Fail("\"components\" must be an array");
        for (const Json& cj : comps) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx.Fail("a component needs a \"type\" string");
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfoBase* type = types.Find(typeName);
            if (!type) ctx.Fail("unknown component type '" + typeName + "'");
            auto made = type->Create();
            // A registered type may have no way to be created from a file; Create then returns
            // null.
            if (!made) ctx.Fail("component type '" + typeName + "' cannot be made from a scene");
            // Attached before its fields are read, so the codecs work on a component that already
            // belongs to its object. Fields the file leaves out keep what Create gave them.
            Component& c = obj.Attach(std::move(made));
            for (auto it = cj.begin(); it != cj.end(); ++it) {
                const std::string& field = it.key();
                if (field == "type") continue;
                ctx.SetCurrent(&obj, where + ", " + typeName + "." + field);
                try {
                    if (field == "enabled") {
                        c.enabled = it->get<bool>();
                        continue;
                    }
                    const FieldInfo* f = type->FindField(field);
                    if (!f) ctx.Fail("no such field");
                    f->read(c, *it, ctx);
                } catch (const SceneError&) {
                    throw;
                } catch (const std::exception& e) {
                    ctx.Fail(e.what());
                }
            }
            // Back to the object alone, so a later failure is not blamed on the last field read.
            ctx.SetCurrent(&obj, where);
        }
    }
    // The children are the caller's: SceneBuild makes them one at a time.
    if (node.contains("children") && !node["children"].is_array())
        ctx.Fail("\"children\" must be an array");
    return obj;
}

// Builds everything in one call. With a parent the objects are already in the tree and Keep
// returns an empty list; without one the staged roots are moved in here.
std::vector<SceneObject*> Engine::BuildFromJson(const Json& doc, const std::string& source,
                                                SceneObject* parent) {
    Hold hold(*this);  // what wakes below and destroys goes once the whole build is awake
    SceneBuild build(*this, doc, source, parent);
    build.Run();
    std::vector<SceneObject*> built = build.Tops();
    // Keep also marks the build as handed over, so its destructor does not discard these objects.
    // The pointers in `built` stay valid, since only the owning pointers move.
    for (auto& root : build.Keep()) {
        roots.push_back(std::move(root));
        ++hierarchyVersion;
    }
    // Waking waits until every new root is in the tree, so components that wake first can already
    // find the others.
    for (SceneObject* b : built)
        if (b->ActiveInHierarchy()) WakeSubtree(*b);
    return built;
}

// ---------------------------------------------------------------- a build in slices

namespace {

// The deepest nesting of arrays and objects in `doc`, walked without recursion; the walk stops
// once it is past `limit`.
int JsonDepth(const Json& doc, int limit) {
    // The document itself is depth 1 and plain values do not count: [[5]] has depth 2.
    std::vector<std::pair<const Json*, int>> stack{{&doc, 1}};
    int deepest = 0;
    while (!stack.empty()) {
        const auto [j, depth] = stack.back();
        stack.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, depth);
        if (depth > limit) break;
        for (const Json& child : *j) stack.push_back({&child, depth + 1});
    }
    return deepest;
}

// Accepts {"objects": [...]}, a bare array or a single object. The result refers into `doc` or
// `single`, so both must outlive its use.
const Json& ObjectList(const Json& doc, Json& single, const std::string& source) {
    // Copying, comparing or printing a JSON value recurses: a deeper file is refused first.
    if (JsonDepth(doc, SceneBuild::kMaxJsonDepth) > SceneBuild::kMaxJsonDepth)
        throw SceneError(source + ": values are nested more than " +
                         std::to_string(SceneBuild::kMaxJsonDepth) + " deep");
    if (doc.is_object() && doc.contains("objects")) {
        const Json& list = doc["objects"];
        if (!list.is_array()) throw SceneError(source + ": \"objects\" must be an array");
        return list;
    }
    if (doc.is_object()) {
        single = Json::array({doc});
        return single;
    }
    if (!doc.is_array()) throw SceneError(source + ": \"objects\" must be an array");
    return doc;
}

// Gives the total that Fraction divides by. Entries that are not objects count too; the build
// fails when it reaches them.
std::size_t CountObjects(const Json& list, int depth = 1) {
    std::size_t n = 0;
    for (const Json& node : list) {
        ++n;
        if (!node.is_object()) continue;
        // Deeper than the build goes: it fails there, and this recursion must not overflow.
        if (depth >= SceneBuild::kMaxDepth) continue;
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            n += CountObjects(*it, depth + 1);
    }
    return n;
}

}  // namespace

// Only checks the shape and queues the top entries; Step makes the objects. The queue holds
// pointers into `doc`, which must therefore outlive the build.
SceneBuild::SceneBuild(Engine& engine, const Json& doc, std::string source, SceneObject* parent,
                       bool replacing)
    : engine(engine), ctx(engine, std::move(source)), parent(parent) {
    const Json& list = ObjectList(doc, single, ctx.Source());
    total = CountObjects(list);
    // Pushed in reverse because MakeOne takes from the back, so objects are made in file order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) work.push_back({&*it, nullptr, 1});
    if (!parent) ctx.SetStagedRoots(&staged, replacing);
}

SceneBuild::~SceneBuild() {
    if (!kept) Discard();
}

void SceneBuild::Discard() {
    // Nothing of a failed file stays; its components never woke, so no hooks run.
    kept = true;
    // Under a parent the objects are already in the tree and the engine must remove them, newest
    // first. Without one, clearing `staged` frees them.
    if (parent)
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) engine.DestroyNow(**it);
    tops.clear();
    staged.clear();
}

std::vector<std::unique_ptr<SceneObject>> SceneBuild::Keep() {
    kept = true;
    return std::move(staged);
}

// Objects fill the first 0.8 and deferred steps the next 0.19, leaving the rest for the load
// checks. With 30 of 40 objects made it is 0.6; with all made and 1 of 4 steps run, 0.8475.
float SceneBuild::Fraction() const {
    if (done) return 1.f;
    const float objects = total ? static_cast<float>(made) / static_cast<float>(total) : 1.f;
    if (!objectsDone) return 0.8f * objects;
    const std::size_t n = ctx.DeferredCount();
    const float refs = n ? static_cast<float>(ctx.DeferredDone()) / static_cast<float>(n) : 1.f;
    return 0.8f + 0.19f * refs;
}

void SceneBuild::MakeOne() {
    // Copied, not referenced: the entry is popped at once, and the pushes below may move the
    // vector's storage.
    const Work w = work.back();
    work.pop_back();
    // A top entry has no parent of its own and goes under the parent given to the build, which is
    // null for a staged one.
    SceneObject* under = w.parent ? w.parent : parent;
    SceneObject& obj = engine.BuildObject(*w.node, ctx, under, &staged);
    ++made;
    if (!w.parent) tops.push_back(&obj);
    if (auto it = w.node->find("children"); it != w.node->end() && !it->empty()) {
        // An object at the deepest level is allowed, but not children below it. CountObjects stops
        // at the same level.
        if (w.depth >= kMaxDepth)
            ctx.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep (under " +
                     obj.Path() + ")");
        // Reversed so the first child is made next, with its whole subtree, before its siblings. A
        // parent is thus made before its children.
        for (auto k = it->rbegin(); k != it->rend(); ++k) work.push_back({&*k, &obj, w.depth + 1});
    }
}

bool SceneBuild::Step(Clock::time_point deadline) {
    if (done) return true;
    // Reached after a failure, or after Keep was called on an unfinished build; the queued entries
    // may point to parents that no longer exist.
    if (kept) throw SceneError(ctx.Source() + ": the build was abandoned");
    struct Building {
        Engine& e;
        // Raised only while a slice runs and lowered on every way out, so between slices other
        // components can wake as usual.
        explicit Building(Engine& e) : e(e) { ++e.building; }  // components wait to wake
        ~Building() { --e.building; }
    } building(engine);
    try {
        bool first = true;
        // The first question in a call is answered yes without looking at the clock, so even a
        // slice of zero length gets something done.
        const auto more = [&] {
            const bool ok = first || Clock::now() < deadline;
            first = false;
            return ok;
        };
        while (!work.empty()) {
            if (!more()) return false;
            MakeOne();
        }
        objectsDone = true;
        // References are resolved only after all objects exist, and the checks below run only
        // after all references are set.
        if (!ctx.RunDeferred(deadline)) return false;
        // If this call already made an object and time is up, the checks wait. A call that finds
        // only them left runs them whatever the deadline, and all in one go.
        if (!more()) return false;
        RunLoadChecks(tops, ctx);
        done = true;
        return true;
    } catch (...) {
        // Discarded before the error leaves, so the caller never sees half a build. The `building`
        // guard lies outside the try and is still in force here.
        Discard();
        throw;
    }
}

// Copies by writing the subtree to JSON and building it again, so only what the codecs write is
// carried over. The document is one object, so exactly one top object comes back.
SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    Hold hold(*this);
    SaveContext save(&original);
    Json doc = WriteObject(original, save);
    auto built = BuildFromJson(doc, "copy of " + original.Path(), parent);
    return *built.front();
}

// ---------------------------------------------------------------- plain codecs

void FieldCodec<Vec2>::Read(Vec2& v, const Json& j, LoadContext&) {
    // The codec does not know its field's name; the location set by BuildObject supplies it in the
    // message.
    v = ReadVec2(j, "value");
}

void FieldCodec<Rect>::Read(Rect& v, const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a rect is [x, y, w, h]");
    v = {ReadNumber<float>(j[0]), ReadNumber<float>(j[1]), ReadNumber<float>(j[2]),
         ReadNumber<float>(j[3])};
}

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Only 6 or 8 hex digits after '#' pass, so the conversion below cannot meet a bad
        // character or overflow 32 bits.
        const bool ok = s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) throw std::runtime_error("a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r,g,b,a]");
        std::uint32_t rgba = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        // Without alpha digits the colour is opaque: "#FF8000" becomes 0xFF8000FF.
        if (s.size() == 7) rgba = (rgba << 8) | 0xffu;
        v = Color::Hex(rgba);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw std::runtime_error("a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r,g,b,a]");
    v = {ReadNumber<float>(j[0]), ReadNumber<float>(j[1]), ReadNumber<float>(j[2]),
         j.size() == 4 ? ReadNumber<float>(j[3]) : 1.f};
}

Json FieldCodec<Color>::Write(const Color& v, SaveContext&) {
    // Written as numbers, since the text form has just 8 bits a channel and a copy would lose
    // precision.
    return Json::array({v.r, v.g, v.b, v.a});
}

}  // namespace engine
