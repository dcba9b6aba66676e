// icongen: draws the application icon (assets/icon/tells-{16..512}.png) and the back of the
// secret card (assets/pictures/card-back.png) from the game's mark.
//
// Run it from the project root after changing the artwork, then commit the PNGs it wrote:
//
//     cmake --build build/debug --target icongen
//     ./build/debug/tools/icongen assets
//
// (or `cmake --build build/debug --target generate-icons`). It is not part of the normal build.
// Everything is drawn from shapes with fixed numbers, so a second run writes the same pictures.
// See docs/ASSETS.md.

#include "Artwork.h"
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Save(const icongen::Canvas& canvas, const std::filesystem::path& file) {
    std::string error;
    if (!canvas.SavePng(file, error)) {
        std::fprintf(stderr, "icongen: %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    std::printf("%s (%dx%d)\n", file.string().c_str(), canvas.Width(), canvas.Height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen ASSET_FOLDER\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(assets / "icon", ec);
    std::filesystem::create_directories(assets / "pictures", ec);
    if (ec) {
        std::fprintf(stderr, "icongen: cannot create folders under %s\n", assets.string().c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        icongen::Canvas icon(size, size);
        icongen::DrawIcon(icon);
        ok = Save(icon, assets / "icon" / ("tells-" + std::to_string(size) + ".png")) && ok;
    }
    icongen::Canvas card(1024, 1400);
    icongen::DrawCardBack(card);
    ok = Save(card, assets / "pictures" / "card-back.png") && ok;
    IMG_Quit();
    return ok ? 0 : 1;
}
