#pragma once
// A canvas at one unit per pixel on the default 1080 x 1920 screen, with helpers to place
// boxes by their bottom-left corner and to send taps at canvas points, for the input tests.

#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "support/TestContext.h"

namespace tells::test {

class InputScene {
public:
    InputScene() {
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        ctx.StepFrames(1);
    }

    /// A box at canvas `x`, `y` (bottom-left) of `w` x `h` under `parent`, with a white image.
    Element& Box(Element& parent, const char* name, float x, float y, float w, float h,
                 bool image = true) {
        Element& e = parent.CreateChild(name);
        e.Rect().anchorMin = {0, 0};
        e.Rect().anchorMax = {0, 0};
        e.Rect().pivot = {0, 0};
        e.Rect().anchoredPosition = {x, y};
        e.Rect().sizeDelta = {w, h};
        if (image) e.AddComponent<Image>();
        return e;
    }
    Element& Box(const char* name, float x, float y, float w, float h, bool image = true) {
        return Box(*canvas, name, x, y, w, h, image);
    }

    InputSystem& Input() { return InputSystem::Of(ctx.Ui()); }
    /// Window pixels of a canvas point (y flips).
    Vec2 Pixel(Vec2 canvasPoint) const {
        return {canvasPoint.x, static_cast<float>(Display::Current().Height()) - canvasPoint.y};
    }
    void Down(Vec2 p) {
        Input().PointerDown(Pixel(p));
        ctx.StepFrames(1);
    }
    void Move(Vec2 p) {
        Input().PointerMove(Pixel(p));
        ctx.StepFrames(1);
    }
    void Up(Vec2 p) {
        Input().PointerUp(Pixel(p));
        ctx.StepFrames(1);
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

    TestContext ctx;
    Element* canvas = nullptr;
};

}  // namespace tells::test
