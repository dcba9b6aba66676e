/*
 * Builds the screen that shows who voted for whom. One row template is made up front; the screen's
 * builder captures it and gives it to VoteBreakdownScreen, together with handles to the title, the
 * empty list that is to hold the rows, and the prompt. The builders run again for each copy of a
 * template, so the look and the screen to continue to are read at that moment. The same row height
 * and band constants size the row, the grid cell, the scrolling window and the prompt, so they
 * have to change together.
 */
#include "assembly/VoteBreakdownTemplate.h"

#include <string>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/GridLayout.h"
#include "screens/VoteBreakdownRow.h"
#include "screens/VoteBreakdownScreen.h"
#include "text/TextSetter.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen.
constexpr float kListTop = Theme::kScreenTop + Theme::kTitleHeight + 32;
// These heights stack upwards from the continue button: the prompt starts 24 above its area, is
// 120 high, and the list ends 16 above that, so kListBottom is kAboveContinueButton + 160.
// kListTop is measured down from the top edge instead.
constexpr float kPromptHeight = 120;
constexpr float kPromptBottom = Theme::kAboveContinueButton + 24;
constexpr float kListBottom = kPromptBottom + kPromptHeight + 16;
constexpr float kRowHeight = 116;
constexpr float kRowGap = 12;
constexpr float kRowInset = 40;
constexpr float kArrowSize = 76;
/// The names take what the arrow leaves of the row, half each.
constexpr float kNameWidth = (Theme::kRowWidth - 2 * kRowInset - kArrowSize - 32) * 0.5f;

// Anchors the label to the row's left or right edge with the pivot on that same edge, so the inset
// has to change sign: +40 pushes a left name inwards, -40 a right one. The height follows the row
// less 16, which leaves 100 of the 116 units.
TextLabel& AddName(Element& row, const char* name, bool right, const SharedLook& look) {
    TextLabel& label = AddStretchedLabel(row, name, Theme::kBodySize, look);
    look.DarkText(label);
    label.wordWrap = false;
    label.horizontalAlignment = right ? HorizontalAlignment::Right : HorizontalAlignment::Left;
    RectTransform& r = label.GetElement().Rect();
    r.anchorMin = {right ? 1.0f : 0.0f, 0};
    r.anchorMax = {right ? 1.0f : 0.0f, 1};
    r.pivot = {right ? 1.0f : 0.0f, 0.5f};
    r.sizeDelta = {kNameWidth, -16};
    r.anchoredPosition = {right ? -kRowInset : kRowInset, 0};
    return label;
}

Element& AddMark(Element& row, const char* name, const char* emoji) {
    Element& mark = row.CreateChild(name);
    mark.Rect().sizeDelta = {kArrowSize, kArrowSize};
    Image& image = mark.AddComponent<Image>();
    image.sprite = Sprite::Emoji(emoji);
    image.preserveAspect = true;
    // The mark takes no pointer input, so it does not get between a drag and the window that
    // scrolls.
    image.raycastTarget = false;
    return mark;
}

// A row is built with both faces and with both the arrow and the confused mark; VoteBreakdownRow
// receives handles to all of them, and which ones show is not settled here.
TemplateRef MakeVoteRowTemplate() {
    return Template::Make("VoteRow", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {Theme::kRowWidth, kRowHeight};
        VoteBreakdownRow& row = root.AddComponent<VoteBreakdownRow>();
        row.plainFace = AddCardFace(root, "Plain", false, look).GetHandle();
        row.highlightFace = AddCardFace(root, "Highlight", true, look).GetHandle();
        row.voterText = AddName(root, "Voter", false, look).GetHandle<TextLabel>();
        row.arrow = AddMark(root, "Arrow", "\u27A1\uFE0F").GetHandle();
        row.confusedMark = AddMark(root, "ConfusedMark", "\U0001F937").GetHandle();
        row.suspectText = AddName(root, "Suspect", true, look).GetHandle<TextLabel>();
        TweenTransition& move = TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                                            TweenTransition::SlideType::Right);
        move.disableWhileOut = true;
        move.inSound = std::string(SoundNames::kListPop);
    });
}

}  // namespace

TemplateRef MakeVoteBreakdownTemplate(TemplateRef next) {
    TemplateRef row = MakeVoteRowTemplate();
    return Template::Make("VoteBreakdownScreen", [row, next](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        VoteBreakdownScreen& screen = root.AddComponent<VoteBreakdownScreen>();
        screen.showContinueButton = true;
        // An explicit `next` wins over the registry. With neither, nextScreen keeps its default
        // value.
        if (next) {
            screen.nextScreen = next;
        } else if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.nextScreen = objects->guessScreen;
        }
        screen.voteRow = row;
        screen.cascadeInterval = Motion::kCascadeStep;

        TweenTransition& title = AddHeading(root, "Title", "VoteBreakdownTitle", Theme::kTitleSize,
                                            Theme::kScreenTop, Theme::kTitleHeight, look);
        screen.transitions = {HandleOf(title)};

        // The rows hang in a window between the title and the prompt, and scroll when a big
        // group's rows outgrow it.
        Element& viewport = root.CreateChild("VoteViewport");
        // The anchors span the whole screen, so the negative height trims the window and the
        // offset shares the trim out unevenly. With a list top of 300 and a bottom of 500, 800 is
        // cut, 400 at either end; moving up by (500 - 300) / 2 = 100 leaves 300 above and 500
        // below.
        RectTransform& vr = viewport.Rect();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        vr.sizeDelta = {0, -(kListTop + kListBottom)};
        vr.anchoredPosition = {0, (kListBottom - kListTop) * 0.5f};
        viewport.AddComponent<Mask>().showMaskGraphic = false;
        Image& catcher = viewport.AddComponent<Image>();  // a drag between rows still scrolls
        catcher.color = {1, 1, 1, 0};
        Element& list = viewport.CreateChild("VoteList");
        RectTransform& lr = list.Rect();
        // Hung from the middle of the window's top edge with the pivot on its own top, the list
        // extends downwards from a height of 0, and the first row stays at the top.
        lr.anchorMin = lr.anchorMax = {0.5f, 1};
        lr.pivot = {0.5f, 1};
        lr.sizeDelta = {Theme::kReference.x, 0};
        GridLayout& grid = list.AddComponent<GridLayout>();
        // The cell must match the size set in the row template. Ten rows take 10 x 116 + 9 x 12 =
        // 1268 units.
        grid.cellSize = {Theme::kRowWidth, kRowHeight};
        grid.spacing = {0, kRowGap};
        grid.columnCount = 1;
        grid.horizontalAlignment = HorizontalAlignment::Center;
        viewport.AddComponent<ScrollView>().content = list.GetHandle();
        screen.rowList = list.GetHandle();

        Element& prompt = AddShadowedText(root, "ContinuePrompt", "SecretScreenNameConfirm",
                                          Theme::kBodySize, look);
        prompt.GetComponent<TextSetter>()->replaceTags = true;
        PlaceBand(prompt, kPromptBottom, kPromptHeight);
        // The prompt waits for the continue button's delay and is handed over by its own handle,
        // apart from `transitions`, which holds just the title.
        TweenTransition& promptIn =
            TransitionPresets::AddRise(prompt, Motion::kRiseDistance, Motion::kContinueButtonDelay);
        promptIn.disableWhileOut = true;
        screen.continuePrompt = HandleOf(promptIn);
    });
}

}  // namespace tells
