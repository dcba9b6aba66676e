// Reading the CSV sheet tables: the reader alone over text in memory, and a whole localized
// table loaded from its resource file, on generated tables of 1 MB and 10 MB. Throughput is in
// bytes per second; the complexity lines (BigO, RMS) show how the time grows from 1 to 10 MB.
//
// The generated tables look like the shipped ones, only longer: five language columns, a byte
// order mark, CRLF line ends, a comment line now and then, accented words, padded fields, and
// quoted fields with commas, doubled quotes and line breaks.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFolder.h"
#include "content/CsvReader.h"
#include "content/LocalizedGDocData.h"
#include "content/Resources.h"
#include "engine/AppContext.h"
#include "engine/Log.h"

namespace tells {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

std::string GenerateTable(std::size_t bytes) {
    static constexpr std::array<std::string_view, 10> kWords = {
        "Dog",      "Chien",   "Hund",   "Perro",  "Cachorro", "Äpfel und Birnen",
        "Ça alors", "coração", "Straße", "¿Quién?"};
    std::string out =
        "\xEF\xBB\xBF"
        "EN_US,FR,DE,ES,PT_BR\r\n";
    out.reserve(bytes + 256);
    for (std::size_t row = 0; out.size() < bytes; ++row) {
        if (row % 50 == 0) out += "# a comment line, skipped by the reader\r\n";
        for (std::size_t column = 0; column < 5; ++column) {
            if (column > 0) out += ',';
            const std::string_view word = kWords[(row * 7 + column) % kWords.size()];
            switch ((row + column) % 4) {
                case 0:
                    out += word;
                    break;
                case 1:  // padding that the reader trims
                    out.append("  ").append(word).append("  ");
                    break;
                case 2:
                    out.append("\"").append(word).append(", with a comma\"");
                    break;
                default:
                    out.append("\"Say \"\"").append(word).append("\"\"\r\nover two lines\"");
                    break;
            }
        }
        out += "\r\n";
    }
    return out;
}

void BM_CsvReader(benchmark::State& state) {
    const std::string text = GenerateTable(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    std::vector<std::string> fields;
    std::size_t rows = 0;
    for (auto _ : state) {
        CsvReader reader(text);
        if (!reader.ReadHeader()) {
            state.SkipWithError("the generated table has no header");
            break;
        }
        while (reader.ReadRow(fields) == CsvReader::Result::Row)
            benchmark::DoNotOptimize(fields.data());
        if (!reader.ErrorMessage().empty()) {
            state.SkipWithError(reader.ErrorMessage().c_str());
            break;
        }
        rows = reader.RowsRead();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CsvReader)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("MB")
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LocalizedTableLoad(benchmark::State& state) {
    const std::string text = GenerateTable(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    bench::ScratchFolder assets;
    AppConfig config;
    config.assetDir = assets.Path();
    AppContext context(config);
    const std::string sheetId = "bench" + std::to_string(state.range(0));
    const auto file = Resources::PathFor(LocalizedGDocData::GetFilePath(sheetId, ""));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));

    int rows = 0;
    for (auto _ : state) {
        LocalizedGDocData table(sheetId, "");
        if (!table.IsReady()) {
            state.SkipWithError("the generated table did not load");
            break;
        }
        rows = table.StringCount();
        benchmark::DoNotOptimize(table.columns.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LocalizedTableLoad)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("MB")
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tells
