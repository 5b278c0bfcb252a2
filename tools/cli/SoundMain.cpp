// SPDX-License-Identifier: GPL-3.0-or-later
// spotfive-sound: synthesises the game's sounds.
//   spotfive-sound --out DIR   writes every sound as DIR/<name>.ogg or .wav
//   spotfive-sound --list      prints name, length, peak and loudness of every sound
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/soundkit/SoundDesign.h"

namespace sk = spotfive::soundkit;

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "--out" && argc == 3) {
            std::cout << sk::SoundDesign::WriteAll(argv[2]) << " sounds written to " << argv[2]
                      << "\n";
            return 0;
        }
        if (command == "--list") {
            for (const auto& s : sk::SoundDesign::All()) {
                const sk::AudioClip clip = sk::SoundDesign::Make(s.name);
                std::printf("%-14s %s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %s\n",
                            s.name.c_str(), s.ogg ? "ogg" : "wav", clip.Seconds(),
                            20 * std::log10(clip.Peak()), 20 * std::log10(clip.Rms()),
                            s.note.c_str());
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: spotfive-sound --out DIR | --list\n";
    return 2;
}
