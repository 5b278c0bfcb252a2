// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/TypeInfo.h"

namespace engine {

// A sound by resource name ("sfx_button" -> assets/.../sfx_button.ogg or .wav). The audio
// device decodes it on first use; an empty name is no clip.
struct AudioClip {
    std::string name;

    AudioClip() = default;
    AudioClip(std::string clipName) : name(std::move(clipName)) {}  // NOLINT: a name is a clip
    AudioClip(const char* clipName) : name(clipName) {}             // NOLINT
    bool Empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

// Scene files write a clip as its name, or null for none.
template <>
struct FieldCodec<AudioClip> {
    static void Read(AudioClip& v, const Json& j, LoadContext&) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string()) throw std::runtime_error("an audio clip is its resource name");
        v.name = j.get<std::string>();
    }
    static Json Write(const AudioClip& v, SaveContext&) {
        return v.Empty() ? Json(nullptr) : Json(v.name);
    }
};

}  // namespace engine
