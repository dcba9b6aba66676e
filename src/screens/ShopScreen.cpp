/*
 * Lays out the picker's tiles two to a row and staggers their slides in both directions. Init()
 * builds the tiles and records one transition per tile in shopTransitions, which Continue() walks
 * again to send the rows out. A tile's index alone decides its column and turn, so a tile without
 * a transition still takes an entry. A tap stores the category, or points nextScreen at the
 * editor, before it calls Continue().
 */
#include "screens/ShopScreen.h"

#include <algorithm>
#include <cstddef>

#include "content/OurWords.h"
#include "content/OurWordsCategory.h"
#include "content/QuestionMaster.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/Button.h"
#include "screens/CategoryShopEntry.h"
#include "toolkit/TimeTools.h"
#include "toolkit/layout/CanvasUtil.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {

std::vector<CategoryRef> ShopScreen::ListedCategories() {
    QuestionMaster* registry = QuestionMaster::Instance();
    return registry ? registry->ListedCategories() : std::vector<CategoryRef>{};
}

void ShopScreen::Init() {
    Screen::Init();

    Element* holder = categoryHolder.Get();
    if (!holder || !categoryEntry) {
        Log::Error("ShopScreen '{}' has no category holder or entry template", GetElement().Name());
        return;
    }
    // The scale is capped at 1: a scale of 1.4 leaves tiles at full size, while 0.8 shrinks tiles
    // and row step alike.
    const float widthScale = std::min(CanvasUtil::GetWidthScale(*this), 1.0f);
    const float rowStep = widthScale * spacing;
    const float side = widthScale * entrySize;

    const std::vector<CategoryRef> listed = ListedCategories();
    const std::size_t tiles = listed.size() + (ourWordsTile ? 1 : 0);
    float y = 0;
    float delay = cascadeTime;
    shopTransitions.clear();
    for (std::size_t i = 0; i < tiles; ++i) {
        const int column = static_cast<int>(i % 2);
        // Each even index after 0 opens a new row, further down as y falls: five tiles get 0, 0,
        // -rowStep, -rowStep and -2 * rowStep.
        if (i >= 1 && column == 0) y -= rowStep;

        Element* tile = nullptr;
        if (i < listed.size()) {
            Element& entry = categoryEntry->Instantiate(*holder);
            entry.SetName("CategoryEntry" + listed[i]->Name());
            CategoryShopEntry* shopEntry = entry.GetComponent<CategoryShopEntry>();
            if (shopEntry) shopEntry->SetCategory(listed[i]);
            if (Button* button = entry.GetComponent<Button>()) {
                button->onClick.AddListener(
                    *this, [this, category = listed[i]] { ChooseCategory(category); });
            }
            Element* edit = shopEntry ? shopEntry->editButton.Get() : nullptr;
            const std::optional<int> ours = OurWordsCategory::IdOf(*listed[i]);
            // Only a category with an own-words id gets its edit button wired to the editor.
            if (Button* button = edit ? edit->GetComponent<Button>() : nullptr; button && ours)
                button->onClick.AddListener(*this, [this, ours] { OpenOurWords(ours); });
            tile = &entry;
        } else {
            Element& add = ourWordsTile->Instantiate(*holder);
            add.SetName("OurWordsTile");
            if (Button* button = add.GetComponent<Button>())
                button->onClick.AddListener(*this, [this] { OpenOurWords(std::nullopt); });
            tile = &add;
        }
        shopTransitions.push_back(PlaceTile(*tile, i, y, side, delay));
        if (column == 1) delay += cascadeTime;
    }
    // y is zero or negative, so subtracting it adds the rows above the last: five tiles need three
    // row steps plus both paddings.
    holder->Rect().sizeDelta.y = bottomPadding + buttonPadding + rowStep - y;
}

Handle<Transition> ShopScreen::PlaceTile(Element& tile, std::size_t i, float y, float side,
                                         float delay) {
    const int column = static_cast<int>(i % 2);
    // The left button of a row ends, and the right one begins, at the holder's anchor.
    RectTransform& rect = tile.Rect();
    rect.sizeDelta = {side, side};
    // Column 0 pivots on its right edge (1) and column 1 on its left edge (0), so both can sit at
    // x = 0 without overlapping.
    rect.pivot.x = 1.0f - static_cast<float>(column);
    rect.anchoredPosition = {0, y};

    TweenTransition* slide = tile.GetComponent<TweenTransition>();
    if (!slide) {
        Log::Warning("Category entry '{}' has no TweenTransition", tile.Name());
        return {};
    }
    const auto sideOfColumn =
        column == 0 ? TweenTransition::SlideType::Left : TweenTransition::SlideType::Right;
    slide->slideIn = sideOfColumn;
    slide->slideOut = sideOfColumn;
    slide->Init();
    Handle<Transition> recorded = slide->GetHandle<Transition>();
    StartAfter(recorded, true, delay);
    return recorded;
}

// The check comes before any write, so a late tap can't redirect a screen that is already leaving.
// An earlier dropped list is cleared here.
void ShopScreen::OpenOurWords(std::optional<int> id) {
    if (HasContinued() || !ourWordsEditor) return;
    if (OurWords* ours = OurWords::Instance()) {
        ours->editing = id;
        ours->droppedList.reset();
    }
    nextScreen = ourWordsEditor;
    Continue();
}

// OpenOurWords() clears droppedList, so the new list is stored after it. Without the check here, a
// drop on a leaving screen would still store its list.
void ShopScreen::OpenWordList(WordList::Read list) {
    if (HasContinued() || !ourWordsEditor) return;
    OpenOurWords(std::nullopt);
    if (OurWords* ours = OurWords::Instance()) ours->droppedList = std::move(list);
}

void ShopScreen::ChooseCategory(const CategoryRef& category) {
    if (QuestionMaster* registry = QuestionMaster::Instance()) registry->ChooseCategory(category);
    Continue();
}

void ShopScreen::Continue() {
    if (HasContinued()) return;
    float delay = 0;
    // With five tiles and a cascadeTime of 0.1 the starts are 0, 0, 0.1, 0.1 and 0.2, and the base
    // class is handed 0.2 plus the last tile's out time.
    for (std::size_t i = 0; i < shopTransitions.size(); ++i) {
        StartAfter(shopTransitions[i], false, delay);
        if (i % 2 == 1) delay += cascadeTime;
    }
    float total = delay;
    if (!shopTransitions.empty()) {
        if (const Transition* last = shopTransitions.back().Get()) total += last->GetOutTime();
    }
    // The rest of the screen goes out the usual way, but never the buttons again: a second
    // Out() would cut their cascade short.
    if (transitions.empty()) {
        for (const Handle<Transition>& own : ActiveTransitions()) {
            if (std::find(shopTransitions.begin(), shopTransitions.end(), own) ==
                shopTransitions.end()) {
                transitions.push_back(own);
            }
        }
    }
    // An empty list goes to the base class with autoTransition off for that one call; the saved
    // value is put back afterwards.
    const bool collect = autoTransition;
    if (transitions.empty()) autoTransition = false;
    Screen::Continue(total);
    autoTransition = collect;
}

void ShopScreen::StartAfter(const Handle<Transition>& transition, bool in, float delay) {
    // The handle is looked up when the start runs, not when it is queued, so a transition gone by
    // then is skipped.
    auto start = [transition, in] {
        if (Transition* t = transition.Get()) in ? t->In() : t->Out();
    };
    if (delay <= 0) {
        start();
        return;
    }
    // Tied to the screen: the buttons die with it, and so do their pending starts.
    if (TimeTools* tools = TimeTools::Instance()) tools->DoAfter(*this, start, delay);
}

// With nothing listed, the current category stays as it was and the screen still moves on.
void ShopScreen::AutoPlayStep() {
    // The first category a player could pick, whatever the content holds.
    if (QuestionMaster* registry = QuestionMaster::Instance()) {
        const std::vector<CategoryRef> listed = registry->ListedCategories();
        if (!listed.empty()) registry->ChooseCategory(listed.front());
    }
    Continue();
}

}  // namespace tells
