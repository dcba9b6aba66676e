#pragma once
// A fresh application context per test, with its own temporary data folder, and helpers that
// step frames with a fixed delta (tests never sleep).

#include <filesystem>
#include <string>

#include "engine/AppContext.h"

namespace tells::test {

/// A unique, empty folder under the system's temporary folder, removed when destroyed.
class TempDir {
public:
    TempDir();
    /// A fresh folder inside `parent` (the system's temporary folder when it is no folder).
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestContext {
public:
    explicit TestContext(std::uint64_t seed = 12345);
    AppContext& Context() { return *context_; }
    Interface& Ui() { return context_->Ui(); }
    Clock& GetClock() { return context_->GetClock(); }
    Random& GetRandom() { return context_->GetRandom(); }
    Random& GetCosmeticRandom() { return context_->GetCosmeticRandom(); }
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

    /// Runs `frames` frames of `delta` seconds each.
    void StepFrames(int frames, float delta = 1.0f / 60.0f);
    /// Runs frames of `delta` until at least `seconds` of scaled time have passed.
    void StepSeconds(float seconds, float delta = 1.0f / 60.0f);

private:
    TempDir dataDir_;
    std::unique_ptr<AppContext> context_;
};

/// The folder of the test fixtures in the source tree.
std::filesystem::path FixturePath(const std::string& relative);
/// A folder under the build tree for files a person may want to look at (screenshots).
std::filesystem::path OutputPath(const std::string& relative);

}  // namespace tells::test
