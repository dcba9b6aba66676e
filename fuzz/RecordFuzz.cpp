// Fuzzes the loading of the saved records: the input is the content of "stats.dat",
// "state.dat" and a category's history file at once, and each is loaded as its own record type
// with FileIO::LoadFile. A record that loads must save and load again to an equal record; one
// that does not load must simply give none (the caller then starts a fresh record).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/CategoryHistory.h"
#include "engine/AppContext.h"
#include "persistence/SavedStateData.h"
#include "persistence/StatsData.h"
#include "support/FuzzSupport.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

using fuzz::Check;
using fuzz::Fail;

void WriteRaw(std::string_view path, std::string_view bytes) {
    std::ofstream out(FileIO::PathFor(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "the scratch file can be written");
}

template <class R>
void CheckRoundTrip(std::string_view path, std::string_view bytes) {
    WriteRaw(path, bytes);
    const std::optional<R> loaded = FileIO::LoadFile<R>(path);
    if (!loaded) return;
    // Every field is in the JSON form, so equal forms mean equal records.
    const nlohmann::json first = *loaded;
    if (const SaveResult saved = FileIO::SaveFile(path, *loaded); !saved) {
        Fail("a loaded {} cannot be saved: {}", R::kRecordType, saved.error);
    }
    const std::optional<R> reloaded = FileIO::LoadFile<R>(path);
    if (!reloaded) Fail("a saved {} does not load again", R::kRecordType);
    const nlohmann::json second = *reloaded;
    if (first != second) {
        Fail("a {} changed on its way through a save:\n  loaded   {}\n  reloaded {}",
             R::kRecordType, first.dump(), second.dump());
    }
}

}  // namespace
}  // namespace tells

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tells::fuzz::SilenceLog();
    static auto* context =
        new tells::AppContext(tells::AppConfig{.dataDir = tells::fuzz::ScratchFolder()});
    (void)context;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tells;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip<StatsData>("stats.dat", bytes);
    CheckRoundTrip<SavedStateData>("state.dat", bytes);
    CheckRoundTrip<CategoryHistory>("animals-history", bytes);
    return 0;
}
