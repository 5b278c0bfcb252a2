// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/web/WebFetch.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"

namespace engine {

namespace {
// The longest rest while nothing moves: what arrives without an event (a download's answer)
// is taken within this.
constexpr double kLongestRest = 0.25;

double Now() {
    return emscripten_get_now() / 1000.0;
}
}  // namespace

WebPlatform::WebPlatform(Engine& engine) : engine(engine), pacer(60.0, 0.1, Now, [](double) {}) {}

// The engine holds a plain pointer to input, so it is cleared here unless another source has taken
// its place.
WebPlatform::~WebPlatform() {
    if (engine.inputSource == input.get()) engine.inputSource = nullptr;
}

std::unique_ptr<WebPlatform> WebPlatform::Create(Engine& engine, std::string& error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform(engine));
    PlatformOptions options;
    WebPage::CanvasSize(options.window.width, options.window.height);
    p->sdl = SdlPlatform::Create(engine, options, error);
    if (!p->sdl) return nullptr;
    if (SdlInput* device = p->sdl->Input()) {
        p->input = std::make_unique<WebInput>(*device);
        engine.inputSource = p->input.get();
    }
    return p;
}

InputSource* WebPlatform::Input() {
    return input.get();
}

bool WebPlatform::Frame() {
    // The sounds come after the first screens: a loop asked for before starts once it is here
    // (looked at when a fetch has ended: each look asks the file system for every waiting loop).
    const auto* fetch = dynamic_cast<const WebAssetFetch*>(engine.services.Get<AssetFetch>());
    const std::size_t endings = fetch ? fetch->Endings() : 0;
    if (!fetch || endings != fetchEndings) {
        fetchEndings = endings;
        if (auto* sound = dynamic_cast<SdlAudioDevice*>(&sdl->Audio())) sound->StartArrived();
    }
    // The safe area changes with the phone's turn; looked at a few times a second.
    bool turned = false;
    if (frames++ % 15 == 0) {
        const WebPage::Insets safe = WebPage::SafeArea();
        int cssWidth = 0, cssHeight = 0;
        WebPage::CanvasSize(cssWidth, cssHeight);
        const float perCss =
            cssWidth > 0 ? engine.screen.width / static_cast<float>(cssWidth) : 1.f;
        const float left = safe.left * perCss, top = safe.top * perCss;
        const float right = safe.right * perCss, bottom = safe.bottom * perCss;
        turned = left != engine.screen.safeLeft || top != engine.screen.safeTop ||
                 right != engine.screen.safeRight || bottom != engine.screen.safeBottom;
        engine.screen.safeLeft = left;
        engine.screen.safeTop = top;
        engine.screen.safeRight = right;
        engine.screen.safeBottom = bottom;
    }
    if (resting) {
        // Nothing moves: no step and no drawing in this animation frame, until an event comes,
        // the safe area changes or the world's next change is due; then one step by the whole
        // time rested.
        const bool waiting = input ? input->Collect() : sdl->Input() && sdl->Input()->HasEvents();
        if (pacer.SinceLast() < restFor && !waiting && !turned) return false;
        resting = false;
        nextStep = pacer.Rested(kLongestRest + 0.1);
    }
    engine.Step(nextStep);
    sdl->Device().Apply();
    SdlRenderer& renderer = sdl->Renderer();
    const bool repaint = sdl->Input() && sdl->Input()->TakeRepaint();
    if (renderer.HasUnshownFrame() || repaint) renderer.Present();
    const double quiet = std::min(engine.QuietSeconds(), kLongestRest);
    if (quiet >= pacer.Interval()) {
        resting = true;
        restFor = quiet;
    } else {
        nextStep = pacer.Next();
    }
    return true;
}

}  // namespace engine
