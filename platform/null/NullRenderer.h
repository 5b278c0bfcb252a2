// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class Log;

// A renderer for headless runs and tests: keeps a copy of the last frame's draw list and counts
// frames. SaveScreenshot rasterises the last list roughly (quads with their colour, sampled from
// their texture when they have one, clipped; text runs as boxes) and writes a PNG.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Log* log = nullptr, int width = 720, int height = 1280)
        : log(log), width(width), height(height) {}

    void Draw(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;

    bool ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) override {
        if (frames == 0) return false;
        w = width;
        h = height;
        rgba = Rasterize();
        return true;
    }
    bool Resize(int w, int h) override {
        SetSize(w, h);
        return true;
    }

    void SetSize(int w, int h) {
        width = w;
        height = h;
    }
    const DrawList& Last() const { return last; }
    std::size_t FrameCount() const { return frames; }
    // RGBA8, top row first, width * height * 4 bytes: the last list rasterised.
    std::vector<std::uint8_t> Rasterize() const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    Log* log;
    int width;
    int height;
    DrawList last;
    std::size_t frames = 0;
};

}  // namespace engine
