#pragma once
// A float RGBA picture that shapes are painted onto by signed distance: a pixel's coverage is
// how far its centre lies inside the shape's edge, which gives clean anti-aliased edges at every
// size from 16 px up. Saved as PNG through SDL2_image.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace icongen {

struct Colour {
    double r, g, b, a = 1.0;
};

/// "#RRGGBB" as a colour.
Colour Hex(const char* hex, double alpha = 1.0);
Colour Mix(const Colour& a, const Colour& b, double t);

class Canvas {
public:
    /// Signed distance in pixels from a point (x, y) to a shape's edge: negative inside.
    using Shape = std::function<double(double x, double y)>;
    using Paint = std::function<Colour(double x, double y)>;

    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Paints `paint` over what is there, inside `shape`. `softness` widens the edge (in
    /// pixels) for shadows and glows.
    void Fill(const Shape& shape, const Paint& paint, double softness = 0.0);
    void Fill(const Shape& shape, const Colour& colour, double softness = 0.0);

    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;  // premultiplied
};

}  // namespace icongen
