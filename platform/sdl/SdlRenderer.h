// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/TextCache.h"

struct SDL_Rect;
union SDL_Event;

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
// uploads of textures nobody holds any more are freed after the frame. An upload or refill that
// SDL refuses is logged once for the texture, which keeps its last pixels (and the picture its
// own) and is tried again in the next frame. After the graphics device is reset every texture
// is uploaded again (a released sprite from its kept picture) and every text rendered again;
// after the render targets are reset the frame is drawn whole again.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SdlWindow& window, FontLibrary& fonts, Log& log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list) override;
    // Keeps the canvas as it is; the list is drawn only if the frame is read back (a
    // screenshot), so that a screenshot shows exactly the frame it was taken in.
    void DrawUnchanged(const DrawList& list) override;
    // Draws only the part of the canvas that changed (in a window; offscreen, the whole).
    void DrawChanged(const DrawList& list, const Rect& area) override;
    // The last drawn frame as a PNG, written to a temporary file and renamed into place.
    bool SaveScreenshot(const std::string& path) override;
    // Shows the last drawn frame in the window; waits for vsync when it is on. Offscreen: nothing.
    void Present();
    // A frame was drawn since the last Present.
    bool HasUnshownFrame() const { return frame != presentedFrame; }
    // Called once a frame is in the window (benchmarks time the start-up with it).
    std::function<void()> afterPresent;
    // The last drawn frame: RGBA8, top row first.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    // Offscreen only (a window's size is the window's): within the surface it was opened with.
    bool Resize(int width, int height) override;

    // Tests: called before each fill of a texture's pixels; true makes that fill fail as a
    // refused SDL_UpdateTexture or SDL_LockTexture would.
    std::function<bool()> fillFault;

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
    // `part`: only that part of the canvas (screen pixels, y up, whole pixels); null: all.
    void DrawFrame(const DrawList& list, const Rect* part);
    std::size_t clipBase = 0;  // clips of the frame itself at the bottom of `clips`
    DrawList latest;           // the last frame's list while the canvas shows one that looks alike
    bool stale = false;        // the canvas does not show `latest` exactly
    std::uint64_t presentedFrame = 0;

    struct Upload {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;  // null while its first fill fails
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool failed = false;  // the last fill failed (and was logged)
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    // The source's pixels into `texture`; false (SDL's error set) when SDL refuses them.
    bool Fill(SDL_Texture* texture, const Texture& source);
    // SDL's events of a reset device or reset render targets, seen as they are queued.
    static int WatchResets(void* self, SDL_Event* event);
    // Applies a reset seen since the last frame: called before anything is drawn.
    void ApplyReset();
    std::atomic<int> resetSeen{0};  // 0 none, 1 render targets, 2 the device
    bool EnsureCanvas();
    void Target();
    // `picture`: the texture is one of the uploads (not a text), which may be copied scaled.
    void AddQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], const Color& color,
                 bool picture = false);
    // Software renderer: how many pieces a side a quad textured with `texture` is drawn in as
    // triangles (1: whole).
    int PiecesPerSide(SDL_Texture* texture, const Vec2 corners[4]) const;
    // Software renderer: `src` of `texture` scaled to `w` x `h`, made once and kept while it is
    // drawn frame after frame; null when it cannot be (then SDL scales as it draws).
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    void ForgetScaledCopies(SDL_Texture* source);
    void PurgeScaledCopies();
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
    bool software = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // SDL's clip now, y down; none: the frame
    // SDL's software renderer scales a picture anew each time it draws it, into a fresh
    // surface. Scaled copies of the pictures drawn at one size frame after frame are kept.
    struct ScaledKey {
        SDL_Texture* source;
        int x, y, w, h;  // the region of the source
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled;  // null texture: seen once
    void Drop(const ScaledKey& key, Scaled& copy);
    std::size_t scaledBytes = 0;
    std::uint64_t frame = 0;
    bool drawn = false;
    Stats stats;
};

}  // namespace engine
