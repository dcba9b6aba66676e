#pragma once
// A session for the question-phase tests: the "Plain" fixture category (unmarked questions, so
// a reminder's length shows the character limit it was asked with), the English texts, a
// roster, no pause between screens, and helpers to open and find screens.

#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Element.h"
#include "support/TestContext.h"
#include "toolkit/TransformExtension.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tells::test {

class QuestionSession {
public:
    explicit QuestionSession(std::vector<std::string> names = {"Ann", "Ben", "Cy", "Dee"}) {
        ctx.Context().MutableConfig().assetDir = FixturePath("questions");
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        session.screenTransitionDelay = 0;
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        for (const std::string& name : names) session.NewPlayer(name, 0);
        session.NewGame();
    }

    template <class T>
    T* Active() {
        return dynamic_cast<T*>(session.ActiveScreen());
    }
    template <class T>
    T& Open(const TemplateRef& screen) {
        session.OpenScreen(screen, true);
        T* active = Active<T>();
        if (!active) throw std::runtime_error("the opened screen is not of the expected kind");
        return *active;
    }
    Element* Named(const std::string& name) {
        return TransformExtension::FindDeepChild(ctx.Ui().Root(), name);
    }
    void Step(float seconds) { ctx.StepSeconds(seconds); }
    Category& CurrentCategory() { return *registry.currentCategory; }

    TestContext ctx;
    GameManager& session = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
};

}  // namespace tells::test
