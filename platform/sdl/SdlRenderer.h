#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/TextCache.h"

namespace engine {

class FontLibrary;
class Log;
class SdlWindow;
class Texture;

// Draws a DrawList with SDL's renderer: quads (textured or plain, any rotation, tinted, with
// alpha) as triangle geometry, text through the font fallback chain and a cache of rendered
// strings, nested clip rectangles. A frame is drawn into a canvas of the game's screen size;
// Present shows it in the window, letterboxed. Screen pixels are y up; SDL's are y down.
//
// Textures are uploaded on first use and refilled in place when their Version changes; the
// uploads of textures nobody holds any more are freed after the frame.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SdlWindow& window, FontLibrary& fonts, Log& log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list) override;
    // The last drawn frame as a PNG, written to a temporary file and renamed into place.
    bool SaveScreenshot(const std::string& path) override;
    // Shows the last drawn frame in the window; waits for vsync when it is on. Offscreen: nothing.
    void Present();
    // Called once a frame is in the window (benchmarks time the start-up with it).
    std::function<void()> afterPresent;
    // The last drawn frame: RGBA8, top row first.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba);

    struct Stats {
        std::uint64_t uploads = 0;  // textures created from pixels
        std::uint64_t refills = 0;  // textures updated in place after a Version change
        std::size_t textures = 0;   // uploads alive
        std::size_t quads = 0;      // last frame
        std::size_t texts = 0;      // last frame
        std::size_t batches = 0;    // geometry calls, last frame
    };
    const Stats& GetStats() const { return stats; }
    const TextCache::Stats& GetTextStats() const { return text.GetStats(); }

private:
    struct Upload {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    bool EnsureCanvas();
    void Target();
    void AddQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], const Color& color);
    void DrawTextRun(const DrawText& run);
    void ApplyClip();
    void Flush();
    void Purge();

    SdlWindow& window;
    Log& log;
    SDL_Renderer* renderer;
    TextCache text;
    SDL_Texture* canvas = nullptr;  // window mode; offscreen draws straight to its surface
    int width = 0, height = 0;      // the game's screen in pixels
    std::unordered_map<const Texture*, Upload> uploads;
    std::vector<Rect> clips;
    bool clipEmpty = false;
    struct Batch;  // quads of one texture waiting for one geometry call
    std::unique_ptr<Batch> batch;
    int maxTextureSide = 0;
    std::uint32_t pixelFormat;  // of the canvas and the uploads: an SDL_PixelFormatEnum
    bool drawn = false;
    Stats stats;
};

}  // namespace engine
