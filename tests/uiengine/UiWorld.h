// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullRenderer.h"

namespace uitest {

using engine::Vec2;

// A world with the UI installed, a 720 x 1280 screen (canvas scale 1), null input, fonts and
// renderer, a canvas root and an event system.
struct UiWorld {
    engine::Engine engine;
    engine::NullClock clock;
    engine::NullInput input;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    explicit UiWorld(int width = 720, int height = 1280) {
        engine.screen.width = width;
        engine.screen.height = height;
        renderer.SetSize(width, height);
        engine.inputSource = &input;
        engine.services.Provide<engine::FontMetrics>(&fonts);
        engine.services.Provide<engine::Renderer>(&renderer);
        engine::InstallUi(engine);
        canvasObject = &engine.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        events = &engine.CreateObject("event_system").AddComponent<engine::EventSystem>();
    }

    engine::UiSystem& Ui() { return *engine::GetUiSystem(engine); }

    // A child with a rect at anchors (0.5, 0.5), positioned by its centre.
    engine::SceneObject& Box(engine::SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
        engine::SceneObject& o = parent.AddChild(std::move(name));
        o.rect.anchoredPosition = pos;
        o.rect.sizeDelta = size;
        return o;
    }
    engine::SceneObject& Box(std::string name, Vec2 pos, Vec2 size) {
        return Box(*canvasObject, std::move(name), pos, size);
    }
    // A box with a plain-colour image.
    engine::Image& Panel(engine::SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
        return Box(parent, std::move(name), pos, size).AddComponent<engine::Image>();
    }
    engine::Image& Panel(std::string name, Vec2 pos, Vec2 size) {
        return Panel(*canvasObject, std::move(name), pos, size);
    }

    // Screen point of a canvas point given relative to the screen centre (scale 1 canvases).
    Vec2 Center(Vec2 offset = {}) const {
        return Vec2{engine.screen.width * 0.5f, engine.screen.height * 0.5f} + offset;
    }

    void Tick(int frames = 1) { clock.Frames(engine, frames); }

    // Touch helpers: each call is one frame.
    void Down(Vec2 at, int finger = 0) { Frame({finger, engine::TouchPhase::Began, at, {}, 1}); }
    void MoveTo(Vec2 at, int finger = 0) { Frame({finger, engine::TouchPhase::Moved, at, {}, 1}); }
    void Hold(Vec2 at, int finger = 0) {
        Frame({finger, engine::TouchPhase::Stationary, at, {}, 1});
    }
    void Up(Vec2 at, int finger = 0) { Frame({finger, engine::TouchPhase::Ended, at, {}, 1}); }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
    void Wheel(Vec2 at, Vec2 delta) {
        input.Queue({{}, {}, delta, at});
        Tick();
    }
    void Frame(engine::Touch t) {
        input.QueueTouch(t);
        Tick();
    }

    std::vector<std::string> HitNames(Vec2 at) {
        std::vector<std::string> out;
        for (auto& h : events->RaycastAll(at)) out.push_back(h.name);
        return out;
    }
};

// The quads of a draw list, in drawing order.
inline std::vector<const engine::DrawQuad*> Quads(const engine::DrawList& list) {
    std::vector<const engine::DrawQuad*> out;
    for (const auto& c : list.commands)
        if (auto* q = std::get_if<engine::DrawQuad>(&c)) out.push_back(q);
    return out;
}

}  // namespace uitest
