#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"

namespace engine {

namespace {
double Now() {
    return emscripten_get_now() / 1000.0;
}
}  // namespace

WebPlatform::WebPlatform(Engine& engine) : engine(engine), pacer(60.0, 0.1, Now, [](double) {}) {}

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

void WebPlatform::Frame() {
    // The sounds come after the first screens: a loop asked for before starts once it is here.
    if (auto* sound = dynamic_cast<SdlAudioDevice*>(&sdl->Audio())) sound->StartArrived();
    // The safe area changes with the phone's turn; looked at a few times a second.
    if (frames++ % 15 == 0) {
        const WebPage::Insets safe = WebPage::SafeArea();
        int cssWidth = 0, cssHeight = 0;
        WebPage::CanvasSize(cssWidth, cssHeight);
        const float perCss =
            cssWidth > 0 ? engine.screen.width / static_cast<float>(cssWidth) : 1.f;
        engine.screen.safeLeft = safe.left * perCss;
        engine.screen.safeTop = safe.top * perCss;
        engine.screen.safeRight = safe.right * perCss;
        engine.screen.safeBottom = safe.bottom * perCss;
    }
    engine.Step(nextStep);
    sdl->Device().Apply();
    sdl->Renderer().Present();
    nextStep = pacer.Next();
}

}  // namespace engine
