// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/LogicController.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"

namespace spotfive {

// Reaches the presentation's private show, hide and fade operations from the tests.
struct UiControllerTestAccess {
    static engine::SceneObject* View(const UiController& ui, States s) {
        return ui.GetViewByState(s);
    }
    static void ToggleElem(UiController& ui, bool v, engine::SceneObject* e) {
        ui.ToggleElem(v, e);
    }
    static void ToggleElemFading(UiController& ui, bool v, engine::SceneObject* e) {
        ui.ToggleElemFading(v, e);
    }
    static void ToggleElemFading(UiController& ui, bool v, engine::SceneObject* e, float d) {
        ui.ToggleElemFading(v, e, d);
    }
    static void ToggleElemFading(UiController& ui, bool v, engine::SceneObject* e,
                                 engine::Component* cb, const std::string& name) {
        ui.ToggleElemFading(v, e, cb, name);
    }
    static void SwapElemFading(UiController& ui, engine::SceneObject* in,
                               engine::SceneObject* out) {
        ui.SwapElemFading(in, out);
    }
};

}  // namespace spotfive

namespace uitest {

// A game controller that notes each run of the two operations the fades call back by name,
// with the input lock as it was at that moment.
class RecordingController : public spotfive::LogicController {
    SPOT_COMPONENT(RecordingController)
public:
    std::vector<std::string> calls;
    void StateWinSet() {
        calls.push_back(std::string("StateWinSet lock=") + (GetTakeInput() ? "on" : "off"));
    }
    void StateLosePlay() {
        calls.push_back(std::string("StateLosePlay lock=") + (GetTakeInput() ? "on" : "off"));
    }

protected:
    // The start-up sequence needs the data store and the audio, which these worlds leave out.
    void Start() override {}
};
inline void RecordingController::Describe(engine::TypeInfo<RecordingController>& t) {
    t.Inherit<spotfive::LogicController>()
        .Op("StateWinSet", &RecordingController::StateWinSet)
        .Op("StateLosePlay", &RecordingController::StateLosePlay);
}

// Frames of 1/16 s, exact in binary: a 0.25 s fade is exactly four frames.
constexpr float kFrame = 0.0625f;

// The main object with the controller and the presentation, and a canvas of the eleven views,
// each with a group alpha and a fader, all hidden as at start.
struct UiWorld {
    engine::Engine engine;
    engine::SceneObject* main = nullptr;
    RecordingController* logic = nullptr;
    spotfive::UiController* ui = nullptr;
    engine::SceneObject* canvas = nullptr;

    UiWorld() {
        main = &engine.CreateObject("Main");
        logic = &main->AddComponent<RecordingController>();
        ui = &main->AddComponent<spotfive::UiController>();
        canvas = &engine.CreateObject("Canvas");
        ui->view_splash = MakeView("view_splash");
        ui->view_main = MakeView("view_main");
        ui->view_settings = MakeView("view_settings");
        ui->view_help = MakeView("view_help");
        ui->view_levels = MakeView("view_levels");
        ui->view_loading = MakeView("view_loading");
        ui->view_game = MakeView("view_game");
        ui->view_pause = MakeView("view_pause");
        ui->view_win = MakeView("view_win");
        ui->view_lose = MakeView("view_lose");
        ui->view_modal = MakeView("view_modal");
        Tick();  // the faders' first step: idle, they disable themselves
        for (auto& v : canvas->Children())
            spotfive::UiControllerTestAccess::ToggleElem(*ui, false, v.get());
    }

    engine::SceneObject* MakeView(const std::string& name) {
        engine::SceneObject& v = canvas->AddChild(name);
        v.AddComponent<engine::CanvasGroup>();
        v.AddComponent<spotfive::UiFader>();
        return &v;
    }
    engine::SceneObject& View(spotfive::States s) const {
        return *spotfive::UiControllerTestAccess::View(*ui, s);
    }
    static float Alpha(const engine::SceneObject& o) {
        return o.GetComponent<engine::CanvasGroup>()->alpha;
    }
    static spotfive::UiFader& Fader(const engine::SceneObject& o) {
        return *o.GetComponent<spotfive::UiFader>();
    }
    bool Lock() const { return logic->GetTakeInput(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    std::size_t Errors() const {
        return engine.log.Count(engine::LogLevel::Error) +
               engine.log.Count(engine::LogLevel::Exception);
    }
};

}  // namespace uitest
