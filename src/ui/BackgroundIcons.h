#pragma once
// Fills the background with columns of small pictures (the category's emoji, drawn as
// silhouettes in the style's accent colour through `spriteMaterial`) that scroll slowly,
// even columns up and odd columns down. Pictures leave at the far end of the strip and new
// ones enter at the near end, so each column keeps `minHeight` covered. With
// `accelerateScroll` the columns speed up for a moment whenever a screen continues.
//
// The columns are rebuilt when the component first becomes active, on every style change
// (when it follows the style) and on SetSprites; the number of columns fits the screen width.
//
// With `cacheColumns` each column is drawn from one cached layer that moves with its pictures
// (LayerCache), filled again only when a picture enters or leaves. The drift is ambient
// motion: it asks for frames only while the screen is busy anyway (FrameDemand).

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/draw/Material.h"
#include "engine/motion/Curve.h"

namespace tells {

class Canvas;
class Element;
class Image;
struct RectTransform;

class BackgroundIcons : public Component {
public:
    struct Column {
        /// The container "Column{i}".
        Handle<Element> container;
        /// From the trailing end (where pictures enter) to the leading end (where they leave).
        std::deque<Handle<Image>> images;
        /// The length the pictures cover: one `verticalSpacing` per picture plus one more.
        float height = 0;
        /// Index of the last picture chosen; -1 at first.
        std::int32_t lastSprite = -1;
        /// +1 scrolls up (even columns), -1 down (odd columns).
        float direction = 1;
    };

    // --- settings ---
    std::vector<Sprite> sprites;
    /// Take `sprites` from the current style and follow its changes.
    bool followStyleManager = true;
    float verticalSpacing = 40;
    /// Distance between the centres of two columns.
    float horizontalSpacing = 200;
    /// Length of the strip each column keeps filled; pictures leave at half of it.
    float minHeight = 2400;
    /// From a picture's natural size to its shown size.
    float spriteScale = 1;
    MaterialRef spriteMaterial;
    /// Draw each column from a cached layer rather than picture by picture.
    bool cacheColumns = false;
    bool accelerateScroll = false;
    float scrollSpeed = 20;
    float slowScrollSpeed = 20;
    float fastScrollSpeed = 200;
    /// Seconds of one speed-up.
    float scrollAccelerationTime = 1;
    /// Shape of the speed-up over 0..1: 0 is the slow speed, 1 the fast one.
    Curve scrollSpeedCurve{{0, 0}, {0.3f, 1}, {1, 0}};

    // --- state ---
    std::int32_t columnCount = 0;
    float currentScrollSpeed = 0;
    std::vector<Column> columns;

    /// Replaces the pictures and rebuilds the columns.
    void SetSprites(std::vector<Sprite> newSprites);
    /// Destroys the columns and builds new ones for the screen width.
    void RebuildColumns();
    /// Stops a running speed-up and starts a new one from the slow speed.
    void SpeedUp();
    /// Stops the drift for good: pictures of the interface then show its state, not how long
    /// it took to get there (the screenshot tour).
    void HoldStill();

    /// The most columns ever built, whatever the rotation or spacing.
    static constexpr std::int32_t kMaxColumns = 64;
    /// The most pictures one fill adds to a column (a guard against tiny pictures).
    static constexpr int kMaxImagesPerFill = 256;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    /// A speed-up stops with the element; the speed must not stay raised.
    void OnDisable() override;

private:
    Routine SpeedUpRoutine();
    void TakeStyleSprites();
    void OnScreenOpened();
    /// Creates a picture in `column` (not yet placed) and answers it with its shown height.
    Image* AddSprite(Column& column, float& shownHeight);
    /// The next picture index by the choice rule; -1 without pictures.
    std::int32_t ChooseSprite(Column& column) const;
    void Scroll(Column& column, float step);
    float ScaleFactor() const;

    RectTransform* rectTransform = nullptr;
    Handle<Canvas> canvas;
    RoutineHandle speedUp;
    Subscription continueSubscription;
};

}  // namespace tells
