// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's main: the same game as the desktop's (GameApp), on the page's devices
// (WebBackend), with the frame handed to the browser. The page (platform/web/page) has mounted
// the saved data and, for a test, written the QA script named in its address (?script=) before
// this runs.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "platform/web/WebPage.h"
#include "qa/ScriptProbe.h"

namespace {

using spotfive::GameApp;
namespace page = engine::WebPage;

const char* const kScriptFile = "/qa/script.qa";
constexpr float kLoadSliceMilliseconds = 8.f;

std::unique_ptr<GameApp> app;
bool scripted = false;  // a script plays; the game plays on after it
bool over = false;
std::vector<std::string> problems;  // errors of the run, for a script's report
bool sawGameScene = false, sawMenu = false;
std::string shownState;  // the screen state the page was last told
int frames = 0;

// Frame times: all frames, and those with two fingers down (a pinch zoom), since the last report.
struct FrameTimes {
    std::vector<double> all, pinching;
};
FrameTimes times;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Summary(std::vector<double> ms) {
    std::ostringstream out;
    if (ms.empty()) return "{\"frames\":0}";
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    out << "{\"frames\":" << ms.size() << ",\"meanMs\":" << sum / ms.size()
        << ",\"p95Ms\":" << ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]
        << ",\"worstMs\":" << ms.back() << "}";
    return out.str();
}

// The moments the page reports for the start-up figures.
void Marks(engine::Engine& world) {
    if (frames == 1) page::Post("mark", "{\"name\":\"firstFrame\"}");
    if (!sawGameScene && world.SceneName() == GameApp::kGameScene &&
        world.SceneLoadsInFlight() == 0) {
        sawGameScene = true;
        page::Post("mark", "{\"name\":\"gameScene\"}");
    }
    if (auto* probe = world.services.Get<spotfive::ScriptProbe>()) {
        const auto state = probe->ScreenState(world);
        if (state && *state != shownState) {
            shownState = *state;
            page::Post("state", "{\"name\":" + Quoted(shownState) + "}");
        }
        if (!sawMenu && state && *state == "Main") {
            sawMenu = true;
            page::Post("mark", "{\"name\":\"mainMenu\"}");
        }
    }
}

void Tick() {
    if (over) return;
    engine::Engine& world = app->World();
    const double start = emscripten_get_now();
    const std::uint64_t stepped = world.time.frameCount;
    const bool going = app->Step();
    const double spent = emscripten_get_now() - start;
    ++frames;
    // Animation frames in which nothing moved (no step, no drawing) are not frames of the game.
    if (world.time.frameCount != stepped) {
        times.all.push_back(spent);
        if (world.input.TouchCount() >= 2) times.pinching.push_back(spent);
    }
    if (times.all.size() > 100000) times = {};
    Marks(world);
    if (going) return;
    const int code = app->Finish();
    if (scripted) {
        std::string shown;
        for (const auto& p : problems) shown += (shown.empty() ? "" : "; ") + p;
        page::Post("script",
                   "{\"code\":" + std::to_string(code) + ",\"problems\":" + Quoted(shown) + "}");
        scripted = false;
        app->PlayOn();
        return;
    }
    over = true;
    page::Post("ended", "{\"code\":" + std::to_string(code) + "}");
    emscripten_cancel_main_loop();
}

}  // namespace

// For the test: the frame times since the last report, posted as "frames".
extern "C" EMSCRIPTEN_KEEPALIVE void spot_frame_report() {
    page::Post("frames",
               "{\"all\":" + Summary(times.all) + ",\"pinching\":" + Summary(times.pinching) + "}");
    times = {};
}

int main() {
    spotfive::Options options;
    options.assets = "/assets";
    options.dataDir = "/data";
    const std::string lang = page::Parameter("lang");
    options.lang = engine::Localization::LanguageFromLocale(lang.empty() ? page::Language() : lang);
    options.trace = !page::Parameter("trace").empty();
    std::error_code ec;
    if (std::filesystem::is_regular_file(kScriptFile, ec)) {
        options.script = kScriptFile;
        scripted = true;
    }
    app = std::make_unique<GameApp>(options, spotfive::WebBackend::Open);
    app->onWorldReady = [](engine::Engine& world) {
        // The game's scene is built in slices of this many milliseconds a frame while the
        // start-up scene shows its still picture: slices of the desktop's length (drawn beside
        // an animation there) left the browser idle three frames in four of the load, and
        // longer ones would hold the page's frame too long on a slow phone.
        world.sceneLoadSettings.sliceMilliseconds = kLoadSliceMilliseconds;
        world.log.AddSink([](const engine::LogEntry& e) {
            if ((e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) &&
                problems.size() < 20)
                problems.push_back(e.text);
        });
    };
    if (!app->Begin()) {
        page::Post("ended", "{\"code\":" + std::to_string(app->Finish()) + "}");
        return 0;
    }
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
