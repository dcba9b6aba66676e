#include "assembly/Assembly.h"

#include "app/CommandLine.h"
#include "assembly/GlobalUiTemplate.h"
#include "assembly/GuessTemplate.h"
#include "assembly/OurWordsTemplate.h"
#include "assembly/QuestionTemplate.h"
#include "assembly/RegistrationTemplate.h"
#include "assembly/RevealTemplate.h"
#include "assembly/ScoreTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "assembly/SecretTemplate.h"
#include "assembly/ShopTemplate.h"
#include "assembly/VoteTemplate.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/SafeAreaFitter.h"
#include "screens/WordListDrop.h"
#include "toolkit/layout/AspectFixer.h"
#include "ui/BackgroundIcons.h"
#include "ui/StyleManager.h"

#include <string>

namespace tells {
namespace {

// The look in one place, in reference units (1080 x 1920).
namespace look {
constexpr Vec2 kReference{1080, 1920};
constexpr Color kBackground = Hex(0x5b4bd1);
constexpr Color kBackgroundGradient = Hex(0x8f6ff0);
}  // namespace look

void Stretch(Element& e) {
    RectTransform& t = e.Rect();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    t.anchoredPosition = {0, 0};
}

}  // namespace

void BuildInterface(AppContext& context, const CommandLine&) {
    Element& root = context.Ui().Root();

    Element& cameraElement = root.CreateChild("Main Camera");
    Camera& camera = cameraElement.AddComponent<Camera>();
    camera.backgroundColor = look::kBackground;

    // The category's colours reach everything drawn with these shared materials.
    StyleManager* style = StyleManager::Instance();
    if (style) {
        style->mainCamera = camera.GetHandle<Camera>();
        style->backgroundMaterial = Material::Make("Background", look::kBackground);
        style->backgroundGradientMaterial =
            Material::Make("BackgroundGradient", look::kBackgroundGradient);
        style->spriteMaterial = Material::Make("Accent", look::kBackgroundGradient);
        style->darkMaterial = Material::Make("Dark", look::kBackground);
        style->meshMaterial = Material::Make("Mesh", look::kBackgroundGradient);
        style->headerBGMaterial = TextMaterial::Make("HeaderBackground", look::kBackground);
        style->textMaterials = {TextMaterial::Make("AccentText", look::kBackgroundGradient)};
        style->textShadowMaterials = {TextMaterial::Make("TextShadow", look::kBackground)};
        // It applies the current category's style when it starts, on the first frame.
    }

    Element& canvasElement = root.CreateChild("Canvas");
    canvasElement.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasElement.AddComponent<CanvasScaler>();
    scaler.referenceResolution = look::kReference;
    scaler.matchWidthOrHeight = 0.5f;
    // Tall phones keep the full reference width, tablets and landscape windows the full height,
    // so the screens' content always has its designed room.
    canvasElement.AddComponent<AspectFixer>();

    Element& background = canvasElement.CreateChild("Background");
    Stretch(background);
    Image& gradient = background.AddComponent<Image>();
    gradient.color = look::kBackground;
    gradient.gradient = Image::Gradient::Vertical;
    gradient.gradientColor = look::kBackgroundGradient;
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
    iconLayer.AddComponent<CanvasGroup>().alpha = 0.16f;
    BackgroundIcons& icons = iconLayer.AddComponent<BackgroundIcons>();
    icons.spriteMaterial = style ? style->spriteMaterial : nullptr;
    icons.accelerateScroll = true;
    icons.spriteScale = 0.9f;
    icons.verticalSpacing = 70;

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
