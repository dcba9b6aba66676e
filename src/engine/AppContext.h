#pragma once
// The application context: the clock, the random source, the live interface and the records
// of the single-instance services. One context is current at a time; a test makes its own, so
// no two tests share a service.

#include <filesystem>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Clock.h"
#include "engine/Handle.h"
#include "engine/Interface.h"
#include "engine/Random.h"

namespace tells {

class Component;

struct AppConfig {
    /// The private data folder; empty means "do not write anything" until one is set.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir = TELLS_ASSET_DIR;
    std::uint64_t seed = 0;
    bool seeded = false;
    /// Developer aids (fast clock, developer menu) are available.
    bool devMode = false;
};

class AppContext {
public:
    struct ServiceRecord {
        bool applicationIsQuitting = false;
        Handle<Component> instance;
    };

    explicit AppContext(AppConfig config = {});
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    /// Tears the interface down (services run their destruction hooks), then stops being current.
    ~AppContext();

    /// The current context; aborts with a clear message when there is none.
    static AppContext& Current();
    static AppContext* CurrentOrNull();

    Clock& GetClock() { return clock_; }
    /// The game's draws: categories, words, who is out, the order of turns and votes.
    Random& GetRandom() { return random_; }
    /// Draws that only change how things look or sound (the background's pictures, particles,
    /// a sound's pitch, a flicker of words). They never take from the game's draws, so how long
    /// a screen stays open never changes who is out or what a card says.
    Random& GetCosmeticRandom() { return cosmeticRandom_; }
    Interface& Ui() { return *ui_; }
    const AppConfig& Config() const { return config_; }
    AppConfig& MutableConfig() { return config_; }
    const std::filesystem::path& DataDir() const { return config_.dataDir; }
    const std::filesystem::path& AssetDir() const { return config_.assetDir; }
    bool TearingDown() const { return tearingDown_; }

    ServiceRecord& Service(std::type_index type) { return services_[type]; }
    std::recursive_mutex& ServiceLock() { return serviceLock_; }

private:
    AppConfig config_;
    Clock clock_;
    Random random_;
    Random cosmeticRandom_;
    std::unordered_map<std::type_index, ServiceRecord> services_;
    std::recursive_mutex serviceLock_;
    bool tearingDown_ = false;
    AppContext* previous_ = nullptr;
    std::unique_ptr<Interface> ui_;
};

}  // namespace tells
