/*
 * Sets a record aside by renaming it in its own folder; file-system errors come back as codes and
 * end in the log.
 */
#include "persistence/RecordBackup.h"

#include <filesystem>

#include "engine/Log.h"
#include "toolkit/FileIO.h"

namespace tells {

void KeepUnreadableRecord(std::string_view path) {
    if (FileIO::DataDirectory().empty()) return;
    const auto file = FileIO::PathFor(path);
    std::error_code ec;
    // A failed lookup also counts as missing, so nothing is moved or logged.
    if (!std::filesystem::exists(file, ec)) return;
    // The suffix follows the whole name: "state.dat" becomes "state.dat.unreadable".
    const auto kept = std::filesystem::path(file.string() + ".unreadable");
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        Log::Warning("{} could not be read and could not be set aside: {}", std::string(path),
                     ec.message());
    } else {
        Log::Warning("{} could not be read; kept as {} and starting afresh", std::string(path),
                     kept.filename().string());
    }
}

}  // namespace tells
