// The screens of the players' own categories drawn in every language: the editor of a saved
// category and of a new one, the share screen with its QR code, the screen that read a code
// and the one that refused it, and the end of the picker with the "+ Our words" tile. Every
// text fits its box; the pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "assembly/OurWordsTemplate.h"
#include "assembly/ShopTemplate.h"
#include "content/CategoryConfig.h"
#include "content/OurWords.h"
#include "content/OurWordsFiles.h"
#include "content/QuestionMaster.h"
#include "content/ShareCode.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Platform.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/layout/ScrollView.h"

namespace tells {
namespace {

// Saves one sample category under number 1, then opens the editor, share, code and picker screens
// and draws each into its own picture. The record mixes apostrophes, accents, Cyrillic, Chinese
// and a joined emoji with filled and empty hints, so the drawings cover entries with and without a
// second line of text. The same record goes to disk and, encoded, onto the test clipboard. The
// fixture prepares the file, the category list, the session and the screen templates before a test
// calls Open, which picks the category first and the screen second.
OurWordsRecord Family() {
    OurWordsRecord record;
    record.name = "Zoë's family";
    record.emoji = "🦊";
    record.palette = 3;
    record.language = "EN_US";
    const char* words[][2] = {
        {"Grandma's lasagne", "Sunday lunch at her place"},
        {"The blue door", ""},
        {"Uncle Bob's car", "It never starts in winter"},
        {"Biscuit", "The dog"},
        {"Camping 2019", "The tent blew away"},
        {"Aunt Mia's laugh", ""},
        {"The big oak", "At the end of the garden"},
        {"Pancake Sunday", ""},
        {"Кирилл", "Our Russian cousin"},
        {"王小明", ""},
        {"Road trip songs", "Car karaoke"},
        {"👨‍👩‍👧‍👦 Photo day", ""},
    };
    for (const auto& [word, hint] : words) record.words.push_back({word, hint, {}});
    return record;
}

class OurWordsLayoutTest : public test::LayoutTest {
protected:
    OurWordsLayoutTest() : LayoutTest("screens/ourwords", 1.5f) {
        // Written before the category list is loaded and any screen opens. Both tests count on
        // number 1 existing: one opens it for editing, the other looks for the picker entry
        // ourwords-1.
        EXPECT_TRUE(OurWordsFiles::Save(1, Family()));
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects& objects = *ScreenObjects::Instance();
        objects.secretScreen = test::ScreenTemplate("Secret");
        AssembleShop(objects);
        AssembleOurWords(objects);
        ctx.StepFrames(1);
    }

    // The category number is set before the screen opens, so it is in place while the screen is
    // built; nullopt means no saved category. A failed ASSERT here returns only from this helper,
    // and the calling test goes on.
    void Open(const TemplateRef& screen, std::optional<int> editing) {
        OurWords::Instance()->editing = editing;
        session->OpenScreen(screen, true);
        ASSERT_NE(session->ActiveScreen(), nullptr);
    }

    GameManager* session = nullptr;
    Platform::TestDouble device;
};

TEST_P(OurWordsLayoutTest, EveryTextFitsOnTheEditorTheShareAndTheCodeScreens) {
    const ScreenObjects& objects = *ScreenObjects::Instance();
    Open(objects.ourWordsEditorScreen, 1);
    Draw("editor.png");
    Open(objects.ourWordsEditorScreen, std::nullopt);
    Draw("editor-new.png");
    Open(objects.ourWordsShareScreen, 1);
    Draw("share.png");

    // The clipboard is filled before the screen opens because the test taps nothing in between: a
    // whole code leads to the preview, a short one inside a chat message to the refusal.
    device.clipboard = ShareCode::Encode(Family());
    Open(objects.ourWordsCodeScreen, std::nullopt);
    Draw("code.png");
    device.clipboard = "Hi! Here is our code: TELLS-ABC";
    Open(objects.ourWordsCodeScreen, std::nullopt);
    Draw("code-refused.png");
}

TEST_P(OurWordsLayoutTest, TheTileEndsThePicker) {
    Open(ScreenObjects::Instance()->shopScreen, std::nullopt);
    ctx.StepSeconds(1.5f);
    Element* viewport = TransformExtension::FindDeepChild(ctx.Ui().Root(), "CategoryViewport");
    ASSERT_NE(viewport, nullptr);
    ScrollView* scroll = viewport->GetComponent<ScrollView>();
    // The end of the list is scrolled into view for the picture; the limit is read only after the
    // frames above have run.
    scroll->ScrollTo(scroll->MaxOffset());
    ASSERT_NE(TransformExtension::FindDeepChild(ctx.Ui().Root(), "OurWordsTile"), nullptr);
    Element* ours = TransformExtension::FindDeepChild(ctx.Ui().Root(), "CategoryEntryourwords-1");
    ASSERT_NE(ours, nullptr);
    Element* edit = TransformExtension::FindDeepChild(*ours, "EditButton");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->ActiveInHierarchy()) << "the players' category can be edited";
    // The counterpart to the check above: a built-in category has an EditButton element too, but
    // it must be inactive.
    Element* food = TransformExtension::FindDeepChild(ctx.Ui().Root(), "CategoryEntryFood");
    ASSERT_NE(food, nullptr);
    EXPECT_FALSE(TransformExtension::FindDeepChild(*food, "EditButton")->ActiveInHierarchy());
    Draw("picker-end.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, OurWordsLayoutTest,
                         ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
