// Text rendering: a label laid out with auto-size and rendered, as screens do when they open.
// "Fresh" renders every text with empty caches (what every label cost before the caches);
// "NewBox" asks for known texts in boxes not seen before (the measure cache spares the
// auto-size search its measuring); "Again" asks for texts already rendered (the text cache
// answers). Names in other scripts and emoji go through the fallback faces and the shaper.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/AppContext.h"
#include "engine/draw/TextImage.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"

namespace tells {
namespace {

// Built once and shared by the benchmarks. The long sentence is there among short lines so that
// wrapping is measured too.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {
        "Pass the device to Zoë",
        "Every player but one sees the secret word; the one who is out must bluff their way "
        "through the questions without being caught.",
        "Ça alors ! Où est l'intrus ?",
        "Straße, Grüße und Spaß",
        "¿Quién está fuera? ¡Mañana!",
        "Não sei, ação e coração",
        "Who is out tonight?",
        "Vote for the player you think is out",
    };
    return texts;
}

// Cyrillic, Hebrew, Arabic, Devanagari, Chinese, Japanese and Korean, then two emoji made of
// several code points: a family held together by zero-width joiners, and a thumbs-up with a skin
// tone.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"Саша Петров",
                                                   "דנה כהן",
                                                   "محمد علي",
                                                   "प्रिया शर्मा",
                                                   "王小明",
                                                   "さくら 佐藤",
                                                   "김민준",
                                                   "\U0001F468\u200D\U0001F469\u200D\U0001F467 Fam",
                                                   "\U0001F44D\U0001F3FD Jo"};
    return names;
}

// Only the text and the box width vary, so two calls with the same arguments make equal requests,
// and a new width alone makes a different one.
TextRequest Request(const std::string& text, float boxWidth) {
    TextRequest r;
    r.text = text;
    r.autoSize = true;
    r.fontSize = 72;
    r.minFontSize = 50;
    r.box = {boxWidth, 220};
    return r;
}

// Keeps what outlives a renderer. The renderer is made apart, so a benchmark can choose between a
// new one with empty caches and one kept warm. It draws through the target's native renderer, so
// it must be destroyed before the stage; the benchmarks declare it after the stage for that.
struct Stage {
    Stage() : target(540, 960) {}
    std::unique_ptr<SdlRenderer> NewRenderer() {
        return std::make_unique<SdlRenderer>(target.NativeRenderer(), context.AssetDir());
    }
    AppContext context;
    SdlSurfaceTarget target;
};

// Called once after the timed loop, with the number of texts the loop asked for, which must be
// above zero as it is the divisor. The counters are plain values, not divided by time or
// iterations.
void Report(benchmark::State& state, SdlRenderer& renderer, std::int64_t texts) {
    state.counters["measured/text"] = benchmark::Counter(
        static_cast<double>(renderer.Measures().Misses()) / static_cast<double>(texts));
    state.counters["fonts opened"] = static_cast<double>(renderer.Fonts().FontsOpened());
}

// Each iteration makes and destroys its own renderer, so that cost is part of the time along with
// the eight texts.
void BM_TextFresh(benchmark::State& state) {
    Stage stage;
    std::int64_t texts = 0;
    std::int64_t measured = 0, opened = 0;
    for (auto _ : state) {
        auto renderer = stage.NewRenderer();
        for (const std::string& text : Texts()) {
            benchmark::DoNotOptimize(renderer->RenderText(Request(text, 700)));
            ++texts;
        }
        // The counts belong to this iteration's renderer and go with it, so they are added up
        // before it is destroyed.
        measured += renderer->Measures().Misses();
        opened += renderer->Fonts().FontsOpened();
    }
    state.counters["measured/text"] =
        benchmark::Counter(static_cast<double>(measured) / static_cast<double>(texts));
    // Divided by the iterations, not the texts: the fonts one new renderer opens for the whole
    // list.
    state.counters["fonts opened"] =
        benchmark::Counter(static_cast<double>(opened) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TextFresh)->Unit(benchmark::kMillisecond);

void BM_TextNewBox(benchmark::State& state) {
    Stage stage;
    auto renderer = stage.NewRenderer();
    for (const std::string& text : Texts()) renderer->RenderText(Request(text, 700));
    // The warm-up used 700, so even the first timed pass has a new width.
    float width = 701;
    std::int64_t texts = 0;
    for (auto _ : state) {
        for (const std::string& text : Texts()) {
            benchmark::DoNotOptimize(renderer->RenderText(Request(text, width)));
            ++texts;
        }
        // Widths run 701, 701.25, 701.5 and so on. A quarter is exact in binary, so the sum does
        // not round back to an earlier width until it passes four million.
        width += 0.25f;  // a box never asked for: a new rendering, on known measures
    }
    Report(state, *renderer, texts);
}
BENCHMARK(BM_TextNewBox)->Unit(benchmark::kMillisecond);

void BM_TextAgain(benchmark::State& state) {
    Stage stage;
    auto renderer = stage.NewRenderer();
    // Holding the images keeps them alive through the loop, whatever the cache does with images
    // nobody else uses. The timed requests must keep the same width of 700 to match them.
    std::vector<std::shared_ptr<const TextImage>> held;
    for (const std::string& text : Texts())
        held.push_back(renderer->RenderText(Request(text, 700)));
    for (auto _ : state) {
        for (const std::string& text : Texts())
            benchmark::DoNotOptimize(renderer->RenderText(Request(text, 700)));
    }
    state.counters["renders"] = static_cast<double>(renderer->Stats().textRenders);
}
BENCHMARK(BM_TextAgain)->Unit(benchmark::kMicrosecond);

void BM_NamesInEveryScript(benchmark::State& state) {
    Stage stage;
    auto renderer = stage.NewRenderer();
    for (const std::string& name : Names()) renderer->RenderText(Request(name, 700));  // faces open
    // As in BM_TextNewBox, each pass takes a width not used before, so the names are laid out
    // again instead of coming from the text cache.
    float width = 701;
    for (auto _ : state) {
        for (const std::string& name : Names())
            benchmark::DoNotOptimize(renderer->RenderText(Request(name, width)));
        width += 0.25f;
    }
    state.counters["fonts open"] = static_cast<double>(renderer->Fonts().OpenFonts());
}
BENCHMARK(BM_NamesInEveryScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tells
