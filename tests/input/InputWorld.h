// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "platform/null/NullInput.h"

namespace inputtest {

// A world with the UI installed, an event system, a full-screen canvas of a chosen scale factor
// and scripted touches. Each helper queues one frame of input and steps it.
struct InputWorld {
    engine::Engine engine;
    engine::NullInput touches;
    engine::SceneObject* canvas = nullptr;
    float frame = 0.1f;  // seconds per step

    explicit InputWorld(float scaleFactor = 1.f) {
        engine::InstallUi(engine);
        engine.inputSource = &touches;
        engine.CreateObject("event_system").AddComponent<engine::EventSystem>();
        canvas = &engine.CreateObject("ui_back");
        auto& c = canvas->AddComponent<engine::Canvas>();
        c.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        c.constantScaleFactor = scaleFactor;
        Step();
    }

    // A child of the canvas covering `rect` (canvas units, lower-left origin) that takes touches.
    engine::SceneObject& AddPanel(const std::string& name, engine::Rect rect, std::string tag = {},
                                  engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = (parent ? *parent : *canvas).AddChild(name);
        o.SetTag(std::move(tag));
        o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0.f, 0.f};
        o.rect.anchoredPosition = rect.Min();
        o.rect.sizeDelta = rect.Size();
        o.AddComponent<engine::Image>();
        return o;
    }

    void Step() { engine.Step(frame); }
    void Frame(std::vector<engine::Touch> list) {
        touches.Queue({std::move(list), {}, {}, {}});
        Step();
    }
    void Touch(engine::TouchPhase phase, engine::Vec2 at, int finger = 0) {
        Frame({engine::Touch{finger, phase, at, {}, 1}});
    }
    void Key(const std::string& key) {
        touches.QueueKey(key);
        Step();
    }
};

// Counts the runs of an event.
struct Counter {
    int count = 0;
    void Listen(engine::Event& e) {
        e.AddListener([this] { ++count; });
    }
};

}  // namespace inputtest
