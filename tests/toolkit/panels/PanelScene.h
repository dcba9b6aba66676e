#pragma once
// A canvas at one unit per pixel on the default 1080 x 1920 screen with helpers that send the
// pointer to canvas points, and a transition that records when it was sent in and out, for the
// panel and menu tests.

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "support/TestContext.h"
#include "toolkit/transitions/Transition.h"

namespace tells::test {

class RecordingTransition : public Transition {
public:
    float inTime = 0.3f;
    float outTime = 0.2f;
    int ins = 0;
    int outs = 0;
    std::vector<double> inTimes;

    float In() override {
        ++ins;
        isIn = true;
        inTimes.push_back(GetInterface()->GetClock().Time());
        return inTime;
    }
    float Out() override {
        ++outs;
        isIn = false;
        return outTime;
    }
    float GetInTime() const override { return inTime; }
    float GetOutTime() const override { return outTime; }
};

class PanelScene {
public:
    PanelScene() {
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        ctx.StepFrames(1);
    }

    /// A detached element centred on its parent's centre, `w` x `h`, at `position`.
    static std::unique_ptr<Element> Centred(const char* name, Vec2 position, Vec2 size) {
        auto e = std::make_unique<Element>(name);
        e->Rect().anchoredPosition = position;
        e->Rect().sizeDelta = size;
        return e;
    }

    /// A box with an image whose bottom-left corner is at canvas `x`, `y`.
    Element& Box(const char* name, float x, float y, float w, float h) {
        Element& e = canvas->CreateChild(name);
        e.Rect().anchorMin = {0, 0};
        e.Rect().anchorMax = {0, 0};
        e.Rect().pivot = {0, 0};
        e.Rect().anchoredPosition = {x, y};
        e.Rect().sizeDelta = {w, h};
        e.AddComponent<Image>();
        return e;
    }

    InputSystem& Input() { return InputSystem::Of(ctx.Ui()); }
    /// Window pixels of a canvas point (y flips).
    static Vec2 Pixel(Vec2 canvasPoint) {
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

    TestContext ctx;
    Element* canvas = nullptr;
};

}  // namespace tells::test
