#include "assembly/Assembly.h"

#include "app/CommandLine.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/SafeAreaFitter.h"

#include <string>

namespace tells {
namespace {

// The look in one place, in reference units (1080 x 1920).
namespace look {
constexpr Vec2 kReference{1080, 1920};
constexpr float kSideMargin = 64;
constexpr float kTitleSize = 220;
constexpr float kBodySize = 54;
constexpr float kShadowOffset = 8;
constexpr Color kBackground = Hex(0x5b4bd1);
constexpr Color kBackgroundGradient = Hex(0x8f6ff0);
constexpr Color kText = Hex(0xffffff);
constexpr Color kDarkAccent = Hex(0x2e2275);
}  // namespace look

void Stretch(Element& e) {
    RectTransform& t = e.Rect();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    t.anchoredPosition = {0, 0};
}

TextLabel& AddLabel(Element& parent, const char* name, const char* text, float size, float y, float height) {
    Element& e = parent.CreateChild(name);
    e.Rect().anchorMin = {0, 0.5f};
    e.Rect().anchorMax = {1, 0.5f};
    e.Rect().sizeDelta = {-2 * look::kSideMargin, height};
    e.Rect().anchoredPosition = {0, y};
    TextLabel& label = e.AddComponent<TextLabel>();
    label.text = text;
    label.autoSize = true;
    label.maxFontSize = size;
    label.minFontSize = size * 0.7f;
    label.color = look::kText;
    label.raycastTarget = false;
    return label;
}

void AddTitle(Element& parent, const char* name, const char* text, float size, float y, float height) {
    TextLabel& shadow = AddLabel(parent, (std::string(name) + "Shadow").c_str(), text, size, y - look::kShadowOffset,
                                 height);
    shadow.color = look::kDarkAccent;
    shadow.GetElement().Rect().anchoredPosition.x = look::kShadowOffset * 0.5f;
    AddLabel(parent, name, text, size, y, height);
}

}  // namespace

void BuildInterface(AppContext& context, const CommandLine&) {
    Element& root = context.Ui().Root();

    Element& cameraElement = root.CreateChild("Main Camera");
    cameraElement.AddComponent<Camera>().backgroundColor = look::kBackground;

    Element& canvasElement = root.CreateChild("Canvas");
    canvasElement.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasElement.AddComponent<CanvasScaler>();
    scaler.referenceResolution = look::kReference;
    scaler.matchWidthOrHeight = 0.5f;

    Element& background = canvasElement.CreateChild("Background");
    Stretch(background);
    Image& gradient = background.AddComponent<Image>();
    gradient.color = look::kBackground;
    gradient.gradient = Image::Gradient::Vertical;
    gradient.gradientColor = look::kBackgroundGradient;
    gradient.raycastTarget = false;

    Element& safe = canvasElement.CreateChild("SafeArea");
    Stretch(safe);
    safe.AddComponent<SafeAreaFitter>();

    AddTitle(safe, "Title", "Tells", look::kTitleSize, 80, 280);
    AddTitle(safe, "Subtitle", "The party game of secret words", look::kBodySize, -110, 90);
}

}  // namespace tells
