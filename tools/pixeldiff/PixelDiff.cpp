// Compares two folders of PNG pictures (the screenshot tour before and after a change): for
// every picture of the first folder, the picture of the same relative path in the second one
// must have the same size; it prints, per picture that differs, how many pixels differ and the
// largest difference of one channel (0-255), then a summary line. Exits 0 when every picture
// is within the tolerance, 1 otherwise, 2 on bad arguments.
//
//   pixeldiff [--tolerance N] [--marks DIR] BEFORE_DIR AFTER_DIR
//
// With --tolerance N, pixels whose channels all differ by N or less count as the same. With
// --marks DIR, each picture that differs is written there too, dimmed, with the differing
// pixels in red, for a person to see where the differences lie.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Difference {
    long long pixels = 0;
    int largest = 0;
};

SDL_Surface* LoadArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

Difference Compare(SDL_Surface* a, SDL_Surface* b, int tolerance, SDL_Surface* marks) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(
            static_cast<Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(
            static_cast<Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int ca = static_cast<int>((rowA[x] >> shift) & 0xffu);
                const int cb = static_cast<int>((rowB[x] >> shift) & 0xffu);
                worst = std::max(worst, std::abs(ca - cb));
            }
            if (worst > tolerance) ++d.pixels;
            d.largest = std::max(d.largest, worst);
            if (marks) {
                auto* out =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(marks->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * marks->pitch);
                out[x] =
                    worst > tolerance ? 0xffff0000u : 0xff000000u | ((rowA[x] >> 2) & 0x3f3f3fu);
            }
        }
    }
    return d;
}

int Usage() {
    std::fprintf(stderr, "usage: pixeldiff [--tolerance N] [--marks DIR] BEFORE_DIR AFTER_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 0;
    std::filesystem::path marksDir;
    std::vector<std::filesystem::path> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tolerance" && i + 1 < argc) {
            tolerance = std::atoi(argv[++i]);
        } else if (arg == "--marks" && i + 1 < argc) {
            marksDir = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            dirs.emplace_back(arg);
        } else {
            return Usage();
        }
    }
    if (dirs.size() != 2 || tolerance < 0) return Usage();

    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(dirs[0], error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png")
            files.push_back(std::filesystem::relative(it->path(), dirs[0]));
    }
    if (error) {
        std::fprintf(stderr, "pixeldiff: %s: %s\n", dirs[0].string().c_str(),
                     error.message().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());

    int differing = 0, missing = 0, largest = 0;
    long long pixels = 0;
    for (const auto& file : files) {
        SDL_Surface* a = LoadArgb(dirs[0] / file);
        SDL_Surface* b = LoadArgb(dirs[1] / file);
        if (!a || !b || a->w != b->w || a->h != b->h) {
            std::printf("%s: %s\n", file.string().c_str(),
                        !b ? "missing or unreadable after" : "not the same size");
            ++missing;
        } else {
            SDL_Surface* marks =
                marksDir.empty()
                    ? nullptr
                    : SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888);
            const Difference d = Compare(a, b, tolerance, marks);
            if (marks && d.pixels > 0) {
                const std::filesystem::path out = marksDir / file;
                std::filesystem::create_directories(out.parent_path(), error);
                IMG_SavePNG(marks, out.string().c_str());
            }
            if (marks) SDL_FreeSurface(marks);
            if (d.pixels > 0) {
                ++differing;
                std::printf("%s: %lld pixels differ (%.3f %%), largest channel difference %d\n",
                            file.string().c_str(), d.pixels,
                            100.0 * static_cast<double>(d.pixels) / (a->w * a->h), d.largest);
            }
            pixels += d.pixels;
            largest = std::max(largest, d.largest);
        }
        if (a) SDL_FreeSurface(a);
        if (b) SDL_FreeSurface(b);
    }
    std::printf(
        "%zu pictures: %d differ beyond %d, %d missing or resized; %lld pixels in all, "
        "largest channel difference %d\n",
        files.size(), differing, tolerance, missing, pixels, largest);
    return differing == 0 && missing == 0 && !files.empty() ? 0 : 1;
}
