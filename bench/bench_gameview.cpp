// SPDX-License-Identifier: GPL-3.0-or-later
// The game view and the win view of the presentation, in a world laid out like the game's
// (two 720 x 510 pictures in masking scroll views, ten markers, icons, time bar, particle
// effects; the win view with its medals, crown and effects), headless:
//   GameSetUi         a bundled level into the hidden game view: picture B decoded into the
//                     existing texture, markers placed and sized, zoom reset (goal: < 5 ms)
//   LevelPair         picture A decoded as selecting the level does, then GameSetUi: both
//                     pictures of a bundled 720 x 510 JPEG pair (goal: < 5 ms)
//   GameFrameZoomed   one frame step of the game view zoomed in and panned, with both particle
//                     effects playing (goal: < 0.5 ms)
//   WinFrameShimmer   one frame step of the win view during the shimmer (goal: < 0.5 ms)
#include <benchmark/benchmark.h>

#include "engine/media/Texture.h"
#include "tests/ui/GameViewWorld.h"

namespace {

using gametest::GameViewWorld;

void GameSetUi(benchmark::State& state) {
    GameViewWorld w;
    int id = 1;
    for (auto _ : state) {
        w.ui->GameSetUi(id);
        id = id % 10 + 1;  // ten different pictures: no decoder cache helps
    }
    if (w.Errors()) state.SkipWithError(w.ErrorText().c_str());
}
BENCHMARK(GameSetUi)->Unit(benchmark::kMillisecond);

void LevelPair(benchmark::State& state) {
    GameViewWorld w;
    int id = 1;
    for (auto _ : state) {
        const std::string name = "level_" + std::to_string(id) + "_a";
        auto bytes = w.engine.resources.LoadBytes(name);
        w.ui->textureA->LoadImage(*bytes, w.engine.log, name);
        w.ui->GameSetUi(id);
        id = id % 10 + 1;
    }
    if (w.Errors()) state.SkipWithError(w.ErrorText().c_str());
}
BENCHMARK(LevelPair)->Unit(benchmark::kMillisecond);

void GameFrameZoomed(benchmark::State& state) {
    GameViewWorld w;
    w.ui->GameSetUi(1);
    w.ui->GameResetUiDiffs();
    w.ShowGame();
    // Both effects keep playing: a steady stream rather than one burst that dies out.
    for (engine::ParticleSystem* p : {w.particlesLife, w.particlesHint}) {
        p->looping = true;
        p->emissionRate = 30.f;
        p->startLifetime = {1.f, 1.5f};
    }
    w.ui->GameShowHit(1, 2);
    w.ui->GameHideLife(3, 1, GameViewWorld::ScreenOf(*w.imageA));
    w.ui->GameShowHints(3);
    w.particlesLife->Play();
    w.ui->GameZoomStart();
    w.ui->GameZoomUpdate(0.8f);
    w.ui->GameZoomPanUpdate({40.f, -25.f}, 0.004f);
    w.Tick(120);
    float t = 0.8f;
    for (auto _ : state) {
        // A zooming frame, as the pinch drives it.
        t = t > 0.95f ? 0.8f : t + 0.001f;
        w.ui->GameZoomUpdate(t);
        w.Tick();
    }
    state.counters["particles"] =
        static_cast<double>(w.particlesLife->ParticleCount() + w.particlesHint->ParticleCount());
    if (w.Errors()) state.SkipWithError(w.ErrorText().c_str());
}
BENCHMARK(GameFrameZoomed)->Unit(benchmark::kMicrosecond);

void WinFrameShimmer(benchmark::State& state) {
    GameViewWorld w;
    w.ui->StateWinResetView();
    w.ui->StateWinUpdateResults(spotfive::Results::Gold, spotfive::Results::Gold,
                                spotfive::Results::Gold);
    w.ui->ToggleView(true, spotfive::States::Win);
    w.ui->StateWinPlayView(false, true);
    w.Tick(4 * 60);  // past the shimmer's start at 3.4 s
    if (!w.shimmer->IsPlaying()) state.SkipWithError("the shimmer is not playing");
    for (auto _ : state) w.Tick();
    state.counters["particles"] =
        static_cast<double>(w.shimmer->ParticleCount() + w.stars->ParticleCount());
    if (w.Errors()) state.SkipWithError(w.ErrorText().c_str());
}
BENCHMARK(WinFrameShimmer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
