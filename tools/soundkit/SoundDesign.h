// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/soundkit/AudioClip.h"

namespace spotfive::soundkit {

// The game's sounds, synthesised from simple waves and noise. Effects are normalised to a -3 dBFS
// peak (and held under a loudness ceiling, so none startles); the music sits quieter.
class SoundDesign {
public:
    struct Sound {
        std::string name;
        bool ogg;  // Ogg Vorbis for the music, the loops and the longer effects; WAV otherwise
        bool loop;
        std::string note;
    };

    static const std::vector<Sound>& All();
    // Synthesises the sound of that name; throws std::invalid_argument for an unknown name.
    static AudioClip Make(const std::string& name);
    // Writes every sound as <dir>/<name>.ogg or .wav; returns the number written.
    static int WriteAll(const std::string& dir);
};

}  // namespace spotfive::soundkit
