/*
 * Contexts nest: each new one becomes current and remembers the one it replaced, so they must be
 * destroyed in reverse order of creation.
 */
#include "engine/AppContext.h"

#include <cstdio>
#include <cstdlib>

namespace tells {
namespace {
AppContext*& CurrentRef() {
    static AppContext* current = nullptr;
    return current;
}
}  // namespace

AppContext::AppContext(AppConfig config)
    : config_(std::move(config)),
      random_(config_.seeded ? config_.seed : std::random_device{}()),
      // A seeded run repeats its looks too, from a source of their own.
      cosmeticRandom_(config_.seeded ? config_.seed ^ 0x9e3779b97f4a7c15ULL
                                     : std::random_device{}()) {
    previous_ = CurrentRef();
    // Set before the interface is built, so code run by its construction already finds this
    // context.
    CurrentRef() = this;
    ui_ = std::make_unique<Interface>(clock_, this);
}

AppContext::~AppContext() {
    tearingDown_ = true;
    ui_->TearDown();
    // Freed while this context is still current, so component destructors can still call
    // Current().
    ui_.reset();
    CurrentRef() = previous_;
}

AppContext& AppContext::Current() {
    AppContext* c = CurrentRef();
    if (!c) {
        std::fprintf(stderr, "No application context: create an AppContext first.\n");
        std::abort();
    }
    return *c;
}

AppContext* AppContext::CurrentOrNull() {
    return CurrentRef();
}

}  // namespace tells
