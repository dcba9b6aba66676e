/*
 * Switches SDL to drivers that need no display or sound device, and turns SDL's folder for saved
 * files into a path.
 */
#include "engine/sdl/SdlSystem.h"

#include <SDL.h>

#include "engine/Log.h"

namespace tells::SdlSystem {

void UseHeadlessDrivers() {
    // The 1 replaces a value already in the environment, which would win over the hints set below.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Offscreen, SDL would present through software GL: slower frames and ~85 MiB for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::filesystem::path PrefPath(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        Log::Error("No folder for saved files: {}", SDL_GetError());
        return {};
    }
    // Copied first, because the string from SDL is freed next.
    std::filesystem::path out = path;
    SDL_free(path);
    return out;
}

}  // namespace tells::SdlSystem
