// The on-demand files on the desktop: every file the game ships is there from the start.
#include "engine/Platform.h"

namespace tells::Platform {

bool FetchOnDemand(const std::filesystem::path& file) {
    if (TestDouble* fake = TestDouble::Current()) {
        fake->fetchedOnDemand.push_back(file);
        return true;
    }
    return false;
}

std::uint64_t OnDemandArrivals() {
    const TestDouble* fake = TestDouble::Current();
    return fake ? fake->onDemandArrivals : 0;
}

}  // namespace tells::Platform
