#include "support/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace tells::fuzz {
namespace {

void RemoveScratchFolder();

// Allocated once and never freed, so that it outlives the exit handler that removes it.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path* path = [] {
        // A memory-backed folder where there is one: the record target writes (and syncs)
        // files for every input.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tells-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("tells fuzz: cannot make a scratch folder");
            std::abort();
        }
        auto* made = new std::filesystem::path(pattern);
        std::atexit(RemoveScratchFolder);
        return made;
    }();
    return *path;
}

void RemoveScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Scratch(), ec);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    return Scratch();
}

void SilenceLog() {
    // One past the highest level: nothing reaches standard error.
    Log::SetPrintLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "tells fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace tells::fuzz
