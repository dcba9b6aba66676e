/*
 * Gives each test its own data folder and a seeded context, and moves time on by stepping the
 * interface. TempDir also serves on its own wherever a test needs a scratch folder.
 */
#include "support/TestContext.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace tells::test {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory(parent, ec) ? parent : std::filesystem::temp_directory_path();
    // The process id separates test processes running side by side, the counter separates folders
    // within one process, and the random number guards against leftovers of an earlier process
    // with the same id.
    path_ = base / ("tells-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                    "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken away the owner's rights to the folder, which would stop its removal.
    // Errors go to `ec` because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

TestContext::TestContext(std::uint64_t seed) {
    AppConfig config;
    // The folder is declared before the context, so it is removed only after the context is gone.
    config.dataDir = dataDir_.Path();
    config.seed = seed;
    config.seeded = true;
    context_ = std::make_unique<AppContext>(config);
}

void TestContext::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) context_->Ui().Step(delta);
}

void TestContext::StepSeconds(float seconds, float delta) {
    // The loop that follows allows a millionth of a second for rounding, so that a sum falling
    // just short of `end` does not cost an extra frame.
    const double end = context_->GetClock().Time() + seconds;
    while (context_->GetClock().Time() < end - 1e-6) context_->Ui().Step(delta);
}

std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(TELLS_TEST_FIXTURES) / relative;
}

std::filesystem::path OutputPath(const std::string& relative) {
    auto p = std::filesystem::path(TELLS_TEST_OUTPUT) / relative;
    std::filesystem::create_directories(p.parent_path());
    return p;
}

}  // namespace tells::test
