#pragma once
// A new, private, empty folder under the system's temporary folder, removed with everything in
// it when this goes: for runs that must never touch a player's own data folder (automatic play,
// simulations, the screenshot tour, benchmarks). Its path is empty when no folder could be made.

#include <filesystem>
#include <string_view>

namespace tells {

class ScratchFolder {
public:
    /// The folder's name starts with `prefix` ("tells-autoplay" → tells-autoplay-XXXXXX).
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

}  // namespace tells
