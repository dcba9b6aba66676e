#pragma once
// The category picker: every listed category as a square button in a two-column grid, each in
// its category's own colours. The rows slide in one after another, the left button of a row
// from the left and the right one from the right, and slide out the same way when the screen
// leaves. Tapping a button makes its category the current one and moves on.
//
// Hidden categories are left out and the others close up. On a screen narrower than the
// reference shape the buttons and rows shrink with the width; on a wider one they keep their
// size. Each button is a copy of `categoryEntry`, named "CategoryEntry" followed by the
// category's name (a category of the players' own words: "CategoryEntryourwords-{id}").
//
// After the categories comes the "+ Our words" tile (a copy of `ourWordsTile`, named
// "OurWordsTile"), which opens the editor for a new category; the edit button of a players'
// category opens it on that one.

#include <optional>
#include <vector>

#include "content/Category.h"
#include "content/WordList.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class Transition;

class ShopScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    /// Vertical distance between two rows, before scaling.
    float spacing = 0;
    /// Side of the square button, before scaling.
    float entrySize = 0;
    /// Extra room below the last row.
    float buttonPadding = 0;
    /// Room below that.
    float bottomPadding = 0;
    /// One button: a CategoryShopEntry, a TweenTransition and a Button.
    TemplateRef categoryEntry;
    /// Parent of the buttons; its height is set to fit them.
    Handle<Element> categoryHolder;
    /// Seconds between the slide-ins (and slide-outs) of successive rows.
    float cascadeTime = 0;
    /// The last tile, that makes a new category of the players' own words: a TweenTransition
    /// and a Button.
    TemplateRef ourWordsTile;
    /// The editor the tile and the edit buttons open.
    TemplateRef ourWordsEditor;

    // --- state ---
    /// The buttons' transitions, in list order.
    std::vector<Handle<Transition>> shopTransitions;

    void Init() override;
    /// Slides the rows out one after another, then leaves once the last one is out.
    void Continue() override;
    /// The automatic player: the automatic category, then on.
    void AutoPlayStep() override;
    /// A button's tap: makes `category` current and leaves.
    void ChooseCategory(const CategoryRef& category);
    /// Leaves for the editor: on the players' category `id`, or on a new one.
    void OpenOurWords(std::optional<int> id);
    /// Leaves for the editor on a new category filled with a dropped word list.
    void OpenWordList(WordList::Read list);

    /// The categories the picker lists, in list order: every category that is not hidden.
    static std::vector<CategoryRef> ListedCategories();

private:
    /// Places the tile of list position `i` and starts its slide-in; answers its transition.
    Handle<Transition> PlaceTile(Element& tile, std::size_t i, float y, float side, float delay);
    /// Runs `action` on the transition after `delay` (at once for no delay).
    void StartAfter(const Handle<Transition>& transition, bool in, float delay);
};

}  // namespace tells
