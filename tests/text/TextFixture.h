#pragma once
// A session with three players and the "text" fixture content: the category "Animals" (no noun
// class) current, the who-category "Friends" (noun class "B") beside it, and a small
// localization table, in English.

#include <gtest/gtest.h>

#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "support/TestContext.h"

namespace tells::test {

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.Context().MutableConfig().assetDir = FixturePath("text");
        Loco::creationSettings = {};
        loco = Loco::Instance();
        ASSERT_NE(loco, nullptr);
        loco->SetLanguage("EN_US");  // whatever the machine's own language is
        registry = QuestionMaster::Instance();
        registry->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        ASSERT_EQ(registry->categories.size(), 2u);
        ASSERT_TRUE(registry->currentCategory);
        ASSERT_EQ(registry->currentCategory->Name(), "Animals");

        gm = GameManager::Instance();
        for (const char* name : {"Ann", "Ben", "Cy"}) gm->NewPlayer(name, 0);
        gm->activePlayer = gm->players[0];
        gm->targetPlayer = gm->players[1];
    }

    Category& Animals() { return *registry->categories[0]; }

    TestContext ctx;
    Loco* loco = nullptr;
    QuestionMaster* registry = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace tells::test
