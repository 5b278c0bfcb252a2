// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Renderer;
struct DrawList;
}  // namespace engine

namespace spotfive {

// What a player with weaker eyes sees, for the QA scripts' checks: the contrast of every label
// against what it stands on, and whether two marks stay apart for the common kinds of colour
// blindness. Colours are sRGB, each channel 0..1.
namespace ColourCheck {

struct Rgb {
    float r = 0.f, g = 0.f, b = 0.f;
};
struct Lab {
    float l = 0.f, a = 0.f, b = 0.f;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
const char* VisionName(Vision v);

// Relative luminance (0 black .. 1 white) and the contrast ratio of two of them (1 .. 21), as
// the web's accessibility guidelines define them.
float Luminance(Rgb c);
float ContrastRatio(float luminanceA, float luminanceB);
// The colour as seen with the whole loss of one kind of cone (Machado, Oliveira and Fernandes
// 2009, severity 1), in linear light.
Rgb Simulate(Rgb c, Vision v);
// CIE L*a*b* (D65) and the CIEDE2000 colour difference (about 2: barely seen; 10 and more:
// plainly another colour).
Lab ToLab(Rgb c);
float DeltaE2000(const Lab& x, const Lab& y);

// A frame: `width` x `height` straight RGBA pixels, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Every label of `list` that shows (the frame `withTexts` drawn from it, `withoutTexts` the
// same list drawn without its texts): the luminance of its letters' pixels against that of the
// pixels they stand on is at least `ratio`. Returns what is wrong, or "".
std::string Contrast(const engine::DrawList& list, const Frame& withTexts,
                     const Frame& withoutTexts, float screenWidth, float screenHeight, float ratio);

// Draws the world's last frame again into `renderer` with and without its texts and checks
// their contrast (above); the last frame is drawn again at the end.
std::string Contrast(engine::Engine& world, float ratio);

// The marks drawn by the images (or particles) of objects `a` and `b` (every quad of their
// sprites' textures)
// differ by at least `delta` (CIEDE2000) from each other and from what they stand on, in normal
// vision and in the three simulations. Both must show in the last frame.
std::string Distinct(engine::Engine& world, const std::string& a, const std::string& b,
                     float delta);

}  // namespace ColourCheck

}  // namespace spotfive
