/*
 * Builds the triangles for a shape: a plain quad, or a three by three grid whose corner slices
 * keep the radius while the rest stretches. Each vertex gets its window position, its blended
 * corner colour and its texture coordinates. FitAspect is separate from Build, which takes the
 * final rectangle as an argument.
 */
#include "engine/draw/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/ColorMath.h"

namespace tells {

Color BlendCorners(const Color c[4], float u, float v) {
    const Color bottom = Lerp(c[0], c[1], u);
    const Color top = Lerp(c[3], c[2], u);
    return Lerp(bottom, top, v);
}

Rect ShapeMesh::FitAspect(const Rect& rect, Vec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // The tighter side decides: a 50 x 50 picture in a 100 x 50 rectangle gets scale 1 and a 25
    // unit margin left and right.
    const float scale = std::min(rect.width / picture.x, rect.height / picture.y);
    const float w = picture.x * scale, h = picture.y * scale;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

ShapeMesh ShapeMesh::Build(const Shape& shape, const Rect& r) {
    ShapeMesh mesh;
    const float radius = std::clamp(shape.cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
    float pixelRadius = radius * shape.toScreen.UniformScale();
    // A degenerate transform can give an infinite or NaN scale; zero falls back to the quad below.
    if (!std::isfinite(pixelRadius)) pixelRadius = 0;
    auto vertex = [&](float x, float y, float u, float v) {
        const float fu = r.width > 0 ? (x - r.x) / r.width : 0;
        const float fv = r.height > 0 ? (y - r.y) / r.height : 0;
        mesh.vertices.push_back(
            {shape.toScreen.Apply({x, y}), BlendCorners(shape.colors, fu, fv), {u, v}});
    };

    // A radius under half a window pixel would not show, and pictures are drawn with square
    // corners.
    if (pixelRadius < 0.5f || shape.sprite) {
        // Texture v runs down the picture, local y runs up.
        vertex(r.x, r.y, 0, 1);
        vertex(r.XMax(), r.y, 1, 1);
        vertex(r.XMax(), r.YMax(), 1, 0);
        vertex(r.x, r.YMax(), 0, 0);
        mesh.indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    }

    mesh.pixelRadius = pixelRadius;
    const float xs[4] = {r.x, r.x + radius, r.XMax() - radius, r.XMax()};
    const float ys[4] = {r.y, r.y + radius, r.YMax() - radius, r.YMax()};
    // Both inner columns sample the texture's middle, so only the corner slices span its curved
    // parts in both directions.
    const float us[4] = {0, 0.5f, 0.5f, 1};
    const float vs[4] = {1, 0.5f, 0.5f, 0};  // the texture's top is the shape's top
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) vertex(xs[i], ys[j], us[i], vs[j]);
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            // Skip the slices that collapse when the radius takes a whole side.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

}  // namespace tells
