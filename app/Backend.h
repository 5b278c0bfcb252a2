#pragma once

namespace engine {
class AudioDevice;
class Engine;
class FontMetrics;
class InputSource;
class Renderer;
struct Screen;
}  // namespace engine

namespace spotfive {

// The devices one run of the game plays on: a window with sound and a mouse, or nothing at
// all (headless), or an offscreen surface that draws without a display. The world setup is
// the same for every kind; only this object differs.
class Backend {
public:
    virtual ~Backend() = default;

    virtual engine::Renderer& Renderer() = 0;
    virtual engine::FontMetrics& Fonts() = 0;
    virtual engine::AudioDevice& Audio() = 0;
    // The device's own input (mouse, touches, keys); null when it has none.
    virtual engine::InputSource* Input() { return nullptr; }
    // The screen's size in pixels and its dots per inch, when the device knows them.
    virtual void FillScreen(engine::Screen& screen) const { (void)screen; }
    // Before each frame step: the window's events. False once the player closed the window.
    virtual bool PumpEvents(engine::Engine& engine) {
        (void)engine;
        return true;
    }
    // After each frame step: shows the frame (in a window this waits for vsync).
    virtual void Present() {}
    // Frames follow the wall clock (a window) rather than a virtual one.
    virtual bool RealTime() const { return false; }
    // Whether the wait in Present paces frames; when not, the loop sleeps to 60 fps itself.
    virtual bool Paced() const { return false; }
};

}  // namespace spotfive
