// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tools/soundkit/AudioClip.h"

namespace spotfive::soundkit {

// Writes clips as 16-bit PCM WAV or as Ogg Vorbis. Throws std::runtime_error naming the file.
class AudioWriter {
public:
    static void WriteWav(const AudioClip& clip, const std::string& path);
    // `quality` is libvorbis's VBR quality, from -0.1 to 1.
    static void WriteOgg(const AudioClip& clip, const std::string& path, float quality = 0.4f);
};

}  // namespace spotfive::soundkit
