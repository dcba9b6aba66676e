// Loading the shipped content as the game does at start-up: every category of the real assets
// (the category registry's start: the category list and files, four tables per category and
// their histories), and the localization table, alone and as the service's start (the table
// and the choice of the start-up language). Each run starts from a fresh context with an
// empty data folder, as on a first launch; only the loading itself is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "ScratchFolder.h"
#include "content/HashedGDocData.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "content/Resources.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "persistence/SavedState.h"

namespace tells {
namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<AppContext> FreshContext(const bench::ScratchFolder& data) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
    AppConfig config;
    config.dataDir = data.Path();
    return std::make_unique<AppContext>(config);
}

/// The bytes of the shipped table resources, the localization table aside.
std::int64_t CategoryResourceBytes(const std::filesystem::path& assetDir) {
    std::int64_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir / "resources", ec)) {
        if (entry.path().stem() != "loco-0")
            total += static_cast<std::int64_t>(entry.file_size(ec));
    }
    return total;
}

void BM_LoadAllCategories(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    Platform::SetPreferredLanguagesForTest(std::vector<std::string>{"en"});
    bench::ScratchFolder data;
    std::size_t categories = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        auto context = FreshContext(data);
        bytes = CategoryResourceBytes(context->AssetDir());
        Loco::creationSettings = {};
        Loco::Instance();  // the categories take its language; its own load is timed below

        const auto start = Clock::now();
        QuestionMaster* registry = QuestionMaster::Instance();
        registry->categoryList = CategoryList::Load(context->AssetDir());
        context->Ui().Step(1.0f / 60);  // the registry builds every category when it starts
        const auto end = Clock::now();

        categories = registry->categories.size();
        if (categories == 0 || !registry->currentCategory) {
            state.SkipWithError("the shipped categories did not load");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["categories"] = static_cast<double>(categories);
    Platform::SetPreferredLanguagesForTest(std::nullopt);
}
// A fixed count: each run also makes and tears down a context (the sound service's clips are
// most of that), which the manual time leaves out but the clock on the wall does not.
BENCHMARK(BM_LoadAllCategories)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_LoadLocalizationTable(benchmark::State& state) {
    AppContext context;
    const std::string sheetId = Loco::Settings{}.locSheetId;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(
        Resources::PathFor(HashedGDocData::GetFilePath(sheetId, "")), ec);
    std::size_t keys = 0;
    for (auto _ : state) {
        HashedGDocData table(sheetId, "");
        if (!table.IsReady()) {
            state.SkipWithError("the localization table did not load");
            break;
        }
        keys = table.hashedData.size();
        benchmark::DoNotOptimize(keys);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(ec ? 0 : bytes));
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_LoadLocalizationTable)->Unit(benchmark::kMicrosecond);

void BM_StartLocalization(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    Platform::SetPreferredLanguagesForTest(std::vector<std::string>{"en"});
    bench::ScratchFolder data;
    for (auto _ : state) {
        auto context = FreshContext(data);
        // The saved state holds the saved language; it also brings the sound service up,
        // whose clips cost far more than the table and are not what this measures.
        SavedState::Instance();
        Loco::creationSettings = {};
        const auto start = Clock::now();
        Loco* loco = Loco::Instance();  // reads the table and chooses the start-up language
        const auto end = Clock::now();
        if (!loco || !loco->locData || !loco->locData->IsReady()) {
            state.SkipWithError("the localization did not start");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    Platform::SetPreferredLanguagesForTest(std::nullopt);
}
BENCHMARK(BM_StartLocalization)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tells
