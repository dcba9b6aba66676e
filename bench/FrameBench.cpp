// One frame of the interface (update and draw, off-screen in software): a card scene of the
// game, and a canvas of 100, 1,000 and 10,000 elements to see how a frame grows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/layout/GridLayout.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"

namespace tells {
namespace {

// Holds a context, an off-screen 540 x 960 target and its renderer, with a canvas under the root.
// Each benchmark fills the canvas with Place or a grid, runs one frame untimed, then times Frame
// on the unchanged tree.
struct Bench {
    Bench() : target(540, 960), renderer(target.NativeRenderer(), context.AssetDir()) {
        Display::Of(context.Ui()).SetSize(540, 960);
        canvas = &context.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
    }
    // Steps before drawing, so the drawing sees what the step has just updated. The time step is a
    // fixed 1/60 s, however long the frame really takes.
    void Frame() {
        context.Ui().Step(1.0f / 60);
        FrameDrawer::DrawFrame(context.Ui(), renderer);
    }

    // The order of these members matters: the renderer is built from the target's native renderer
    // and the context's asset folder, so both must come before it. They are destroyed in reverse,
    // the renderer first.
    AppContext context;
    SdlSurfaceTarget target;
    SdlRenderer renderer;
    Element* canvas = nullptr;
};

// With both anchors and the pivot at 0, r.x and r.y count from the parent's zero corner, and
// r.width and r.height become the size.
Element& Place(Element& parent, const std::string& name, const Rect& r) {
    Element& e = parent.CreateChild(name);
    e.Rect().anchorMin = e.Rect().anchorMax = e.Rect().pivot = {0, 0};
    e.Rect().anchoredPosition = {r.x, r.y};
    e.Rect().sizeDelta = {r.width, r.height};
    return e;
}

void BM_SceneFrame(benchmark::State& state) {
    Bench b;
    Image& background = Place(*b.canvas, "Background", {0, 0, 1080, 1920}).AddComponent<Image>();
    background.color = Hex(0x5b4bd1);
    background.gradient = Image::Gradient::Vertical;
    background.gradientColor = Hex(0x8f6ff0);
    Image& card = Place(*b.canvas, "Card", {64, 700, 952, 900}).AddComponent<Image>();
    card.cornerRadius = 48;
    const char* lines[] = {"Who is out tonight?", "Ça alors ! Où est l'intrus ?",
                           "Straße, Grüße und Spaß", "¿Quién está fuera? ¡Mañana!",
                           "Não sei, ação e coração"};
    float y = 1400;
    for (const char* line : lines) {
        TextLabel& label = Place(*b.canvas, "Line", {112, y, 700, 80}).AddComponent<TextLabel>();
        label.text = line;
        label.autoSize = true;
        label.color = Hex(0x2e2275);
        y -= 90;
    }
    Image& emoji = Place(*b.canvas, "Emoji", {800, 1100, 180, 180}).AddComponent<Image>();
    emoji.sprite = Sprite::Emoji("🕵️");
    Image& button = Place(*b.canvas, "Continue", {64, 96, 952, 150}).AddComponent<Image>();
    button.cornerRadius = 40;
    button.color = Hex(0xff7a59);
    // The button's element is the parent here, so {0, 0} is the button's own corner and the label
    // covers it exactly.
    Place(button.GetElement(), "Label", {0, 0, 952, 150}).AddComponent<TextLabel>().text =
        "Continue";
    b.Frame();  // the first frame renders the text and loads the emoji
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_ElementsFrame(benchmark::State& state) {
    Bench b;
    Element& grid = Place(*b.canvas, "Grid", {0, 0, 1080, 1920});
    GridLayout& layout = grid.AddComponent<GridLayout>();
    const int count = static_cast<int>(state.range(0));
    // Gives 10 columns for 100 elements, 32 for 1,000 and 100 for 10,000.
    const int columns = count <= 100 ? 10 : count <= 1000 ? 32 : 100;
    layout.columnCount = columns;
    // The integer division rounds the row count up, so a part-filled last row still has room:
    // 1,000 cells in 32 columns make 1031 / 32 = 32 rows, each cell 33.75 x 60.
    layout.cellSize = {1080.0f / columns, 1920.0f / ((count + columns - 1) / columns)};
    for (int i = 0; i < count; ++i) {
        Element& cell = grid.CreateChild("Cell" + std::to_string(i));
        Image& image = cell.AddComponent<Image>();
        image.color = Hex(i % 2 ? 0xff7a59 : 0x2ec4b6);
        image.cornerRadius = i % 3 == 0 ? 8 : 0;
        // One cell in ten carries text, so the labels grow with the count: 10, 100 and 1,000.
        if (i % 10 == 0) cell.AddComponent<TextLabel>().text = std::to_string(i);
    }
    b.Frame();
    for (auto _ : state) b.Frame();
    state.SetComplexityN(count);
}
// Complexity without an argument lets the library choose the best-fitting curve, over the count
// given to SetComplexityN.
BENCHMARK(BM_ElementsFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace tells
