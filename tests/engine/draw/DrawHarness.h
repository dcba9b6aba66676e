#pragma once
// A canvas drawn off-screen for render tests: a 1080 x 1920 reference canvas on a picture of
// the given size, a renderer, and helpers to place elements and read pixels back in canvas
// units.

#include <memory>
#include <string>

#include "engine/Element.h"
#include "engine/Vec2.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "support/TestContext.h"

namespace tells::test {

class DrawHarness {
public:
    explicit DrawHarness(int width = 540, int height = 960);
    /// With a renderer that tries only these fonts.
    DrawHarness(int width, int height, SdlFonts::Candidates fonts);

    /// One interface step, then one drawn frame.
    void Frame();
    /// The colour drawn at a point of the canvas (in canvas units).
    Color PixelAt(Vec2 canvasPoint) const;
    /// Saves the last frame under the build's test output, for a person to look at.
    void Save(const std::string& name) const;

    /// A child of `parent` covering `rect` of the parent (x, y from its bottom-left corner).
    static Element& Place(Element& parent, const std::string& name, const Rect& rect);

    TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;
    Color clearColor{0, 0, 0, 1};
};

/// The largest channel difference between two colours.
float ColorDistance(Color a, Color b);
/// How colourful a pixel is: its largest channel minus its smallest.
float Chroma(Color c);

}  // namespace tells::test
