// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneContext.h"

namespace engine {

namespace {

// Converts animator states, with their clips, tracks and keys, between scene JSON and memory, and
// works out how long a clip lasts. Reading descends from the state through ReadTrack to ReadValue,
// which needs the track's property to know what shape a value must have. Writing walks the same
// structure and produces one fixed shape per property. Unknown keys and missing required parts end
// the read with std::runtime_error. One table of names serves both directions.
struct PropertyName {
    AnimProperty property;
    const char* name;
    int values;
};
constexpr PropertyName kProperties[] = {
    {AnimProperty::Position, "position", 2}, {AnimProperty::Scale, "scale", 2},
    {AnimProperty::Rotation, "rotation", 1}, {AnimProperty::Alpha, "alpha", 1},
    {AnimProperty::Color, "color", 4},       {AnimProperty::Sprite, "sprite", 0},
    {AnimProperty::Active, "active", 1},
};

// A value outside the enum falls back to the position entry, so there is an entry to refer to in
// every case.
const PropertyName& Info(AnimProperty p) {
    for (const auto& e : kProperties)
        if (e.property == p) return e;
    return kProperties[0];
}

// Refuses keys that are not listed, so a misspelt optional key stops the load instead of quietly
// leaving its default in place.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const char* what) {
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok)
            throw std::runtime_error("unknown " + std::string(what) + " key \"" + it.key() + "\"");
    }
}

// Fills only the parts of `key` that the property uses; the others keep the defaults of a fresh
// AnimKey.
void ReadValue(AnimKey& key, AnimProperty property, const Json& v, LoadContext& ctx) {
    switch (property) {
        case AnimProperty::Position:
        case AnimProperty::Scale:
            // One number stands for both axes: a scale of 2 becomes (2, 2) and is later written as
            // [2, 2].
            if (v.is_number()) {
                key.value[0] = key.value[1] = v.get<float>();
            } else if (v.is_array() && v.size() == 2) {
                key.value[0] = v[0].get<float>();
                key.value[1] = v[1].get<float>();
            } else {
                throw std::runtime_error(std::string(Info(property).name) + " keys need [x, y]");
            }
            break;
        case AnimProperty::Rotation:
        case AnimProperty::Alpha:
            if (!v.is_number())
                throw std::runtime_error(std::string(Info(property).name) + " keys need a number");
            key.value[0] = v.get<float>();
            break;
        // A boolean becomes 1 or 0 to fit the float storage. A number is kept as it is and
        // compared with 0.5 when it is played or written.
        case AnimProperty::Active:
            if (v.is_boolean())
                key.value[0] = v.get<bool>() ? 1.f : 0.f;
            else if (v.is_number())
                key.value[0] = v.get<float>();
            else
                throw std::runtime_error("active keys need true or false");
            break;
        case AnimProperty::Color: {
            Color c;
            FieldCodec<Color>::Read(c, v, ctx);
            key.value[0] = c.r;
            key.value[1] = c.g;
            key.value[2] = c.b;
            key.value[3] = c.a;
            break;
        }
        case AnimProperty::Sprite:
            if (!v.is_string() && !v.is_null())
                throw std::runtime_error("sprite keys need a sprite name");
            // Both null and "" give an empty name, which clears the image's sprite on playback.
            key.sprite = v.is_string() ? v.get<std::string>() : std::string();
            break;
    }
}

Json WriteValue(const AnimKey& key, AnimProperty property) {
    switch (property) {
        case AnimProperty::Position:
        case AnimProperty::Scale:
            return Json::array({key.value[0], key.value[1]});
        case AnimProperty::Rotation:
        case AnimProperty::Alpha:
            return key.value[0];
        case AnimProperty::Active:
            // Uses the same 0.5 threshold as playback, so a key read as 0.7 is saved as true.
            return key.value[0] >= 0.5f;
        case AnimProperty::Color:
            return Json::array({key.value[0], key.value[1], key.value[2], key.value[3]});
        case AnimProperty::Sprite:
            return key.sprite;
    }
    // Reached only for a value outside the enum, since each case above returns.
    return nullptr;
}

void ReadTrack(AnimTrack& t, const Json& j, LoadContext& ctx) {
    CheckKeys(j, {"target", "property", "keys"}, "track");
    t.target = j.value("target", std::string());
    if (!j.contains("property") || !j["property"].is_string())
        throw std::runtime_error("a track needs a \"property\"");
    // The property has to be settled before the keys are read, because ReadValue judges each value
    // by it: [1, 2] suits a position but is refused for a rotation.
    const std::string name = j["property"].get<std::string>();
    bool found = false;
    for (const auto& e : kProperties)
        if (name == e.name) {
            t.property = e.property;
            found = true;
        }
    if (!found) throw std::runtime_error("unknown track property \"" + name + "\"");
    t.keys.clear();
    if (!j.contains("keys") || !j["keys"].is_array())
        throw std::runtime_error("a track needs \"keys\"");
    for (const Json& k : j["keys"]) {
        AnimKey key;
        // Two spellings are accepted, [0.5, 1] and {"t": 0.5, "v": 1}; writing produces only the
        // first.
        if (k.is_array() && k.size() == 2 && k[0].is_number()) {
            key.time = k[0].get<float>();
            ReadValue(key, t.property, k[1], ctx);
        } else if (k.is_object() && k.contains("t") && k.contains("v")) {
            key.time = k["t"].get<float>();
            ReadValue(key, t.property, k["v"], ctx);
        } else {
            throw std::runtime_error("a key is [time, value]");
        }
        if (key.time < 0.f) throw std::runtime_error("key times must not be negative");
        t.keys.push_back(std::move(key));
    }
    // Length and playback rely on ascending times, while the scene may list keys in any order. A
    // stable sort keeps keys of equal time in their written order, which makes jumps possible: of
    // two keys at 0.5, the one written later holds from 0.5 on.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}

}  // namespace

const char* AnimPropertyName(AnimProperty property) {
    return Info(property).name;
}

// A positive `length` wins even over later keys, so 0.3 cuts off a key at 0.5. Otherwise the
// latest final key among the tracks decides, and a clip without keys has length 0.
float AnimationClip::Length() const {
    if (length > 0.f) return length;
    float end = 0.f;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

// Both strings are checked before anything is assigned, so a refused transition leaves `v` as it
// was.
void FieldCodec<AnimatorTransition>::Read(AnimatorTransition& v, const Json& j, LoadContext&) {
    CheckKeys(j, {"trigger", "to"}, "transition");
    if (!j.contains("trigger") || !j["trigger"].is_string() || !j.contains("to") ||
        !j["to"].is_string())
        throw std::runtime_error("a transition needs \"trigger\" and \"to\"");
    v.trigger = j["trigger"].get<std::string>();
    v.to = j["to"].get<std::string>();
}

Json FieldCodec<AnimatorTransition>::Write(const AnimatorTransition& v, SaveContext&) {
    return Json{{"trigger", v.trigger}, {"to", v.to}};
}

void FieldCodec<AnimatorState>::Read(AnimatorState& v, const Json& j, LoadContext& ctx) {
    CheckKeys(j, {"name", "clip", "speed", "next", "transitions"}, "state");
    if (!j.contains("name") || !j["name"].is_string())
        throw std::runtime_error("a state needs a \"name\"");
    // Starting from defaults keeps values of an earlier read from surviving where the JSON omits a
    // key, and keeps new tracks from being appended to old ones. An exception further down leaves
    // `v` partly filled.
    v = AnimatorState{};
    v.name = j["name"].get<std::string>();
    v.speed = j.value("speed", 1.f);
    v.next = j.value("next", std::string());
    if (j.contains("transitions"))
        FieldCodec<std::vector<AnimatorTransition>>::Read(v.transitions, j["transitions"], ctx);
    if (j.contains("clip")) {
        const Json& c = j["clip"];
        CheckKeys(c, {"length", "loop", "tracks"}, "clip");
        v.clip.length = c.value("length", 0.f);
        v.clip.loop = c.value("loop", false);
        if (c.contains("tracks")) {
            if (!c["tracks"].is_array()) throw std::runtime_error("\"tracks\" must be an array");
            for (const Json& t : c["tracks"]) {
                AnimTrack track;
                ReadTrack(track, t, ctx);
                v.clip.tracks.push_back(std::move(track));
            }
        }
    }
}

// Writes every saved field, defaults included, in the form Read accepts. The targets and sprites
// cached in tracks and keys are left out, as playback looks them up again.
Json FieldCodec<AnimatorState>::Write(const AnimatorState& v, SaveContext& ctx) {
    Json tracks = Json::array();
    for (const auto& t : v.clip.tracks) {
        Json keys = Json::array();
        for (const auto& k : t.keys)
            keys.push_back(Json::array({k.time, WriteValue(k, t.property)}));
        tracks.push_back(
            Json{{"target", t.target}, {"property", AnimPropertyName(t.property)}, {"keys", keys}});
    }
    return Json{
        {"name", v.name},
        {"speed", v.speed},
        {"next", v.next},
        {"transitions", FieldCodec<std::vector<AnimatorTransition>>::Write(v.transitions, ctx)},
        {"clip", Json{{"length", v.clip.length}, {"loop", v.clip.loop}, {"tracks", tracks}}}};
}

}  // namespace engine
