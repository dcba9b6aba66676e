// The session's navigation: the start-up, the replacement of one screen by the next with a
// pause between them, the forced change, the continue and the back key, and the developer's
// fast clock.
#include "core/GameManager.h"

#include "core/Screen.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "toolkit/Provider.h"
#include "toolkit/TimeTools.h"
#include "toolkit/panels/BackKeyCloser.h"
#include "toolkit/panels/MenuControl.h"
#include "toolkit/panels/MenuPanelControl.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

constexpr int kTargetFrameRate = 60;

Screen* ScreenOf(const Element& screenObject) {
    if (auto* own = screenObject.GetComponent<Screen>()) return own;
    return screenObject.GetComponentInChildren<Screen>(true);
}

}  // namespace

void GameManager::Awake() {
    Provider<SessionValues>::Provide(*this);
}

void GameManager::Start() {
    Interface* ui = GetInterface();
    if (!ui) return;
    ui->GetClock().SetTargetFrameRate(kTargetFrameRate);

    // A screen that is already live, and that the session did not open itself, is being tried
    // out on its own.
    bool tryingOut = false;
    if (!activeScreen && !lastScreenOpened) {
        if (Screen* live = ui->FindObjectOfType<Screen>()) {
            activeScreen = live->GetHandle<Screen>();
            activeScreenObject = live->GetElement().GetHandle();
            tryingOut = true;
        }
    }
    CollectCloseButtons();
    if (useTestPlayers || tryingOut) {
        for (const std::string& name : testPlayers) NewPlayer(name, 0);
    }

    if (tryingOut) {
        SetUpTestRound();
        FinishOpenScreen(activeScreen->GetElement());
    } else if (activeScreen || lastScreenOpened) {
        // Something was opened before the first frame; it stands.
    } else if (firstScreen) {
        OpenScreen(firstScreen, false);
    } else {
        Log::Info("No first screen is set: the session opens nothing");
    }
}

void GameManager::Update() {
    Interface* ui = GetInterface();
    if (!ui) return;
    InputSystem* input = InputSystem::Find(*ui);
    if (!input) return;
    if (ui->Context() && ui->Context()->Config().devMode) UpdateFastClock();
    if (input->GetKeyDown(Key::Back)) BackButtonPressed();
}

void GameManager::UpdateFastClock() {
    Interface* ui = GetInterface();
    InputSystem* input = ui ? InputSystem::Find(*ui) : nullptr;
    if (!input) return;
    Clock& clock = ui->GetClock();
    if (input->GetKey(Key::Tab)) {
        clock.SetTimeScale(input->GetKey(Key::LeftShift) ? superFastTime : fastTime);
    } else if (input->GetKeyUp(Key::Tab)) {
        clock.SetTimeScale(1);
    }
}

void GameManager::CollectCloseButtons() {
    androidCloseButtons.clear();
    Interface* ui = GetInterface();
    if (!ui) return;
    for (BackKeyCloser* closer : ui->Root().GetComponentsInChildren<BackKeyCloser>(true)) {
        auto* component = dynamic_cast<Component*>(closer);
        if (component && !component->GetElement().IsDestroyingInHierarchy()) {
            androidCloseButtons.push_back(component->GetHandle());
        }
    }
}

Element& GameManager::ScreenParent() {
    if (Element* parent = screenParent.Get(); parent && !parent->IsDestroyingInHierarchy())
        return *parent;
    return GetInterface()->Root();
}

void GameManager::ClearScreens() {
    openingRoutine.Stop();
    if (Element* pending = pendingScreenObject.Get()) pending->Destroy();
    pendingScreenObject.Reset();
    if (Element* live = activeScreenObject.Get()) {
        live->Destroy();
    } else if (Screen* screen = activeScreen.Get()) {
        screen->GetElement().Destroy();
    }
    activeScreenObject.Reset();
    activeScreen.Reset();
}

void GameManager::OpenScreen(const TemplateRef& screenObject, bool immediate) {
    if (!screenObject) {
        Log::Error("OpenScreen without a screen template: the current screen stays");
        return;
    }
    if (!GetInterface()) return;
    // Whatever was live or half made goes, so that only one screen is ever opening.
    ClearScreens();
    previousScreen = lastScreenOpened;
    lastScreenOpened = screenObject;

    if (immediate) {
        FinishOpenScreen(screenObject->Instantiate(ScreenParent()));
    } else {
        openingRoutine = StartRoutine(OpenScreenDelayed(screenObject, screenTransitionDelay));
    }
}

Routine GameManager::OpenScreenDelayed(TemplateRef screenObject, float delay) {
    // The routine belongs to the session: it never resumes once the session is gone.
    co_await WaitSeconds{delay * 0.5f};
    pendingScreenObject = screenObject->Instantiate(ScreenParent()).GetHandle();
    co_await WaitSeconds{delay * 0.5f};
    Element* copy = pendingScreenObject.Get();
    pendingScreenObject.Reset();
    if (copy && !copy->IsDestroyingInHierarchy()) FinishOpenScreen(*copy);
}

void GameManager::FinishOpenScreen(Element& screenObject) {
    activeScreenObject = screenObject.GetHandle();
    Screen* screen = ScreenOf(screenObject);
    activeScreen = screen ? screen->GetHandle<Screen>() : Handle<Screen>();
    if (screen) screen->Init();
    OnScreenOpened.Raise();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kOpenScreen);
    // Only for the copy that is still the active one: a screen whose Init opened another at
    // once has handed over to that screen, which started its own step.
    if (autoPlay && activeScreenObject.Get() == &screenObject) StartRoutine(AutoPlay());
}

void GameManager::ForceOpenScreen(const TemplateRef& screenObject) {
    Screen* active = activeScreen.Get();
    if (!active || !screenObject || screenObject == lastScreenOpened) return;
    // A screen that is already leaving has an opening scheduled; a second one would race it.
    if (active->HasContinued()) return;
    const float wait = active->TransitionAllOut();
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    // Tied to the screen being sent out: if another opening replaced it meanwhile, this one
    // is dropped.
    tools->DoAfter(
        *active,
        [session = GetHandle<GameManager>(), screenObject] {
            if (GameManager* self = session.Get()) self->OpenScreen(screenObject, false);
        },
        wait);
}

void GameManager::Continue() {
    if (Screen* active = activeScreen.Get()) active->Continue();
}

void GameManager::OpenHowTo() {
    if (MenuPanelControl* panel = menuPanel.Get()) panel->Open();
    MenuControl* host = menu.Get();
    if (MenuList* list = howToList.Get(); host && list) host->OpenMenuList(*list, true);
}

BackKeyCloser* GameManager::OpenCloseButton() const {
    for (const Handle<Component>& entry : androidCloseButtons) {
        Component* component = entry.Get();
        if (!component || !component->GetElement().ActiveInHierarchy() ||
            component->GetElement().IsDestroyingInHierarchy()) {
            continue;
        }
        if (auto* closer = dynamic_cast<BackKeyCloser*>(component)) return closer;
    }
    return nullptr;
}

void GameManager::BackButtonPressed() {
    if (BackKeyCloser* closer = OpenCloseButton()) {
        closer->Close();
        return;
    }
    if (MenuPanelControl* panel = menuPanel.Get(); panel && panel->IsOpen()) {
        panel->Close();
        return;
    }
    if (Screen* active = activeScreen.Get()) active->BackButtonPressed();
}

bool GameManager::HasBackRoute() const {
    if (OpenCloseButton()) return true;
    if (const MenuPanelControl* panel = menuPanel.Get(); panel && panel->IsOpen()) return true;
    const Screen* active = activeScreen.Get();
    return active && active->HasBackRoute();
}

}  // namespace tells
