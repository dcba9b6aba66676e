#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace tells {

SdlLibraries::SdlLibraries(bool video) : video_(video) {
    if (video_) {
        videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!videoUp_) {
            ok_ = false;
            error_ = SDL_GetError();
        }
    }
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) {
        ok_ = false;
        error_ = TTF_GetError();
    }
    imageUp_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imageUp_) {
        ok_ = false;
        error_ = IMG_GetError();
    }
}

SdlLibraries::~SdlLibraries() {
    // IMG_Quit is not counted: leave the picture library up for other owners; it costs nothing.
    if (ttfUp_) TTF_Quit();
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace tells
