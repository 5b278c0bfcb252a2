// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out texts far longer than a label's, up to 100,000 line breaks, 2,000,000 characters
// and 50,000 combining marks: the time grows linearly with the length (each benchmark reports
// its fitted complexity, which should read O(N)), for text wrapped at a label's width and not.
// Drawing a label of 100,000 lines is timed too, from a texture of bounded size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextLayout.h"

namespace {

using engine::FontLibrary;
using engine::TextLayout;

std::string Repeat(std::size_t n, std::string_view piece) {
    std::string out;
    out.reserve(n * piece.size());
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

struct Fonts {
    Fonts() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        fonts = std::make_unique<FontLibrary>(log);
    }
    engine::Log log;
    std::unique_ptr<FontLibrary> fonts;
};

FontLibrary& SharedFonts() {
    static Fonts fonts;
    return *fonts.fonts;
}

// `unit` repeated N times (N = the benchmark's argument), laid out at 24 px, wrapped at a
// label's 320 px (or not at all, when `wrap` is 0). N is counted in units.
void Lay(benchmark::State& state, std::string_view unit, int wrap) {
    FontLibrary& fonts = SharedFonts();
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text = Repeat(n, unit);
    const engine::FontChain& chain = fonts.Chain("", false);
    std::size_t lines = 0;
    for (auto _ : state) {
        engine::TextBlock block = TextLayout::Lay(fonts, chain, 24, false, text, wrap);
        lines = block.lines.size();
        benchmark::DoNotOptimize(block);
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LayLineBreaks(benchmark::State& state) {
    Lay(state, "ab\n", 320);
}
void BM_LayWordsWrapped(benchmark::State& state) {
    Lay(state, "word ", 320);
}
void BM_LayWordsOneLine(benchmark::State& state) {
    Lay(state, "word ", 0);
}
void BM_LayOneLongWordWrapped(benchmark::State& state) {
    Lay(state, "a", 320);
}
void BM_LayCombiningMarks(benchmark::State& state) {
    Lay(state, "\u0301", 320);
}
void BM_LayChineseWrapped(benchmark::State& state) {
    Lay(state, "真", 320);
}

BENCHMARK(BM_LayLineBreaks)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayWordsWrapped)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 400000)  // 2,000,000 characters
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayWordsOneLine)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 400000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOneLongWordWrapped)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 2000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayCombiningMarks)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 50000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayChineseWrapped)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Rendering a label of N lines into its texture (the cache dropped each time): bounded by the
// texture's side, whatever N.
void BM_RenderLineBreaks(benchmark::State& state) {
    FontLibrary& fonts = SharedFonts();
    std::string error;
    auto window = engine::SdlWindow::OpenOffscreen(360, 640, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::TextCache cache(window->Renderer(), fonts);
    const engine::TextCache::Key key{
        Repeat(static_cast<std::size_t>(state.range(0)), "Line\n"), "", 24, 320, 0, false};
    for (auto _ : state) {
        cache.Clear();
        benchmark::DoNotOptimize(cache.Get(key).texture);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderLineBreaks)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
