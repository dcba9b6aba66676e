/*
 * Builds columns of pictures across the screen and moves them a little each frame. Start() and
 * style changes load the pictures and call RebuildColumns(), which fills each column from its
 * trailing end; Update() then has Scroll() shift the pictures, drop those that have left and add
 * new ones behind. Both fills draw through AddSprite() and keep the same account in `height`,
 * which decides when a column needs another picture. SpeedUp() changes only `currentScrollSpeed`,
 * which Update() reads on its next run.
 */
#include "ui/BackgroundIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/Image.h"
#include "engine/draw/LayerCache.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "ui/StyleManager.h"

namespace tells {

void BackgroundIcons::Awake() {
    rectTransform = &GetElement().Rect();
    if (Canvas* found = Layout::CanvasOf(GetElement())) canvas = found->GetHandle<Canvas>();
    currentScrollSpeed = accelerateScroll ? slowScrollSpeed : scrollSpeed;
}

void BackgroundIcons::Start() {
    if (!followStyleManager) {
        RebuildColumns();
        return;
    }
    // The pictures must be in place before the columns are built, since each fill draws from
    // `sprites`.
    TakeStyleSprites();
    RebuildColumns();
    if (StyleManager* style = StyleManager::Instance()) {
        Listen(style->OnStyleUpdated, [this] {
            TakeStyleSprites();
            RebuildColumns();
        });
    }
    if (accelerateScroll) {
        if (GameManager* session = GameManager::Instance())
            Listen(session->OnScreenOpened, [this] { OnScreenOpened(); });
    }
}

// Without a style or a current category the pictures already set are kept.
void BackgroundIcons::TakeStyleSprites() {
    StyleManager* style = StyleManager::Instance();
    if (style && style->CurrentCategory()) sprites = style->CurrentCategory()->spriteSet;
}

void BackgroundIcons::OnScreenOpened() {
    GameManager* session = GameManager::Instance();
    Screen* screen = session ? session->ActiveScreen() : nullptr;
    // The previous screen is gone with its event; only the new one's continue counts.
    continueSubscription =
        screen ? screen->OnContinue.Subscribe([this] { SpeedUp(); }) : Subscription();
}

void BackgroundIcons::SetSprites(std::vector<Sprite> newSprites) {
    sprites = std::move(newSprites);
    RebuildColumns();
}

float BackgroundIcons::ScaleFactor() const {
    const Canvas* c = canvas.Get();
    return c ? c->ScaleFactor() : 1.0f;
}

std::int32_t BackgroundIcons::ChooseSprite(Column& column) const {
    const auto count = static_cast<std::int32_t>(sprites.size());
    if (count == 0) return -1;
    // The draw stops two short of the end; the bump past the last pick may reach one further.
    std::int32_t s = AppContext::Current().GetCosmeticRandom().Range(0, count - 2);
    // A repeat of this column's last index moves on by one and wraps to 0 past the end, so with
    // several pictures two successive picks differ: after 1, a draw of 1 among four gives 2.
    if (s == column.lastSprite) {
        s = s + 1;
        if (s >= count) s = 0;
    }
    column.lastSprite = s;
    return s;
}

// Null means the container is gone or there is no picture to choose; both fill loops stop on it.
Image* BackgroundIcons::AddSprite(Column& column, float& shownHeight) {
    Element* container = column.container.Get();
    const std::int32_t index = ChooseSprite(column);
    if (!container || index < 0) return nullptr;
    Element& element = container->CreateChild("Sprite");
    Image& image = element.AddComponent<Image>();
    image.sprite = sprites[static_cast<std::size_t>(index)];
    image.material = spriteMaterial;
    image.silhouette = true;
    // The background never takes a tap meant for what lies in front of it.
    image.raycastTarget = false;
    const Vec2 shown = image.NaturalSize() * spriteScale;
    // Scroll() reads this size back to subtract a leaving picture's height, so it must stay equal
    // to the height reported to the fill.
    element.Rect().sizeDelta = shown;
    shownHeight = shown.y;
    return &image;
}

void BackgroundIcons::RebuildColumns() {
    // Before it is live there is no screen to fit; it builds when it first becomes active.
    if (!GetInterface() || !rectTransform) return;
    for (Element* child : GetElement().Children()) child->Destroy();
    columns.clear();

    // Brings any finite angle into 0 up to 360: -30 becomes 330 and 390 becomes 30.
    const float rotation = std::fmod(
        std::fmod(rectTransform ? rectTransform->rotation : 0.0f, 360.0f) + 360.0f, 360.0f);
    // Columns may be rebuilt before the component is live (sprites set by the assembly).
    const Display& display = GetInterface() ? Display::Of(*GetInterface()) : Display::Current();
    const float width = static_cast<float>(display.Width()) / ScaleFactor();
    // A turned strip must span the screen's width along its own axis; the magnitude keeps a
    // half-turned background (180 degrees) covered too.
    const double cosine =
        std::fabs(std::cos(static_cast<double>(rotation) * std::numbers::pi / 180.0));
    // One column more than the width needs: 1080 wide with spacing 200 gives 6 + 1 = 7, and at 60
    // degrees the width doubles to 2160, giving 11 + 1 = 12. Near a quarter turn the cosine
    // approaches 0 and the division would grow without bound, so the maximum is used, as it is for
    // a spacing of 0 or less.
    double count = horizontalSpacing > 0 && cosine > 1e-6
                       ? std::ceil(width / cosine / horizontalSpacing) + 1
                       : kMaxColumns;
    // Written as a negation so that a NaN count also becomes 0; the cap then comes before the
    // cast, because converting a double too large for the integer is undefined.
    if (!(count >= 0)) count = 0;
    columnCount = static_cast<std::int32_t>(std::min<double>(count, kMaxColumns));

    // Centres the row on x 0: seven columns at spacing 200 run from -600 to 600.
    float x = horizontalSpacing * (1.0f - static_cast<float>(columnCount)) * 0.5f;
    for (std::int32_t i = 0; i < columnCount; ++i) {
        Element& container = GetElement().CreateChild("Column" + std::to_string(i));
        container.Rect().anchoredPosition = {x, 0};
        if (cacheColumns) container.AddComponent<LayerCache>();
        Column column;
        column.container = container.GetHandle();
        // The height starts with one gap and each picture adds its own height plus a gap. With
        // pictures 64 high, gaps of 40 and a strip of 2400, filling stops at 23 pictures, 40 + 23
        // * 104 = 2432.
        column.height = verticalSpacing;
        column.lastSprite = -1;
        column.direction = i % 2 == 0 ? 1.0f : -1.0f;

        // Starts at the trailing end, the bottom for a column moving up, and works towards the
        // leading end. In that case the first 64 high picture is centred at -1200 + 32 + 40 =
        // -1128 and the next at -1024. Appending in this order puts the trailing picture at the
        // front of `images`, where Scroll() expects it.
        float y = minHeight * -column.direction * 0.5f;
        for (int added = 0; column.height < minHeight && added < kMaxImagesPerFill; ++added) {
            float h = 0;
            Image* image = AddSprite(column, h);
            if (!image) break;
            y += (h * 0.5f + verticalSpacing) * column.direction;
            image->GetElement().Rect().anchoredPosition = {0, y};
            y += h * 0.5f * column.direction;
            column.height += h + verticalSpacing;
            column.images.push_back(image->GetHandle<Image>());
            if (h + verticalSpacing <= 0) break;  // nothing covers any length: stop filling
        }
        columns.push_back(std::move(column));
        x += horizontalSpacing;
    }
}

void BackgroundIcons::Update() {
    const float step = currentScrollSpeed * GetInterface()->GetClock().DeltaTime();
    for (Column& column : columns) Scroll(column, step);
    // Only for looks: the drift keeps frames coming while the screen is busy anyway.
    if (!columns.empty() && step != 0) GetInterface()->Frames().RequestAmbientFrame();
}

// Moves first, then removes, then refills, so that space freed in this step is filled in the same
// step.
void BackgroundIcons::Scroll(Column& column, float step) {
    for (const Handle<Image>& entry : column.images) {
        if (Image* image = entry.Get())
            image->GetElement().Rect().anchoredPosition.y += column.direction * step;
    }
    for (auto it = column.images.begin(); it != column.images.end();) {
        Image* image = it->Get();
        // A picture destroyed elsewhere leaves an empty handle, which is dropped so that the front
        // used below refers to a live picture.
        if (!image) {
            it = column.images.erase(it);
            continue;
        }
        // Multiplying by the direction lets one test serve both ways: at y -1201 a downward column
        // is 1201 along, past the 1200 of a 2400 strip. The centre is what counts, not the edge.
        const float along = image->GetElement().Rect().anchoredPosition.y * column.direction;
        if (along > minHeight * 0.5f) {
            column.height -= image->GetElement().Rect().sizeDelta.y + verticalSpacing;
            image->GetElement().Destroy();
            it = column.images.erase(it);
        } else {
            ++it;
        }
    }
    // Taking out a 104 long entry brings 2432 down to 2328, below 2400, so one new picture
    // restores it.
    for (int added = 0; column.height < minHeight && added < kMaxImagesPerFill; ++added) {
        float h = 0;
        Image* image = AddSprite(column, h);
        if (!image) break;
        float y;
        if (Image* first = column.images.empty() ? nullptr : column.images.front().Get()) {
            const float firstY = first->GetElement().Rect().anchoredPosition.y;
            const float firstHeight = first->GetElement().Rect().sizeDelta.y;
            // Places the new picture one gap behind the trailing one. Moving up, with both 64 high
            // and the trailing one at -1050, its centre is -1050 - 32 - 72 = -1154.
            y = firstY - firstHeight * 0.5f * column.direction -
                (h * 0.5f + verticalSpacing) * column.direction;
        } else {
            // The whole column left in one step: start again at the trailing end.
            y = minHeight * -column.direction * 0.5f +
                (h * 0.5f + verticalSpacing) * column.direction;
        }
        image->GetElement().Rect().anchoredPosition = {0, y};
        column.height += h + verticalSpacing;
        // Goes to the front so that a further picture in this fill is measured from this one.
        column.images.push_front(image->GetHandle<Image>());
        if (h + verticalSpacing <= 0) break;
    }
}

// A stopped routine never reaches its last line, so the slow speed is put back here.
void BackgroundIcons::OnDisable() {
    speedUp.Stop();
    if (accelerateScroll) currentScrollSpeed = slowScrollSpeed;
}

void BackgroundIcons::HoldStill() {
    speedUp.Stop();
    // The slow and fast speeds are cleared too, so a later speed-up or disable cannot bring the
    // drift back.
    scrollSpeed = slowScrollSpeed = fastScrollSpeed = 0;
    currentScrollSpeed = 0;
}

void BackgroundIcons::SpeedUp() {
    // Two routines at once would both write `currentScrollSpeed`.
    speedUp.Stop();
    speedUp = StartRoutine(SpeedUpRoutine());
}

Routine BackgroundIcons::SpeedUpRoutine() {
    float t = 0;
    while (t < 1) {
        const float dt = GetInterface() ? GetInterface()->GetClock().DeltaTime() : 0.0f;
        // Progress is a share of the whole duration: a frame of 0.02 seconds adds 0.01 when the
        // speed-up lasts 2. A duration of 0 or less finishes in one pass.
        t = scrollAccelerationTime > 0 ? t + dt / scrollAccelerationTime : 1.0f;
        // A curve value of 0.5 between speeds 20 and 200 gives 20 + 180 * 0.5 = 110.
        currentScrollSpeed =
            slowScrollSpeed + (fastScrollSpeed - slowScrollSpeed) * scrollSpeedCurve(t);
        co_await NextFrame{};
    }
    // The last step may carry t past 1 and the curve need not end at 0, so the slow speed is set
    // outright.
    currentScrollSpeed = slowScrollSpeed;
}

}  // namespace tells
