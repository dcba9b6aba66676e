/*
 * Builds the element trees for players' own word categories: a tile, an editor, a screen that
 * shows a category as a QR code and text, and a screen that takes in a pasted code. Each public
 * Make function returns a template whose lambda lays out one copy by fixed offsets. For the three
 * screens it also wires the buttons to the screen component and hands that component handles to
 * the parts it works with, along with the list of their movements. AssembleOurWords registers the
 * screens in ScreenObjects, where each copy looks up the others, so that object must be filled
 * before a copy is made.
 */
#include "assembly/OurWordsTemplate.h"

#include <string>
#include <vector>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "content/OurWordsPalette.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "screens/ConfirmPanel.h"
#include "screens/OurWordsCodeScreen.h"
#include "screens/OurWordsEditorScreen.h"
#include "screens/OurWordsShareScreen.h"
#include "text/TextSetter.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/layout/SelectableButton.h"
#include "toolkit/sound/TapButtonSounds.h"

namespace tells {
namespace {

// The editor, from the top edge down (reference units).
constexpr float kTop = Theme::kScreenTop;
// Each top below is the previous top plus its height and a gap, so changing one height moves
// everything under it. The name card starts at kTop + 136 + 24 = kTop + 160 and ends at kTop +
// 290; the emoji grid then starts at kTop + 314.
constexpr float kCornerSize = 136;
constexpr float kNameTop = kTop + kCornerSize + 24;
constexpr float kNameHeight = 130;
constexpr float kEmojiTop = kNameTop + kNameHeight + 24;
constexpr int kEmojiColumns = 8;
constexpr float kChoiceGap = 8;
// Solves for the cell so that eight cells and the seven gaps between them fill the row exactly: 8
// * cell + 7 * 8 = Theme::kRowWidth.
constexpr float kEmojiCell = (Theme::kRowWidth - (kEmojiColumns - 1) * kChoiceGap) / kEmojiColumns;
// Room for two rows, which is what 16 emoji in 8 columns need. A 17th emoji would start a third
// row on top of the palette, so this has to grow together with EmojiChoices.
constexpr float kEmojiHeight = 2 * kEmojiCell + kChoiceGap;
constexpr float kPaletteTop = kEmojiTop + kEmojiHeight + 20;
constexpr float kSwatchGap = 14;
constexpr float kPaletteHeight = 84;
constexpr float kWordCardTop = kPaletteTop + kPaletteHeight + 24;
constexpr float kWordFieldHeight = 116;
constexpr float kHintFieldHeight = 96;
// The extra 24 is 12 units above the fields and 12 below. BuildWordCard takes the same 24 off
// again for the field area, which leaves 236 - 24 = 212, the sum of 116 and 96; the two numbers
// must change together.
constexpr float kWordCardHeight = kWordFieldHeight + kHintFieldHeight + 24;
constexpr float kAddButtonWidth = 250;
constexpr float kStatusTop = kWordCardTop + kWordCardHeight + 12;
constexpr float kStatusHeight = 76;
constexpr float kListTop = kStatusTop + kStatusHeight + 8;
constexpr float kBottomButtonHeight = Theme::kButtonMinHeight;
// Measured up from the bottom edge: the gap under the buttons, the buttons, and 24 units of air.
// The word list gets whatever remains between kListTop and this, so it is the part that shrinks on
// a shorter screen.
constexpr float kListBottom = Theme::kBlockGap + kBottomButtonHeight + 24;
// The distance from the top of one row to the top of the next. The row itself is 12 less, so rows
// of 100 units stand 12 apart.
constexpr float kRowStep = 112;
constexpr float kRowHeight = kRowStep - 12;
constexpr float kFieldInset = 36;
// The left button's share of the bottom place. The right button is given 1 - kBackShare, here
// 0.65, so the two shares add up to the whole width.
constexpr float kBackShare = 0.35f;
constexpr float kConfirmWidth = 920;
constexpr float kConfirmHeight = 660;

// The share and code screens.
constexpr float kQrCardSize = 780;
// Taken off on every side of the card, so the code is 780 - 2 * 20 = 740 units wide and keeps a
// light border, which scanners need to find its edge.
constexpr float kQrInset = 20;
constexpr float kPreviewSize = 480;

/// The emoji a category can take for its icon; the first is a new category's.
const std::vector<std::string>& EmojiChoices() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order counts: the position gives each button its name and cell, and pairs
    // emojiButtons with emojiChoices in the editor.
    static const std::vector<std::string> choices{
        "\u2B50",     "\U0001F98A", "\U0001F419", "\U0001F355", "\U0001F389",   "\u26BD",
        "\U0001F3B8", "\U0001F680", "\U0001F308", "\U0001F3E0", "\u2764\uFE0F", "\U0001F3B2",
        "\U0001F4DA", "\U0001F33B", "\U0001F602", "\U0001F92B"};
    return choices;
}

/// A white card child `name` across the parent, `top` down, `height` high.
Element& AddCard(Element& parent, const std::string& name, float top, float height,
                 const SharedLook& look) {
    Element& card = parent.CreateChild(name);
    PlaceAtTop(card, top, height);
    Image& image = card.AddComponent<Image>();
    look.Card(image);
    image.cornerRadius = Theme::kCardRadius;
    // The card is only a backdrop. Left as a raycast target, it could take touches meant for
    // something else at the same place.
    image.raycastTarget = false;
    return card;
}

/// A one-line input field `name` in the dark accent, with its placeholder, filling `area`.
InputField& AddInput(Element& area, const std::string& name, const std::string& placeholderKey,
                     float size, const SharedLook& look) {
    Element& field = area.CreateChild(name);
    RectTransform& r = field.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With the anchors at the parent's corners, the size is the parent's plus this delta: 36 units
    // less on the left and on the right, and the full height.
    r.sizeDelta = {-2 * kFieldInset, 0};
    InputField& input = field.AddComponent<InputField>();
    input.caretColor = look.DarkColor();

    // The typed text and the placeholder are two labels over the same area with the same size and
    // alignment, so the first typed letter appears where the placeholder began.
    TextLabel& text = AddStretchedLabel(field, "Text", size, look);
    look.DarkText(text);
    text.horizontalAlignment = HorizontalAlignment::Left;
    // Wrapping would push a long entry onto a second line, outside the height of a one-line field.
    text.wordWrap = false;
    input.textComponent = text.GetHandle<TextLabel>();

    TextLabel& hint = AddStretchedLabel(field, "Placeholder", size, look);
    look.DarkText(hint);
    // Lighter than the typed text, yet as readable as any text (as the names' placeholder).
    hint.color = WithAlpha(hint.color, 0.7f);
    hint.horizontalAlignment = HorizontalAlignment::Left;
    hint.GetElement().AddComponent<TextSetter>().stringKey = placeholderKey;
    input.placeholder = hint.GetHandle<TextLabel>();
    return input;
}

/// A tap button child `name` with a label by key, placed by the caller.
Element& AddTextButton(Element& parent, const std::string& name, const std::string& key,
                       const SharedLook& look) {
    // Callers fetch the Button, and for the copy button also a TextSetter in its children, without
    // a null check. MakeTextButton therefore has to leave both on the element.
    Element& button = parent.CreateChild(name);
    MakeTextButton(button, key, look);
    return button;
}

/// A button at the bottom of a screen, on the left or right share of the bottom place.
Element& AddBottomButton(Element& root, const std::string& name, const std::string& key, bool right,
                         float share, const SharedLook& look) {
    Element& button = AddTextButton(root, name, key, look);
    PlaceAtBottomSide(button, kBottomButtonHeight, right, share);
    // The movement is set up here and stays on the button; callers fetch it again with
    // GetComponent<TweenTransition>() to put it in the screen's list. A caller can also change its
    // settings afterwards, as the code screen does for its add button.
    TweenTransition& rise =
        TransitionPresets::AddRise(button, Motion::kRiseDistance, Motion::kContinueButtonDelay);
    rise.disableWhileOut = true;
    return button;
}

/// A choice of a grid or row: a "Selected" face shown while chosen, over the choice itself.
SelectableButton& AddChoice(Element& parent, const std::string& name, Vec2 position, Vec2 size,
                            const SharedLook& look) {
    Element& choice = parent.CreateChild(name);
    RectTransform& r = choice.Rect();
    // Anchor and pivot both sit at the top left corner, so `position` is the offset of the
    // choice's own top left corner from the parent's. Moving down takes a negative y.
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.sizeDelta = size;
    r.anchoredPosition = position;
    Image& area = choice.AddComponent<Image>();
    // Invisible, but it is the image that takes the tap across the whole rectangle; the ring and
    // the pictures laid over it by the callers have their raycast target switched off.
    area.color = {1, 1, 1, 0};
    Button& button = choice.AddComponent<Button>();
    choice.AddComponent<TapButtonSounds>();

    // Made before the callers add their icon or swatch, so those later children are drawn over the
    // ring and not hidden by it.
    Element& selected = choice.CreateChild("Selected");
    Stretch(selected);
    Image& ring = selected.AddComponent<Image>();
    look.Card(ring);
    // The radius follows the height, so the corners keep their look in either use: a palette
    // choice 84 units high gets 84 * 0.3 = 25.2.
    ring.cornerRadius = size.y * 0.3f;
    ring.raycastTarget = false;
    button.targetGraphic = ring.GetHandle<Graphic>();

    SelectableButton& selectable = choice.AddComponent<SelectableButton>();
    selectable.selected = selected.GetHandle();
    return selectable;
}

// Lays the emoji out row by row and fills the screen's emojiButtons and emojiChoices in the same
// order, so one index serves both. The grid moves as a whole: the returned handle is its single
// transition, which the editor adds to its list.
Handle<Transition> BuildEmojiGrid(Element& root, OurWordsEditorScreen& screen,
                                  const SharedLook& look) {
    Element& grid = root.CreateChild("EmojiGrid");
    PlaceAtTop(grid, kEmojiTop, kEmojiHeight);
    const std::vector<std::string>& choices = EmojiChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Remainder and quotient turn the running index into a cell. Index 10 gives column 2 and
        // row 1, the third cell of the second row, and that button is named "Emoji11" because
        // names count from 1.
        const int column = static_cast<int>(i) % kEmojiColumns;
        const int row = static_cast<int>(i) / kEmojiColumns;
        SelectableButton& choice =
            AddChoice(grid, "Emoji" + std::to_string(i + 1),
                      {column * (kEmojiCell + kChoiceGap), -row * (kEmojiCell + kChoiceGap)},
                      {kEmojiCell, kEmojiCell}, look);
        // Unchosen emoji sit on a faint disc, so the grid reads as a set of choices.
        Element& faint = choice.GetElement().CreateChild("Unselected");
        // AddChoice has already made "Selected", so the new child would lie above it. Moving it to
        // index 0 puts the faint disc at the very back, behind the ring and the icon.
        faint.SetSiblingIndex(0);
        Stretch(faint);
        Image& disc = faint.AddComponent<Image>();
        disc.color = {1, 1, 1, 0.22f};
        disc.cornerRadius = kEmojiCell * 0.3f;
        disc.raycastTarget = false;
        choice.unselected = faint.GetHandle();

        Element& icon = choice.GetElement().CreateChild("Icon");
        // The icon takes about two thirds of the cell, which leaves a rim where the disc or the
        // ring stays visible around it.
        icon.Rect().sizeDelta = {kEmojiCell * 0.66f, kEmojiCell * 0.66f};
        Image& picture = icon.AddComponent<Image>();
        picture.sprite = Sprite::Emoji(choices[i]);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        screen.emojiButtons.push_back(choice.GetHandle<SelectableButton>());
    }
    screen.emojiChoices = choices;
    // The negative distance makes the grid start above its place and come down. The delays grow by
    // one cascade step per block: 0.06 s here, 0.12 s for the palette, 0.18 s for the word card.
    return HandleOf(TransitionPresets::AddRise(grid, -Motion::kRiseDistance, Motion::kCascadeStep));
}

// Makes one swatch per palette entry, in palette order, so an index into paletteButtons is also an
// index into OurWordsPalette::Entries(). Returns the movement of the whole row for the editor's
// list.
Handle<Transition> BuildPalette(Element& root, OurWordsEditorScreen& screen,
                                const SharedLook& look) {
    Element& row = root.CreateChild("ColourRow");
    PlaceAtTop(row, kPaletteTop, kPaletteHeight);
    const auto entries = OurWordsPalette::Entries();
    const float count = static_cast<float>(entries.size());
    // Shares the row out among however many entries there are, gaps included, so the swatches
    // always end at the row's right edge. Ten entries would leave (kRowWidth - 9 * 14) / 10 for
    // each. The palette needs at least one entry for this to mean anything.
    const float side = (Theme::kRowWidth - (count - 1) * kSwatchGap) / count;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SelectableButton& choice = AddChoice(row, "Colour" + std::to_string(i + 1),
                                             {static_cast<float>(i) * (side + kSwatchGap), 0},
                                             {side, kPaletteHeight}, look);
        Element& swatch = choice.GetElement().CreateChild("Swatch");
        Stretch(swatch);
        // Eight units smaller on every side than the choice, so when the ring behind it is shown
        // it appears as a frame of that width. Without the inset the swatch would cover the ring
        // completely.
        swatch.Rect().sizeDelta = {-16, -16};
        Image& fill = swatch.AddComponent<Image>();
        fill.color = entries[i].background;
        // Uses the swatch's own height, 84 - 16 = 68, so its corners are 20.4 against the ring's
        // 25.2 and the frame stays even around the bends.
        fill.cornerRadius = (kPaletteHeight - 16) * 0.3f;
        fill.raycastTarget = false;
        screen.paletteButtons.push_back(choice.GetHandle<SelectableButton>());
    }
    return HandleOf(
        TransitionPresets::AddRise(row, -Motion::kRiseDistance, 2 * Motion::kCascadeStep));
}

// Puts the word field above the hint field on the left of one card and the add button on the
// right. The screen gets handles to both fields, and AddWord is what the button calls. Returns the
// card's movement, which carries all of it.
Handle<Transition> BuildWordCard(Element& root, OurWordsEditorScreen& screen,
                                 const SharedLook& look) {
    Element& card = AddCard(root, "WordCard", kWordCardTop, kWordCardHeight, look);
    Element& fields = card.CreateChild("Fields");
    RectTransform& fr = fields.Rect();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    // Leaves 250 + 24 = 274 units free on the right for the add button. Narrowing alone would keep
    // the area centred, so it is also shifted left by half of that, 137, which brings its left
    // edge back to the card's.
    fr.sizeDelta = {-(kAddButtonWidth + 24), -24};
    fr.anchoredPosition = {-(kAddButtonWidth + 24) * 0.5f, 0};

    Element& wordArea = fields.CreateChild("WordArea");
    PlaceAtTop(wordArea, 0, kWordFieldHeight, 0);
    InputField& word =
        AddInput(wordArea, "WordField", "OurWordsWordPlaceholder", Theme::kBodySize, look);
    screen.wordField = word.GetHandle<InputField>();
    Element& hintArea = fields.CreateChild("HintArea");
    PlaceAtTop(hintArea, kWordFieldHeight, kHintFieldHeight, 0);
    InputField& hint =
        AddInput(hintArea, "HintField", "OurWordsHintPlaceholder", Theme::kSmallSize, look);
    screen.hintField = hint.GetHandle<InputField>();

    Element& add = card.CreateChild("AddWordButton");
    RectTransform& ar = add.Rect();
    // Stretched over the card's height and held at its right edge. With 16 units to the edge and a
    // width of 250 it reaches 266 units in, so 8 units remain between it and the field area.
    ar.anchorMin = {1, 0};
    ar.anchorMax = {1, 1};
    ar.pivot = {1, 0.5f};
    ar.sizeDelta = {kAddButtonWidth, -32};
    ar.anchoredPosition = {-16, 0};
    Image& fill = add.AddComponent<Image>();
    look.Accent(fill);
    fill.cornerRadius = Theme::kButtonRadius;
    // `screen` is itself a reference, so the lambda refers to the component and not to a local
    // that ends with this function. The button sits below the element that carries the component.
    add.AddComponent<Button>().onClick.AddListener(screen, [&screen] { screen.AddWord(); });
    add.AddComponent<TapButtonSounds>();
    TextLabel& label = AddStretchedLabel(add, "Text", Theme::kBodySize, look);
    // Dark on the light accent: white would be unreadable there.
    look.DarkText(label);
    label.GetElement().AddComponent<TextSetter>().stringKey = "OurWordsAddWord";
    return HandleOf(
        TransitionPresets::AddRise(card, -Motion::kRiseDistance, 3 * Motion::kCascadeStep));
}

// Builds the scrolling window for the word rows and the hint that can stand in their place. The
// window is the fixed part that clips and scrolls; the list inside it is what moves. Rows are not
// made here: the screen receives the list, the scroll view and the row step.
Handle<Transition> BuildList(Element& root, OurWordsEditorScreen& screen, const SharedLook& look) {
    Element& viewport = root.CreateChild("WordViewport");
    RectTransform& vr = viewport.Rect();
    vr.anchorMin = {0, 0};
    vr.anchorMax = {1, 1};
    // The height is the screen's minus what lies above and below. The shift of half the difference
    // puts the edges right: the top edge ends up kListTop below the screen's top, the bottom edge
    // kListBottom above its bottom.
    vr.sizeDelta = {-2 * Theme::kSideMargin, -(kListTop + kListBottom)};
    vr.anchoredPosition = {0, (kListBottom - kListTop) * 0.5f};
    // Rows scrolled past the window's edges are cut off, so they do not run over the word count or
    // the bottom buttons. The mask's own shape is not drawn.
    viewport.AddComponent<Mask>().showMaskGraphic = false;

    Element& list = viewport.CreateChild("WordList");
    RectTransform& lr = list.Rect();
    lr.anchorMin = {0, 1};
    lr.anchorMax = {1, 1};
    // Pinned to the top of the window with its pivot there, so the list grows downwards and its
    // first row stays in place. It starts with no height, because there are no rows yet.
    lr.pivot = {0.5f, 1};
    lr.sizeDelta = {0, 0};
    // Catches a drag that starts between two rows.
    Image& catcher = list.AddComponent<Image>();
    catcher.color = {1, 1, 1, 0};
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    scroll.content = list.GetHandle();
    screen.wordScroll = scroll.GetHandle<ScrollView>();
    screen.wordList = list.GetHandle();
    // The spacing used when rows are placed. It is passed on from here so that it stays tied to
    // kRowHeight, the height the row template uses.
    screen.rowStep = kRowStep;

    // A child of the window and not of the list, so it neither scrolls nor counts among the rows.
    // The text ends at 24 + 240 = 264 and the paste button starts at 300.
    Element& empty = viewport.CreateChild("EmptyHint");
    Stretch(empty);
    Element& text = AddShadowedText(empty, "Text", "OurWordsEmptyHint", Theme::kBodySize, look);
    PlaceAtTop(text, 24, 240, 0);
    Element& paste = AddTextButton(empty, "PasteCodeButton", "OurWordsPasteCode", look);
    PlaceAtTop(paste, 300, Theme::kButtonMinHeight, 80);
    paste.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.OpenCode(); });
    // Starts hidden; the screen holds the handle to show it.
    empty.SetActive(false);
    screen.emptyHint = empty.GetHandle();
    return HandleOf(
        TransitionPresets::AddRise(viewport, Motion::kRiseDistance, 4 * Motion::kCascadeStep));
}

/// One row of the word list: the word and its hint on a white card (a tap edits it), and a
/// cross that removes it.
TemplateRef MakeWordRowTemplate() {
    return Template::Make("WordRow", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        RectTransform& r = root.Rect();
        // Anchor and pivot are at the top centre, matching the list's pivot, so a row's y is
        // simply minus its index times kRowStep: row 2 sits at -224.
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {Theme::kRowWidth, kRowHeight};

        // Spans the whole row, the cross included, and comes first so that everything else is
        // drawn over it. It takes no taps; the two areas above it divide the row between them.
        Element& background = root.CreateChild("Background");
        Stretch(background);
        Image& card = background.AddComponent<Image>();
        look.Card(card);
        card.cornerRadius = kRowHeight * 0.3f;
        card.raycastTarget = false;

        Element& tap = root.CreateChild("Card");
        RectTransform& tr = tap.Rect();
        tr.anchorMin = {0, 0};
        tr.anchorMax = {1, 1};
        // The tap area leaves out a square as wide as the row is high, 100 units, at the right
        // end, and shifts left by half of that. The remove button fills exactly this square, so
        // one tap cannot mean both edit and remove.
        tr.sizeDelta = {-kRowHeight, 0};
        tr.anchoredPosition = {-kRowHeight * 0.5f, 0};
        Image& area = tap.AddComponent<Image>();
        area.color = {1, 1, 1, 0};
        // The tap area itself is invisible, so the button's target graphic is the row's white
        // card.
        tap.AddComponent<Button>().targetGraphic = card.GetHandle<Graphic>();
        tap.AddComponent<TapButtonSounds>();

        TextLabel& word = AddStretchedLabel(tap, "Word", Theme::kBodySize, look);
        look.DarkText(word);
        word.horizontalAlignment = HorizontalAlignment::Left;
        word.wordWrap = false;
        RectTransform& wr = word.GetElement().Rect();
        // The word takes the upper 62 percent of the row and the hint, below, the lower 42. The
        // bands overlap by 4 units of the 100, which gives both lines a little more height than a
        // strict split.
        wr.anchorMin = {0, 0.38f};
        wr.sizeDelta = {-2 * kFieldInset, 0};
        TextLabel& hint = AddStretchedLabel(tap, "Hint", Theme::kSmallSize * 0.9f, look);
        look.DarkText(hint);
        hint.color = WithAlpha(hint.color, 0.7f);
        hint.horizontalAlignment = HorizontalAlignment::Left;
        hint.wordWrap = false;
        RectTransform& hr = hint.GetElement().Rect();
        hr.anchorMax = {1, 0.42f};
        hr.sizeDelta = {-2 * kFieldInset, 0};

        Element& remove = root.CreateChild("RemoveButton");
        RectTransform& rr = remove.Rect();
        rr.anchorMin = rr.anchorMax = {1, 0.5f};
        rr.pivot = {1, 0.5f};
        // The touch area is the full 100 by 100 square although the visible disc is only 66 wide,
        // which makes the small cross easier to hit.
        rr.sizeDelta = {kRowHeight, kRowHeight};
        Image& hit = remove.AddComponent<Image>();
        hit.color = {1, 1, 1, 0};
        Button& button = remove.AddComponent<Button>();
        remove.AddComponent<TapButtonSounds>();
        Element& disc = remove.CreateChild("Disc");
        disc.Rect().sizeDelta = {kRowHeight * 0.66f, kRowHeight * 0.66f};
        Image& fill = disc.AddComponent<Image>();
        look.Dark(fill);
        // Has to follow look.Dark, because it keeps the colour set there and replaces only the
        // alpha.
        fill.color = WithAlpha(fill.color, 0.14f);
        // Half of the disc's side, 33 of 66, which turns the rounded square into a circle.
        fill.cornerRadius = kRowHeight * 0.33f;
        fill.raycastTarget = false;
        button.targetGraphic = fill.GetHandle<Graphic>();
        TextLabel& cross = AddStretchedLabel(disc, "Cross", Theme::kHeadingSize * 0.8f, look);
        look.DarkText(cross);
        cross.text = "\u00D7";
    });
}

/// The question asked before Delete, and before leaving unsaved changes.
ConfirmPanel& BuildConfirmPanel(Element& root, const SharedLook& look) {
    Element& panel = root.CreateChild("ConfirmPanel");
    // Covers the whole screen, not just the card, so that the backdrop lies over everything that
    // was there before.
    Stretch(panel);
    Image& backdrop = panel.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.55f};  // catches every tap behind the question
    ConfirmPanel& confirm = panel.AddComponent<ConfirmPanel>();

    Element& card = panel.CreateChild("Card");
    card.Rect().sizeDelta = {kConfirmWidth, kConfirmHeight};
    Image& face = card.AddComponent<Image>();
    look.Card(face);
    face.cornerRadius = Theme::kCardRadius;

    TextLabel& title = AddStretchedLabel(card, "Title", Theme::kHeadingSize, look);
    look.DarkText(title);
    PlaceAtTop(title.GetElement(), 48, 180, 48);
    // No key is set for the title, the body or the button labels. The panel component gets their
    // setters, so one panel can serve different questions.
    confirm.title = title.GetElement().AddComponent<TextSetter>().GetHandle<TextSetter>();
    TextLabel& body = AddStretchedLabel(card, "Body", Theme::kBodySize, look);
    look.DarkText(body);
    PlaceAtTop(body.GetElement(), 240, 200, 48);
    confirm.body = body.GetElement().AddComponent<TextSetter>().GetHandle<TextSetter>();

    // One pass per button: first the keep button on the left half, then the confirm button on the
    // right half. Only the sides, the colours and the handles that receive them differ.
    for (const bool right : {false, true}) {
        Element& button = card.CreateChild(right ? "ConfirmButton" : "KeepButton");
        RectTransform& r = button.Rect();
        r.anchorMin = {right ? 0.5f : 0.0f, 0};
        r.anchorMax = {right ? 1.0f : 0.5f, 0};
        r.pivot = {0.5f, 0};
        // Each half of the 920 wide card is 460, so a button is 400 wide. The shift of 15 towards
        // the middle puts the left one at 45 to 445 and the right one at 475 to 875: margins of 45
        // and a gap of 30.
        r.sizeDelta = {-60, Theme::kButtonMinHeight};
        r.anchoredPosition = {right ? -15.0f : 15.0f, 48};
        Image& fill = button.AddComponent<Image>();
        if (right) {
            look.Dark(fill);
        } else {
            fill.color = Hex(0xE8E6F0);
        }
        fill.cornerRadius = Theme::kButtonRadius;
        button.AddComponent<TapButtonSounds>();
        Button& tap = button.AddComponent<Button>();
        TextLabel& label = AddStretchedLabel(button, "Text", Theme::kBodySize, look);
        // The keep button has a pale face and needs dark text. The confirm button's face is dark,
        // so its label keeps the colour it was made with.
        if (!right) look.DarkText(label);
        TextSetter& setter = label.GetElement().AddComponent<TextSetter>();
        if (right) {
            confirm.confirmButton = tap.GetHandle<Button>();
            confirm.confirmLabel = setter.GetHandle<TextSetter>();
        } else {
            confirm.keepButton = tap.GetHandle<Button>();
            confirm.keepLabel = setter.GetHandle<TextSetter>();
        }
    }
    // Inactive until a question is asked; no transition, so it never goes out with the screen.
    panel.SetActive(false);
    return confirm;
}

/// A shadowed line of text by key at `top`, rising in.
Element& AddLine(Element& root, const std::string& name, const std::string& key, float size,
                 float top, float height, const SharedLook& look, float delay = 0) {
    Element& line = AddShadowedText(root, name, key, size, look);
    PlaceAtTop(line, top, height);
    // Despite the word rising, the negative distance brings these lines in from above. Callers
    // that list the movement fetch it from the element afterwards.
    TransitionPresets::AddRise(line, -Motion::kRiseDistance, delay);
    return line;
}

}  // namespace

// Makes the tile as a bare look with a button: no click listener is attached and no size is set
// here, so both are up to whoever places it. It is also not registered by AssembleOurWords.
TemplateRef MakeOurWordsTileTemplate() {
    return Template::Make("OurWordsTile", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        RectTransform& r = root.Rect();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        // The top right corner is the pivot and the anchor is the parent's top centre, so at x = 0
        // the tile ends at the centre line and fills the left side.
        r.pivot = {1, 1};
        Image& area = root.AddComponent<Image>();
        area.color = {1, 1, 1, 0};
        Button& button = root.AddComponent<Button>();
        root.AddComponent<TapButtonSounds>();

        // A see-through card, so it reads as a place to add to rather than one more category:
        // the dark accent, faint enough to show the background, dark enough that the white name
        // reads on every category's colours.
        Element& card = root.CreateChild("Card");
        Stretch(card);
        // Keeps the visible card 18 units inside the tile on each side, while the transparent
        // image on the root still takes taps over the whole tile.
        card.Rect().sizeDelta = {-36, -36};
        Image& face = card.AddComponent<Image>();
        look.Dark(face);
        face.color.a = 0.35f;
        face.cornerRadius = Theme::kCardRadius;
        face.raycastTarget = false;
        button.targetGraphic = face.GetHandle<Graphic>();

        Element& icon = card.CreateChild("Icon");
        RectTransform& ir = icon.Rect();
        // Given as shares of the card, so the icon scales with whatever size the tile gets: the
        // middle 40 percent across, from 42 to 82 percent up. The name keeps to a fixed strip from
        // 24 to 174 units above the card's bottom.
        ir.anchorMin = {0.3f, 0.42f};
        ir.anchorMax = {0.7f, 0.82f};
        ir.sizeDelta = {0, 0};
        Image& picture = icon.AddComponent<Image>();
        picture.sprite = Sprite::Emoji("\U0001F4DD");
        picture.preserveAspect = true;
        picture.raycastTarget = false;

        Element& name = AddShadowedText(card, "Name", "OurWordsTile", Theme::kHeadingSize, look);
        RectTransform& nr = name.Rect();
        nr.anchorMin = {0, 0};
        nr.anchorMax = {1, 0};
        nr.pivot = {0.5f, 0};
        nr.sizeDelta = {-48, 150};
        nr.anchoredPosition = {0, 24};

        TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                    TweenTransition::SlideType::Left);
    });
}

// Assembles the editor from the builders above. The row template is made once here and captured,
// so copies of the screen share it. Within a copy the order of creation is also the drawing order,
// and the order of `moves` follows it.
TemplateRef MakeOurWordsEditorTemplate() {
    TemplateRef row = MakeWordRowTemplate();
    return Template::Make("OurWordsEditorScreen", [row](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        OurWordsEditorScreen& screen = root.AddComponent<OurWordsEditorScreen>();
        screen.autoTransition = true;
        screen.wordRow = row;
        // Without a ScreenObjects instance the copy is still built, only with these links left
        // unset. They are read now and not when the template is made, since the screens refer to
        // each other and some may not be registered at that time.
        if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.pickerScreen = objects->shopScreen;
            screen.nextScreen = objects->shopScreen;
            screen.shareScreen = objects->ourWordsShareScreen;
            screen.codeScreen = objects->ourWordsCodeScreen;
        }

        // Listed, since the buttons hide while they are out; the rows and the question come
        // and go on their own.
        std::vector<Handle<Transition>> moves;
        Element& title =
            AddShadowedText(root, "Title", "OurWordsNewTitle", Theme::kTitleSize * 0.8f, look);
        // The side margin leaves room for a corner button and 16 units more on both sides, so a
        // long title stays clear of the delete button on one side and the share button on the
        // other.
        PlaceAtTop(title, kTop, kCornerSize, Theme::kSideMargin + kCornerSize + 16);
        moves.push_back(HandleOf(TransitionPresets::AddRise(title, -Motion::kRiseDistance)));
        screen.titleText = title.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        Element& remove = AddCornerButton(root, "DeleteButton", "\U0001F5D1\uFE0F", false,
                                          kCornerSize, kTop, look);
        remove.GetComponent<Button>()->onClick.AddListener(screen,
                                                           [&screen] { screen.AskDelete(); });
        screen.deleteButton = remove.GetHandle();
        // AddCornerButton gives the button its own movement. It is dereferenced unchecked here, so
        // the helper must keep adding one.
        moves.push_back(HandleOf(*remove.GetComponent<TweenTransition>()));
        Element& share =
            AddCornerButton(root, "ShareButton", "\U0001F4E4", true, kCornerSize, kTop, look);
        share.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Share(); });
        screen.shareButton = share.GetHandle();
        moves.push_back(HandleOf(*share.GetComponent<TweenTransition>()));

        Element& nameCard = AddCard(root, "NameCard", kNameTop, kNameHeight, look);
        InputField& name = AddInput(nameCard, "NameField", "OurWordsNamePlaceholder",
                                    Theme::kHeadingSize * 0.85f, look);
        screen.nameField = name.GetHandle<InputField>();
        moves.push_back(HandleOf(TransitionPresets::AddRise(nameCard, -Motion::kRiseDistance,
                                                            Motion::kCascadeStep * 0.5f)));

        moves.push_back(BuildEmojiGrid(root, screen, look));
        moves.push_back(BuildPalette(root, screen, look));
        moves.push_back(BuildWordCard(root, screen, look));

        // Made with an empty key, as the line has no fixed wording; the screen gets its setter
        // through statusText. It comes from below at the same 0.24 s delay as the list, so the two
        // arrive together.
        Element& status = AddShadowedText(root, "WordCount", "", Theme::kBodySize, look);
        PlaceAtTop(status, kStatusTop, kStatusHeight);
        status.GetComponent<TextSetter>()->useKey = true;
        screen.statusText = status.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        moves.push_back(HandleOf(
            TransitionPresets::AddRise(status, Motion::kRiseDistance, 4 * Motion::kCascadeStep)));

        moves.push_back(BuildList(root, screen, look));

        Element& back =
            AddBottomButton(root, "BackButton", "OurWordsBack", false, kBackShare, look);
        back.GetComponent<Button>()->onClick.AddListener(screen,
                                                         [&screen] { screen.BackButtonPressed(); });
        moves.push_back(HandleOf(*back.GetComponent<TweenTransition>()));
        // Takes the share that the back button leaves, which makes saving the larger target of the
        // two.
        Element& save =
            AddBottomButton(root, "SaveButton", "OurWordsSave", true, 1 - kBackShare, look);
        save.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Save(); });
        moves.push_back(HandleOf(*save.GetComponent<TweenTransition>()));
        screen.transitions = std::move(moves);

        // Made last, so it is drawn above every other part of the screen, and after the list of
        // movements has been handed over.
        screen.confirmPanel = BuildConfirmPanel(root, look).GetHandle<ConfirmPanel>();
    });
}

// Stacks a title, a hint, the card with the QR code, the code as text, and the copy and done
// buttons. The code's image and text are left blank here and handed to the screen by handle. A
// note on the same card can take the image's place.
TemplateRef MakeOurWordsShareTemplate() {
    return Template::Make("OurWordsShareScreen", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        OurWordsShareScreen& screen = root.AddComponent<OurWordsShareScreen>();
        screen.autoTransition = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance())
            screen.editorScreen = objects->ourWordsEditorScreen;

        std::vector<Handle<Transition>> moves;
        Element& title =
            AddLine(root, "Title", "", Theme::kTitleSize, kTop, Theme::kTitleHeight, look);
        moves.push_back(HandleOf(*title.GetComponent<TweenTransition>()));
        screen.titleText = title.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        Element& hint = AddLine(root, "ShareHint", "OurWordsShareHint", Theme::kSmallSize,
                                kTop + Theme::kTitleHeight + 8, 200, look, Motion::kCascadeStep);
        moves.push_back(HandleOf(*hint.GetComponent<TweenTransition>()));

        Element& card = root.CreateChild("QrCard");
        RectTransform& cr = card.Rect();
        cr.anchorMin = cr.anchorMax = {0.5f, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {kQrCardSize, kQrCardSize};
        // The hint above starts 8 units below the title and is 200 high, so it ends at 208; the
        // card at 224 leaves 16 units between them. The code text below repeats the 224, so both
        // must change together.
        cr.anchoredPosition = {0, -(kTop + Theme::kTitleHeight + 224)};
        Image& face = card.AddComponent<Image>();
        look.Card(face);
        face.cornerRadius = Theme::kCardRadius;
        face.raycastTarget = false;
        Element& qr = card.CreateChild("QrCode");
        Stretch(qr);
        qr.Rect().sizeDelta = {-2 * kQrInset, -2 * kQrInset};
        Image& code = qr.AddComponent<Image>();
        // A stretched code would have modules that are no longer square, which makes it harder to
        // scan.
        code.preserveAspect = true;
        code.raycastTarget = false;
        screen.qrImage = code.GetHandle<Image>();
        TextLabel& note = AddStretchedLabel(card, "TooLongNote", Theme::kHeadingSize, look);
        look.DarkText(note);
        note.GetElement().Rect().sizeDelta = {-120, -120};
        note.GetElement().AddComponent<TextSetter>().stringKey = "OurWordsShareTooLong";
        // Hidden at first. It lies on the same card as the code image, so the two are meant to be
        // shown one at a time.
        note.GetElement().SetActive(false);
        screen.tooLongNote = note.GetElement().GetHandle();
        moves.push_back(HandleOf(
            TransitionPresets::AddRise(card, Motion::kRiseDistance, 2 * Motion::kCascadeStep)));

        Element& text = AddShadowedText(root, "CodeText", "", Theme::kSmallSize * 0.85f, look);
        PlaceAtTop(text, kTop + Theme::kTitleHeight + 224 + kQrCardSize + 24, 200);
        text.GetComponent<TextSetter>()->useKey = true;
        moves.push_back(HandleOf(
            TransitionPresets::AddRise(text, Motion::kRiseDistance, 3 * Motion::kCascadeStep)));
        screen.codeText = text.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        Element& copy = AddTextButton(root, "CopyButton", "OurWordsShareCopy", look);
        // The same sum as kListBottom, so this button stands 24 units above the done button.
        PlaceBand(copy, Theme::kBlockGap + kBottomButtonHeight + 24, kBottomButtonHeight);
        copy.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Copy(); });
        TweenTransition& copyMove =
            TransitionPresets::AddRise(copy, Motion::kRiseDistance, Motion::kContinueButtonDelay);
        copyMove.disableWhileOut = true;
        moves.push_back(HandleOf(copyMove));
        // The label's setter is kept so that the screen can change the button's wording.
        screen.copyLabel = copy.GetComponentInChildren<TextSetter>()->GetHandle<TextSetter>();

        Element& done = AddTextButton(root, "DoneButton", "OurWordsShareDone", look);
        PlaceAtBottom(done, kBottomButtonHeight);
        done.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Done(); });
        TweenTransition& doneMove =
            TransitionPresets::AddRise(done, Motion::kRiseDistance, Motion::kContinueButtonDelay);
        doneMove.disableWhileOut = true;
        moves.push_back(HandleOf(doneMove));
        screen.transitions = std::move(moves);
    });
}

// Builds the screen for a pasted code: a message line, a preview of the category with its words, a
// paste button, and back and add at the bottom. The preview's picture, name and words are left
// blank here and given to the screen by handle.
TemplateRef MakeOurWordsCodeTemplate() {
    return Template::Make("OurWordsCodeScreen", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        OurWordsCodeScreen& screen = root.AddComponent<OurWordsCodeScreen>();
        screen.autoTransition = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.pickerScreen = objects->shopScreen;
            screen.editorScreen = objects->ourWordsEditorScreen;
        }

        std::vector<Handle<Transition>> moves;
        Element& title = AddLine(root, "Title", "OurWordsPasteCode", Theme::kTitleSize, kTop,
                                 Theme::kTitleHeight, look);
        moves.push_back(HandleOf(*title.GetComponent<TweenTransition>()));
        Element& message =
            AddLine(root, "CodeRefused", "", Theme::kBodySize, kTop + Theme::kTitleHeight + 16, 260,
                    look, Motion::kCascadeStep);
        message.GetComponent<TextSetter>()->useKey = true;
        moves.push_back(HandleOf(*message.GetComponent<TweenTransition>()));
        screen.messageText = message.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        Element& preview = root.CreateChild("Preview");
        RectTransform& pr = preview.Rect();
        pr.anchorMin = pr.anchorMax = {0.5f, 1};
        pr.pivot = {0.5f, 1};
        pr.sizeDelta = {kPreviewSize, kPreviewSize};
        pr.anchoredPosition = {0, -(kTop + Theme::kTitleHeight + 300)};
        Element& card = preview.CreateChild("Card");
        Stretch(card);
        // Unlike the other cards this one gets no colour from SharedLook; the screen holds the
        // image as previewCard and can give it the category's own.
        Image& face = card.AddComponent<Image>();
        face.cornerRadius = Theme::kCardRadius;
        face.raycastTarget = false;
        screen.previewCard = face.GetHandle<Image>();
        Element& icon = preview.CreateChild("Icon");
        RectTransform& ir = icon.Rect();
        ir.anchorMin = {0.25f, 0.38f};
        ir.anchorMax = {0.75f, 0.88f};
        ir.sizeDelta = {0, 0};
        Image& picture = icon.AddComponent<Image>();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        screen.previewIcon = picture.GetHandle<Image>();
        Element& name = AddShadowedText(preview, "Name", "", Theme::kHeadingSize, look);
        RectTransform& nr = name.Rect();
        nr.anchorMin = {0, 0};
        nr.anchorMax = {1, 0};
        nr.pivot = {0.5f, 0};
        nr.sizeDelta = {-48, 150};
        nr.anchoredPosition = {0, 24};
        name.GetComponent<TextSetter>()->useKey = true;
        screen.previewName = name.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        // Shown only when a code was read: the screen hides it, so its movement must not show
        // it again when it comes in.
        moves.push_back(HandleOf(
            TransitionPresets::AddRise(preview, Motion::kRiseDistance, 2 * Motion::kCascadeStep)));
        screen.preview = preview.GetHandle();

        // Starts 24 units under the preview card: 300 + 480 + 24 = 804 below the title. It is a
        // separate element outside the preview, so hiding the preview leaves this line as it is.
        Element& words = AddLine(root, "PreviewWords", "", Theme::kBodySize,
                                 kTop + Theme::kTitleHeight + 300 + kPreviewSize + 24, 280, look,
                                 3 * Motion::kCascadeStep);
        words.GetComponent<TextSetter>()->useKey = true;
        moves.push_back(HandleOf(*words.GetComponent<TweenTransition>()));
        screen.previewWords = words.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        Element& paste = AddTextButton(root, "PasteButton", "CodePaste", look);
        PlaceBand(paste, Theme::kBlockGap + kBottomButtonHeight + 24, kBottomButtonHeight);
        paste.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Paste(); });
        TweenTransition& pasteMove =
            TransitionPresets::AddRise(paste, Motion::kRiseDistance, Motion::kContinueButtonDelay);
        pasteMove.disableWhileOut = true;
        moves.push_back(HandleOf(pasteMove));

        Element& back =
            AddBottomButton(root, "BackButton", "OurWordsBack", false, kBackShare, look);
        back.GetComponent<Button>()->onClick.AddListener(screen,
                                                         [&screen] { screen.BackButtonPressed(); });
        moves.push_back(HandleOf(*back.GetComponent<TweenTransition>()));
        Element& add = AddBottomButton(root, "AddButton", "CodeAdd", true, 1 - kBackShare, look);
        add.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Add(); });
        screen.addButton = add.GetHandle();
        TweenTransition& addMove = *add.GetComponent<TweenTransition>();
        addMove.disableWhileOut = false;  // the screen shows it only with a category to add
        moves.push_back(HandleOf(addMove));
        screen.transitions = std::move(moves);
    });
}

// Fills `objects`, while the templates read ScreenObjects::Instance(), so the links only work if
// that is the same object when a copy is made. The shop screen, used as the picker, has to be
// registered elsewhere by then.
void AssembleOurWords(ScreenObjects& objects) {
    // The screens lead to each other and to the picker; each reads the others from
    // ScreenObjects when a copy is made, so no template holds another.
    objects.ourWordsEditorScreen = MakeOurWordsEditorTemplate();
    objects.ourWordsShareScreen = MakeOurWordsShareTemplate();
    objects.ourWordsCodeScreen = MakeOurWordsCodeTemplate();
}

}  // namespace tells
