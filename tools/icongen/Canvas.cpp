/*
 * Paints distance-described shapes into a buffer of doubles and writes it out as an 8-bit PNG.
 * Fill takes straight-alpha colours and blends them into premultiplied pixels, and SavePng divides
 * the alpha out again, so code touching pixels_ has to keep to the premultiplied form.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace icongen {

Colour Hex(const char* hex, double alpha) {
    // Setting bit 0x20 lower-cases a letter. The text must be '#' and six hex digits, as nothing
    // is checked: in "#FFA24C" the green pair A2 gives 10 * 16 + 2 = 162, or about 0.635.
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    auto channel = [&](int i) {
        return (digit(hex[1 + 2 * i]) * 16 + digit(hex[2 + 2 * i])) / 255.0;
    };
    return {channel(0), channel(1), channel(2), alpha};
}

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, double softness) {
    const double edge = 1.0 + softness;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = shape(px, py);
            // Half covered on the edge itself. With no softness it runs from 1 at d = -0.5 to 0 at
            // d = 0.5; a softness of 9 stretches that to 5 px either side.
            double cover = std::clamp(0.5 - d / edge, 0.0, 1.0);
            // Smoothstep eases both ends of a soft edge, so a shadow fades without a visible line.
            if (softness > 0) cover = cover * cover * (3 - 2 * cover);
            if (cover <= 0) continue;
            const Colour c = paint(px, py);
            const double a = std::clamp(c.a, 0.0, 1.0) * cover;
            Colour& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
            dst.r = c.r * a + dst.r * (1 - a);
            dst.g = c.g * a + dst.g * (1 - a);
            dst.b = c.b * a + dst.b * (1 - a);
            dst.a = a + dst.a * (1 - a);
        }
    }
}

void Canvas::Fill(const Shape& shape, const Colour& colour, double softness) {
    Fill(
        shape, [colour](double, double) { return colour; }, softness);
}

bool Canvas::SavePng(const std::filesystem::path& file, std::string& error) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    auto byte = [](double v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    for (int y = 0; y < height_; ++y) {
        // Steps by pitch, since SDL may pad rows beyond 4 bytes per pixel.
        std::uint8_t* row = rows + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Colour& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            // Stored premultiplied; PNG wants straight alpha.
            const double inv = p.a > 0 ? 1.0 / p.a : 0.0;
            row[4 * x + 0] = byte(p.r * inv);
            row[4 * x + 1] = byte(p.g * inv);
            row[4 * x + 2] = byte(p.b * inv);
            row[4 * x + 3] = byte(p.a);
        }
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    // The surface is freed on success and on failure alike.
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace icongen
