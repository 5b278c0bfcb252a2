#pragma once

namespace engine {
class Engine;
class InputSource;
class Renderer;
}  // namespace engine

namespace spotfive {

// The devices one run of the game plays on: a window with sound and a mouse, nothing at all
// (headless), or an offscreen surface that draws without a display. A backend provides its
// devices to the world when it is made (the Renderer, FontMetrics and AudioDevice services,
// the screen's size); everything else about the world is the same for every kind.
class Backend {
public:
    virtual ~Backend() = default;

    virtual engine::Renderer& Renderer() = 0;
    // The device's own input (mouse, touches, keys, window events); null when it has none.
    virtual engine::InputSource* DeviceInput() { return nullptr; }
    // Steps the world one frame: 1/60 s of virtual time headless, the real frame's length in a
    // window (after which it presents, paced by vsync). False once the player closed the window.
    virtual bool Frame(engine::Engine& engine) = 0;
    // Frames follow the wall clock.
    virtual bool RealTime() const { return false; }
};

}  // namespace spotfive
