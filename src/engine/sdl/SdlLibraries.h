#pragma once
// Keeps SDL's font and picture libraries (and optionally the video subsystem) initialised for
// as long as an object that needs them lives. SDL counts the initialisations, so several
// owners may overlap.

#include <string>

namespace tells {

class SdlLibraries {
public:
    /// `video` also starts the video and event subsystems (for a window).
    explicit SdlLibraries(bool video = false);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    /// False when a library failed to start; Error() says why.
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool video_ = false;
    bool videoUp_ = false;
    bool ttfUp_ = false;
    bool imageUp_ = false;
    bool ok_ = true;
    std::string error_;
};

}  // namespace tells
