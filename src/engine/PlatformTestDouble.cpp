// The stand-in for the device that tests install (engine/Platform.h): here, beside the engine,
// so that every platform layer (SDL's, the browser's, the desktop's) asks the same one.
#include "engine/Platform.h"

namespace tells::Platform {
namespace {

TestDouble*& Newest() {
    static TestDouble* newest = nullptr;
    return newest;
}

}  // namespace

TestDouble* TestDouble::Current() {
    return Newest();
}

TestDouble::TestDouble() : previous_(Newest()) {
    Newest() = this;
}

TestDouble::~TestDouble() {
    Newest() = previous_;
}

}  // namespace tells::Platform
