#pragma once
// A private, empty folder under the system's temporary folder for one benchmark, removed when
// it goes out of scope: the benchmarks write their generated tables and the game's record
// files there, never into the source tree or the player's data.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tells::bench {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tells-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make a scratch folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tells::bench
