// The floor for the game's start-up time: a bare SDL program that opens a window the way the
// game does (540 x 960, resizable, hi-DPI; an accelerated renderer with vsync, else software;
// headless: hidden on the offscreen driver with the software renderer), draws one line of text
// with SDL2_ttf in the game's UI face, presents that one frame, prints "first frame after N ms"
// (from the start of main) and exits. Whatever the game takes beyond this is its own.
//
// With --seconds S it goes on as the plainest game loop would: the same frame drawn and
// presented 60 times a second for S seconds, then "CPU N % of wall time" (the process' CPU
// time over the wall time of the loop): the floor for a screen that waits for a tap.
//
//   bench_floor_sdl [--headless] [--font FILE] [--seconds S]
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

// The UI face where the font packages put it; the same file the game opens.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/opentype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/TTF/Quicksand-Bold.ttf",
    "/usr/local/share/fonts/Quicksand-Bold.ttf",
    "/Library/Fonts/Quicksand-Bold.ttf",
};

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "bench_floor_sdl: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    bool headless = false;
    std::string fontPath;
    int seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
            fontPath = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: bench_floor_sdl [--headless] [--font FILE] [--seconds S]\n");
            return 2;
        }
    }
    if (fontPath.empty()) {
        for (const char* candidate : kFontCandidates) {
            if (std::FILE* f = std::fopen(candidate, "rb")) {
                std::fclose(f);
                fontPath = candidate;
                break;
            }
        }
        if (fontPath.empty())
            return Fail("no UI font", "install fonts-quicksand or pass --font FILE");
    }

    if (headless) {
        // As the game runs headless: no GL behind the offscreen window's framebuffer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("SDL_Init", SDL_GetError());
    if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
    if (!window) return Fail("SDL_CreateWindow", SDL_GetError());
    SDL_Renderer* renderer = nullptr;
    if (!headless)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return Fail("SDL_CreateRenderer", SDL_GetError());

    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 40);
    if (!font) return Fail(fontPath.c_str(), TTF_GetError());
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "The party game of secret words",
                                               SDL_Color{255, 255, 255, 255});
    if (!text) return Fail("TTF_RenderUTF8_Blended", TTF_GetError());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    if (!texture) return Fail("SDL_CreateTextureFromSurface", SDL_GetError());

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect place{(width - text->w) / 2, (height - text->h) / 2, text->w, text->h};
    SDL_SetRenderDrawColor(renderer, 0x5b, 0x4b, 0xd1, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first frame after %.1f ms\n", ms);
    std::fflush(stdout);

    if (seconds > 0) {
        const auto loopStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const auto period = std::chrono::microseconds(16667);
        auto next = loopStart;
        for (bool quit = false; !quit;) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &place);
            SDL_RenderPresent(renderer);
            next += period;
            std::this_thread::sleep_until(next);
            quit = quit ||
                   std::chrono::steady_clock::now() - loopStart >= std::chrono::seconds(seconds);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf("CPU %.0f %% of wall time\n", wall > 0 ? cpu / wall * 100 : 0.0);
    }

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
