#pragma once
// SDL services the app needs before and around the window: the headless drivers and the
// folder for saved files.

#include <filesystem>

namespace tells::SdlSystem {

/// Makes SDL use its offscreen video driver and the dummy audio driver: no display and no
/// sound device needed. Call before any SDL subsystem starts.
void UseHeadlessDrivers();
/// The per-user folder for the game's saved files (created if missing); empty when the
/// platform has none.
std::filesystem::path PrefPath(const char* organisation, const char* application);

}  // namespace tells::SdlSystem
