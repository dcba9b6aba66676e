#include "assembly/Assembly.h"

#include "assembly/GlobalUiTemplate.h"
#include "assembly/GuessTemplate.h"
#include "assembly/OurWordsTemplate.h"
#include "assembly/QuestionTemplate.h"
#include "assembly/RegistrationTemplate.h"
#include "assembly/RevealTemplate.h"
#include "assembly/ScoreTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "assembly/SecretTemplate.h"
#include "assembly/SharedLook.h"
#include "assembly/ShopTemplate.h"
#include "assembly/Theme.h"
#include "assembly/VoteTemplate.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/SafeAreaFitter.h"
#include "engine/motion/Tween.h"
#include "screens/WordListDrop.h"
#include "toolkit/layout/AspectFixer.h"
#include "ui/BackgroundIcons.h"
#include "ui/StyleManager.h"

#include <string>

namespace tells {
namespace {

// The drifting icons' faint look, reached by a fade as the game starts.
constexpr float kIconOpacity = 0.16f;
constexpr float kIconFadeDelay = 0.1f;
constexpr float kIconFadeSeconds = 0.4f;

}  // namespace

void BuildInterface(AppContext& context) {
    Element& root = context.Ui().Root();

    Element& cameraElement = root.CreateChild("Main Camera");
    Camera& camera = cameraElement.AddComponent<Camera>();
    camera.backgroundColor = Theme::kBackground;

    // The category's colours reach everything drawn with these shared materials.
    StyleManager* style = StyleManager::Instance();
    if (style) {
        style->mainCamera = camera.GetHandle<Camera>();
        style->backgroundMaterial = Material::Make("Background", Theme::kBackground);
        style->backgroundGradientMaterial =
            Material::Make("BackgroundGradient", Theme::kBackgroundGradient);
        style->spriteMaterial = Material::Make("Accent", Theme::kBackgroundGradient);
        style->darkMaterial = Material::Make("Dark", Theme::kBackground);
        style->meshMaterial = Material::Make("Mesh", Theme::kBackgroundGradient);
        style->headerBGMaterial = TextMaterial::Make("HeaderBackground", Theme::kBackground);
        style->textMaterials = {TextMaterial::Make("AccentText", Theme::kBackgroundGradient)};
        style->textShadowMaterials = {TextMaterial::Make("TextShadow", Theme::kBackground)};
        // It applies the current category's style when it starts, on the first frame.
    }

    Element& canvasElement = root.CreateChild("Canvas");
    canvasElement.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasElement.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Theme::kReference;
    scaler.matchWidthOrHeight = 0.5f;
    // Tall phones keep the full reference width, tablets and landscape windows the full height,
    // so the screens' content always has its designed room.
    canvasElement.AddComponent<AspectFixer>();

    Element& background = canvasElement.CreateChild("Background");
    Stretch(background);
    Image& gradient = background.AddComponent<Image>();
    gradient.color = Theme::kBackground;
    gradient.gradient = Image::Gradient::Vertical;
    gradient.gradientColor = Theme::kBackgroundGradient;
    if (style) {
        gradient.color = {1, 1, 1, 1};
        gradient.material = style->backgroundMaterial;
        gradient.gradientColor = {1, 1, 1, 1};
        gradient.gradientMaterial = style->backgroundGradientMaterial;
    }
    gradient.raycastTarget = false;

    // The category's emoji drift behind everything as faint silhouettes in its accent colour.
    Element& iconLayer = background.CreateChild("BackgroundIcons");
    Stretch(iconLayer);
    // They fade in as the game starts, so the first frame is only the background's colours.
    CanvasGroup& iconFade = iconLayer.AddComponent<CanvasGroup>();
    iconFade.alpha = 0;
    const Handle<CanvasGroup> fade = iconFade.GetHandle<CanvasGroup>();
    Tween::Value(
        iconLayer,
        [fade] {
            return Vec2{fade ? fade->alpha : 0.0f, 0};
        },
        [fade](Vec2 v) {
            if (CanvasGroup* group = fade.Get()) group->alpha = v.x;
        },
        {kIconOpacity, 0}, kIconFadeSeconds, Ease::Default(), {}, kIconFadeDelay);
    BackgroundIcons& icons = iconLayer.AddComponent<BackgroundIcons>();
    icons.spriteMaterial = style ? style->spriteMaterial : nullptr;
    icons.accelerateScroll = true;
    icons.spriteScale = 0.9f;
    icons.verticalSpacing = 70;
    icons.cacheColumns = true;  // each column is one cached picture that scrolls

    Element& safe = canvasElement.CreateChild("SafeArea");
    Stretch(safe);
    safe.AddComponent<SafeAreaFitter>();
    AssembleGlobalUi(canvasElement);  // the menu and the popups, above every screen
    // A word list dropped on the window goes to the category picker or its editor.
    canvasElement.AddComponent<WordListDrop>();

    ScreenObjects* objects = ScreenObjects::Instance();
    if (objects) {
        AssembleScreenObjects(*objects);
        AssembleSecretScreen(*objects);
        AssembleShop(*objects);
        AssembleOurWords(*objects);
        AssembleQuestionScreens(*objects);
        // The second half of a round: votes, the reveal, the guess, the score; each screen
        // reads its successor from the registry when a copy is made.
        AssembleVoteScreens(*objects);
        AssembleRevealScreen(*objects);
        AssembleGuessScreens(*objects);
        AssembleScoreScreens(*objects);
    }

    // Screens open inside the safe area; the game starts on the registration screen, which
    // leads to the category picker.
    if (GameManager* session = GameManager::Instance()) {
        session->screenParent = safe.GetHandle();
        session->firstScreen = MakeRegistrationTemplate(objects ? objects->shopScreen : nullptr);
        if (objects) objects->registrationScreen = session->firstScreen;
    }
}

}  // namespace tells
