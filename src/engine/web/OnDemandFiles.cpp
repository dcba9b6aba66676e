// Files the browser build fetches on first need (the site's ondemand/ folder, e.g. the whole
// emoji font): each is fetched once, into the same path of the page's file system, which is
// also its address relative to the page; the service worker keeps it for offline play after.
#include <emscripten.h>

#include <map>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace tells::Platform {
namespace {

enum class Fetch { Pending, Arrived, Failed };

std::map<std::string, Fetch>& Fetches() {
    static auto* fetches = new std::map<std::string, Fetch>;  // as long as the page
    return *fetches;
}

std::uint64_t& Arrivals() {
    static std::uint64_t arrivals = 0;
    return arrivals;
}

void Arrived(const char* file) {
    Fetches()[file] = Fetch::Arrived;
    ++Arrivals();
    Log::Info("Fetched {}", file);
}

void Failed(const char* file) {
    Fetches()[file] = Fetch::Failed;
    Log::Warning("Unable to fetch {}; what needs it is drawn without it", file);
}

}  // namespace

bool FetchOnDemand(const std::filesystem::path& file) {
    if (TestDouble* fake = TestDouble::Current()) {
        fake->fetchedOnDemand.push_back(file);
        return true;
    }
    const std::string path = file.lexically_normal().string();
    // Only the site's own on-demand folder: nothing else of the page's files comes from afar.
    if (!path.starts_with("/ondemand/") || path.find("..") != std::string::npos) return false;
    auto [it, first] = Fetches().try_emplace(path, Fetch::Pending);
    if (!first) return it->second != Fetch::Failed;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    emscripten_async_wget(path.substr(1).c_str(), path.c_str(), Arrived, Failed);
    return true;
}

std::uint64_t OnDemandArrivals() {
    if (const TestDouble* fake = TestDouble::Current()) return fake->onDemandArrivals;
    return Arrivals();
}

}  // namespace tells::Platform
