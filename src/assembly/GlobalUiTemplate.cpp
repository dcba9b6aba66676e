#include "assembly/GlobalUiTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/LinkSettings.h"
#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Platform.h"
#include "engine/Pointer.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "persistence/Stats.h"
#include "screens/RegistrationScreen.h"
#include "text/LanguageButton.h"
#include "text/TextSetter.h"
#include "toolkit/panels/AndroidCloseButton.h"
#include "toolkit/panels/Closer.h"
#include "toolkit/panels/FeedbackButton.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/panels/Menu.h"
#include "toolkit/panels/MenuList.h"
#include "toolkit/panels/MenuPanelControl.h"
#include "toolkit/panels/OpenURL.h"
#include "toolkit/panels/SlidePanel.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/TweenTransition.h"
#include "ui/ConfirmPopup.h"
#include "ui/GoalText.h"
#include "ui/ReviewPopup.h"
#include "ui/SoundButton.h"

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen. The panel takes this share of the screen's
// height; its lists are laid out from its top edge down.
constexpr float kPanelShare = 0.8f;
constexpr float kPanelOpenTime = 0.12f;
constexpr float kBackdropAlpha = 0.55f;
constexpr float kBackdropThreshold = 0.1f;
constexpr float kTabWidth = 150;
// The tab overlaps the panel's rounded bottom and hangs Theme::kMenuTabReach below it.
constexpr float kTabHeight = Theme::kMenuTabReach + Theme::kCardRadius;
constexpr float kTabBarWidth = 64;
constexpr float kTabBarHeight = 8;
constexpr float kTabBarGap = 16;
constexpr float kTabDropDistance = 320;
constexpr float kTitleHeight = 130;
// The menu's rows and the popups' lines span the whole width of their list or card.
constexpr float kEdgeToEdge = 0;
constexpr float kEntryTop = 160;
constexpr float kEntryStep = 175;
constexpr float kEntryHeight = 150;
constexpr float kSettingsStep = 175;
constexpr float kSettingsHeight = 150;
constexpr float kDotSize = 24;
constexpr float kGoalHeight = 170;
constexpr float kDotGap = 22;
constexpr float kPageHeadingHeight = 150;
constexpr float kCardTop = 160;
constexpr float kCardBottom = 400;
constexpr float kNavBottom = kEntryHeight + 40;
constexpr float kPopupWidth = 920;
constexpr float kPopupHeight = 1400;
constexpr float kPopupButtonHeight = 150;
constexpr float kPopupButtonGap = 24;
constexpr float kPopupTextHeight = 360;
constexpr float kPopupRise = 1600;
constexpr float kConfirmHeight = 780;
constexpr float kConfirmTitleHeight = 170;
constexpr float kConfirmTextHeight = 260;
constexpr float kBlockerAlpha = 0.55f;

// The popups' settings: how many rounds of this run must be finished before each may show,
// and the least time between two popups.
constexpr int kRoundsBeforeReview = 3;
constexpr int kRoundsBeforeDunmerrow = 5;
constexpr float kHoursBetweenPopups = 48;

// Each language's name, written in that language.
struct LanguageEntry {
    const char* language;
    const char* key;
};
constexpr std::array<LanguageEntry, 5> kLanguages{{
    {.language = "EN_US", .key = "Language_EN_US"},
    {.language = "FR", .key = "Language_FR"},
    {.language = "DE", .key = "Language_DE"},
    {.language = "ES", .key = "Language_ES"},
    {.language = "PT_BR", .key = "Language_PT_BR"},
}};

struct PageText {
    const char* heading;
    const char* body;
    /// Under the body, the line that says what wins the game.
    bool goal = false;
};
constexpr std::array<PageText, kHowToPageCount> kPages{{
    {.heading = "HowToNamesHeading", .body = "HowToNamesBody"},
    {.heading = "HowToSecretHeading", .body = "HowToSecretBody"},
    {.heading = "HowToQuestionsHeading", .body = "HowToQuestionsBody"},
    {.heading = "HowToVoteHeading", .body = "HowToVoteBody"},
    {.heading = "HowToGuessHeading", .body = "HowToGuessBody"},
    {.heading = "HowToPointsHeading", .body = "HowToPointsBody", .goal = true},
    {.heading = "HowToConfusedHeading", .body = "HowToConfusedBody"},
}};

/// The panel's handle: the finger grabs the panel on the tab and lets it go on release.
class MenuTabHandle : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Handle<SlidePanel> panel;

    void OnPointerDown(const PointerEvent&) override {
        if (SlidePanel* p = panel.Get()) p->GrabPanel();
    }
    void OnPointerUp(const PointerEvent&) override {
        if (SlidePanel* p = panel.Get()) p->ReleasePanel();
    }
};

/// Shows one how-to page at a time, with a dot per page and next / previous buttons that hide
/// at the ends.
class HowToPager : public Component {
public:
    std::vector<Handle<Element>> pages;
    std::vector<Handle<Image>> dots;
    Handle<Element> previousButton;
    Handle<Element> nextButton;
    Color dotOn;
    Color dotOff;

    void Show(int index) {
        const int count = static_cast<int>(pages.size());
        if (count == 0) return;
        current = index < 0 ? 0 : (index >= count ? count - 1 : index);
        for (int i = 0; i < count; ++i) {
            if (Element* page = pages[static_cast<std::size_t>(i)].Get())
                page->SetActive(i == current);
            if (Image* dot = dots[static_cast<std::size_t>(i)].Get())
                dot->color = i == current ? dotOn : dotOff;
        }
        if (Element* b = previousButton.Get()) b->SetActive(current > 0);
        if (Element* b = nextButton.Get()) b->SetActive(current < count - 1);
    }
    void Step(int by) { Show(current + by); }
    int Current() const { return current; }

protected:
    void Awake() override { Show(current); }

private:
    int current = 0;
};

/// Keeps the shown entries of a list one under the other, closing the gap of a hidden one.
/// A hidden entry stays active (the list moves all its entries together) but is see-through
/// and lets taps pass.
class MenuStack : public Component {
public:
    std::vector<Handle<Element>> entries;
    float top = 0;
    float step = 0;

    static void Show(Element& entry, bool shown) {
        CanvasGroup* group = entry.GetComponent<CanvasGroup>();
        if (!group) group = &entry.AddComponent<CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
    static bool Shown(const Element& entry) {
        const CanvasGroup* group = entry.GetComponent<CanvasGroup>();
        return !group || group->alpha > 0;
    }

    void Restack() {
        float y = top;
        for (const Handle<Element>& e : entries) {
            Element* entry = e.Get();
            if (!entry || !entry->ActiveSelf() || !Shown(*entry)) continue;
            entry->Rect().anchoredPosition.y = -y;
            y += step;
        }
    }
};

/// Whether a game is under way: players are registered and the names are not on screen.
bool GameUnderWay() {
    const GameManager* session = GameManager::Instance();
    if (!session || session->players.empty()) return false;
    const Screen* screen = session->ActiveScreen();
    return screen && !dynamic_cast<const RegistrationScreen*>(screen);
}

void CloseMenu() {
    if (GameManager* session = GameManager::Instance()) {
        if (MenuPanelControl* panel = session->menuPanel.Get()) panel->Close();
    }
}

/// Back to the names, keeping the players and their points.
void EditPlayers() {
    CloseMenu();
    GameManager* session = GameManager::Instance();
    const ScreenObjects* objects = ScreenObjects::Instance();
    if (session && objects && objects->registrationScreen)
        session->ForceOpenScreen(objects->registrationScreen);
}

/// After the players agree: the scores cleared, back to the names for a new game.
void NewGame() {
    ConfirmPopup* question = ConfirmPopup::Find();
    auto start = [] {
        GameManager* session = GameManager::Instance();
        if (!session) return;
        CloseMenu();
        session->ResetPlayerScores();
        if (const ScreenObjects* objects = ScreenObjects::Instance();
            objects && objects->registrationScreen)
            session->ForceOpenScreen(objects->registrationScreen);
    };
    if (!question) {
        start();
        return;
    }
    question->Ask("NewGameConfirmTitle", "NewGameConfirmBody", "MenuNewGame", "ConfirmCancel",
                  start);
}

/// Each time the menu opens it starts from the main list and the first how-to page; it gives
/// the opening and the closing their sound. The menu's content is switched off while the panel
/// is fully closed, so nothing of it waits above the screen (or reaches the interface's dumps).
class MenuReset : public Component {
public:
    Handle<SlidePanel> panel;
    Handle<Menu> menu;
    Handle<MenuList> mainList;
    Handle<HowToPager> pager;
    /// The element that holds the lists.
    Handle<Element> content;

protected:
    void Awake() override {
        SlidePanel* p = panel.Get();
        if (!p) return;
        Listen(p->OnPositionChanged, [this](float share) { ShowContent(share > 0); });
        Listen(p->OnOpened, [this] {
            // Before anyone swaps a list in: a list that has never been active holds nothing
            // to bring in.
            ShowContent(true);
            ShowGameEntries();
            Menu* host = menu.Get();
            if (MenuList* list = mainList.Get(); host && list) host->OpenMenuList(*list, true);
            if (HowToPager* pages = pager.Get()) pages->Show(0);
            Whoosh();
        });
        Listen(p->OnClosed, [] { Whoosh(); });
    }

private:
    /// "New game" and "Edit players" while a game is under way, the other entries closing up.
    void ShowGameEntries() {
        MenuList* list = mainList.Get();
        if (!list) return;
        const bool inGame = GameUnderWay();
        for (const char* name : {"NewGameButton", "EditPlayersButton"}) {
            for (Element* child : list->GetElement().Children()) {
                if (child->Name() == name) MenuStack::Show(*child, inGame);
            }
        }
        if (MenuStack* stack = list->GetElement().GetComponent<MenuStack>()) stack->Restack();
    }
    void ShowContent(bool shown) {
        Element* lists = content.Get();
        if (lists && lists->ActiveSelf() != shown) lists->SetActive(shown);
    }
    static void Whoosh() {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kWhoosh);
    }
};

/// A list entry sliding in from `side` and out to it. The first list is laid out in place;
/// the others wait off-screen until they are opened.
void AddEntryMove(Element& entry, TweenTransition::SlideType side, bool shown) {
    TweenTransition& move = TransitionPresets::AddSlide(entry, side, side);
    if (shown) {
        move.moveToStart = false;
        move.isIn = true;
    }
}

Element& AddTitle(Element& list, const std::string& name, const std::string& key,
                  const SharedLook& look) {
    Element& title = AddShadowedText(list, name, key, Theme::kTitleSize, look);
    PlaceAtTop(title, 0, kTitleHeight, kEdgeToEdge);
    return title;
}

Element& AddButton(Element& parent, const std::string& name, const std::string& key,
                   const SharedLook& look) {
    Element& e = parent.CreateChild(name);
    MakeTextButton(e, key, look);
    return e;
}

/// Connects a tap on `button` to `action`, for as long as the button lives.
template <class Action>
void OnTap(Element& button, Action action) {
    if (Button* b = button.GetComponent<Button>()) b->onClick.AddListener(*b, std::move(action));
}

TextLabel& LabelOf(Element& button) {
    return *button.GetComponentInChildren<TextLabel>(true);
}

// --- the menu's lists -----------------------------------------------------------------------

Element& BuildMainList(Element& menu, const SharedLook& look) {
    Element& list = menu.CreateChild("MainMenu");
    Stretch(list);
    list.AddComponent<MenuList>().cascadeTime = Motion::kCascadeStep;
    AddEntryMove(AddTitle(list, "MenuTitle", "MenuTitle", look), TweenTransition::SlideType::Left,
                 true);

    struct Entry {
        const char* name;
        const char* key;
    };
    // The game's own ways out come first; they show only while a game is under way.
    const Entry entries[] = {
        {"NewGameButton", "MenuNewGame"},   {"EditPlayersButton", "ScoreEditPlayers"},
        {"HowToButton", "MenuHowTo"},       {"SettingsButton", "MenuSettings"},
        {"WebsiteButton", "MenuWebsite"},   {"PrivacyButton", "MenuPrivacy"},
        {"FeedbackButton", "MenuFeedback"},
    };
    MenuStack& stack = list.AddComponent<MenuStack>();
    stack.top = kEntryTop;
    stack.step = kEntryStep;
    float top = kEntryTop;
    for (const Entry& entry : entries) {
        Element& button = AddButton(list, entry.name, entry.key, look);
        PlaceAtTop(button, top, kEntryHeight, kEdgeToEdge);
        AddEntryMove(button, TweenTransition::SlideType::Left, true);
        stack.entries.push_back(button.GetHandle());
        top += kEntryStep;
    }
    return list;
}

/// Hooks the main list's buttons to the other lists and the link addresses.
void WireMainList(Element& list, Handle<Menu> host, Handle<MenuList> howTo,
                  Handle<MenuList> settings) {
    auto opener = [host](Handle<MenuList> target) {
        return [host, target] {
            Menu* menu = host.Get();
            if (MenuList* next = target.Get(); menu && next) menu->OpenMenuList(*next);
        };
    };
    for (Element* child : list.Children()) {
        const std::string& name = child->Name();
        if (name == "NewGameButton") OnTap(*child, [] { NewGame(); });
        if (name == "EditPlayersButton") OnTap(*child, [] { EditPlayers(); });
        if (name == "HowToButton") OnTap(*child, opener(howTo));
        if (name == "SettingsButton") OnTap(*child, opener(settings));
        if (name == "WebsiteButton" || name == "PrivacyButton") {
            OpenURL& link = child->AddComponent<OpenURL>();
            link.url = std::string(name == "WebsiteButton" ? LinkSettings::kWebsiteUrl
                                                           : LinkSettings::kPrivacyUrl);
            OnTap(*child, [target = link.GetHandle<OpenURL>()] {
                if (OpenURL* l = target.Get()) l->Open();
            });
        }
        if (name == "FeedbackButton") {
            FeedbackButton& feedback = child->AddComponent<FeedbackButton>();
            feedback.feedbackURL = std::string(LinkSettings::kFeedbackUrl);
            OnTap(*child, [target = feedback.GetHandle<FeedbackButton>()] {
                if (FeedbackButton* f = target.Get()) f->OpenFeedbackPage();
            });
        }
    }
}

/// A "back to the main list" button at the bottom of a list.
void AddBackButton(Element& list, const std::string& name, Handle<Menu> host,
                   Handle<MenuList> mainList, const SharedLook& look) {
    Element& back = AddButton(list, name, "MenuBack", look);
    PlaceBand(back, 0, kEntryHeight, kEdgeToEdge);
    AddEntryMove(back, TweenTransition::SlideType::Right, false);
    OnTap(back, [host, mainList] {
        Menu* menu = host.Get();
        if (MenuList* main = mainList.Get(); menu && main) menu->OpenMenuList(*main);
    });
}

Element& BuildHowToList(Element& menu, Handle<Menu> host, Handle<MenuList> mainList,
                        const SharedLook& look) {
    Element& list = menu.CreateChild("HowToMenu");
    Stretch(list);
    list.AddComponent<MenuList>().cascadeTime = Motion::kCascadeStep;
    AddEntryMove(AddTitle(list, "HowToTitle", "HowToTitle", look),
                 TweenTransition::SlideType::Right, false);

    Element& card = list.CreateChild("HowToCard");
    RectTransform& c = card.Rect();
    c.anchorMin = {0, 0};
    c.anchorMax = {1, 1};
    c.sizeDelta = {0, -(kCardTop + kCardBottom)};
    c.anchoredPosition = {0, (kCardBottom - kCardTop) * 0.5f};
    Image& cardImage = card.AddComponent<Image>();
    look.Card(cardImage);
    cardImage.cornerRadius = Theme::kCardRadius;
    AddEntryMove(card, TweenTransition::SlideType::Right, false);

    HowToPager& pager = card.AddComponent<HowToPager>();
    pager.dotOn = look.DarkColor();
    pager.dotOff = {pager.dotOn.r, pager.dotOn.g, pager.dotOn.b, 0.25f};
    for (int i = 0; i < kHowToPageCount; ++i) {
        const PageText& text = kPages[static_cast<std::size_t>(i)];
        Element& page = card.CreateChild("HowToPage" + std::to_string(i + 1));
        Stretch(page);
        page.Rect().sizeDelta = {-2 * Theme::kSideMargin, -2 * Theme::kSideMargin};

        TextLabel& heading = AddStretchedLabel(page, "Heading", Theme::kHeadingSize, look);
        look.DarkText(heading);
        PlaceAtTop(heading.GetElement(), 0, kPageHeadingHeight, kEdgeToEdge);
        heading.GetElement().AddComponent<TextSetter>().stringKey = text.heading;

        TextLabel& body = AddStretchedLabel(page, "Body", Theme::kBodySize, look);
        look.DarkText(body);
        RectTransform& b = body.GetElement().Rect();
        b.sizeDelta = {0, -(kPageHeadingHeight + Theme::kBlockGap + kDotSize + Theme::kBlockGap)};
        b.anchoredPosition = {
            0, (kDotSize + Theme::kBlockGap - kPageHeadingHeight - Theme::kBlockGap) * 0.5f};
        TextSetter& bodySetter = body.GetElement().AddComponent<TextSetter>();
        bodySetter.stringKey = text.body;
        bodySetter.replaceTags = true;  // the point values and player counts of the settings
        if (text.goal) {
            // The goal on an accent pill at the foot of the page; the body makes room for it.
            b.sizeDelta.y -= kGoalHeight + Theme::kBlockGap;
            b.anchoredPosition.y += (kGoalHeight + Theme::kBlockGap) * 0.5f;
            Element& goal = page.CreateChild("Goal");
            PlaceBand(goal, kDotSize + Theme::kBlockGap, kGoalHeight, kEdgeToEdge);
            Image& pill = goal.AddComponent<Image>();
            look.Accent(pill);
            pill.cornerRadius = Theme::kButtonRadius;
            pill.raycastTarget = false;
            TextLabel& line = AddStretchedLabel(goal, "Text", Theme::kBodySize, look);
            look.DarkText(line);
            line.GetElement().Rect().sizeDelta = {-2 * Theme::kSideMargin * 0.5f, -16};
            TextSetter& goalText = line.GetElement().AddComponent<TextSetter>();
            goalText.stringKey = "HowToPointsGoal";
            goalText.replaceTags = true;
            GoalText& says = page.AddComponent<GoalText>();
            says.scoreKey = "HowToPointsGoal";
            says.roundsKey = "HowToPointsGoalRounds";
            says.setter = goalText.GetHandle<TextSetter>();
            says.shown = goal.GetHandle();
        }
        pager.pages.push_back(page.GetHandle());
    }

    Element& dots = card.CreateChild("PageDots");
    RectTransform& d = dots.Rect();
    d.anchorMin = {0.5f, 0};
    d.anchorMax = {0.5f, 0};
    d.pivot = {0.5f, 0};
    const float rowWidth = kHowToPageCount * kDotSize + (kHowToPageCount - 1) * kDotGap;
    d.sizeDelta = {rowWidth, kDotSize};
    d.anchoredPosition = {0, Theme::kBlockGap};
    for (int i = 0; i < kHowToPageCount; ++i) {
        Element& dot = dots.CreateChild("PageDot" + std::to_string(i + 1));
        RectTransform& r = dot.Rect();
        r.anchorMin = {0, 0.5f};
        r.anchorMax = {0, 0.5f};
        r.pivot = {0, 0.5f};
        r.sizeDelta = {kDotSize, kDotSize};
        r.anchoredPosition = {static_cast<float>(i) * (kDotSize + kDotGap), 0};
        Image& image = dot.AddComponent<Image>();
        image.cornerRadius = kDotSize * 0.5f;
        image.raycastTarget = false;
        pager.dots.push_back(image.GetHandle<Image>());
    }

    Element& nav = list.CreateChild("HowToNav");
    PlaceBand(nav, kNavBottom, kEntryHeight, kEdgeToEdge);
    AddEntryMove(nav, TweenTransition::SlideType::Right, false);
    Element& previous = AddButton(nav, "PreviousPageButton", "HowToPrevious", look);
    Element& next = AddButton(nav, "NextPageButton", "HowToNext", look);
    const float half = Theme::kBlockGap * 0.5f;
    RectTransform& p = previous.Rect();
    p.anchorMin = {0, 0};
    p.anchorMax = {0.5f, 1};
    p.sizeDelta = {-half, 0};
    p.anchoredPosition = {-half * 0.5f, 0};
    RectTransform& n = next.Rect();
    n.anchorMin = {0.5f, 0};
    n.anchorMax = {1, 1};
    n.sizeDelta = {-half, 0};
    n.anchoredPosition = {half * 0.5f, 0};
    pager.previousButton = previous.GetHandle();
    pager.nextButton = next.GetHandle();
    const Handle<HowToPager> pages = pager.GetHandle<HowToPager>();
    OnTap(previous, [pages] {
        if (HowToPager* p = pages.Get()) p->Step(-1);
    });
    OnTap(next, [pages] {
        if (HowToPager* p = pages.Get()) p->Step(1);
    });

    AddBackButton(list, "HowToBackButton", host, mainList, look);
    return list;
}

Element& BuildSettingsList(Element& menu, Handle<Menu> host, Handle<MenuList> mainList,
                           const SharedLook& look) {
    Element& list = menu.CreateChild("SettingsMenu");
    Stretch(list);
    list.AddComponent<MenuList>().cascadeTime = Motion::kCascadeStep * 0.5f;
    AddEntryMove(AddTitle(list, "SettingsTitle", "MenuSettings", look),
                 TweenTransition::SlideType::Right, false);

    float top = kEntryTop;
    for (const LanguageEntry& language : kLanguages) {
        Element& button =
            AddButton(list, std::string("Language") + language.language, language.key, look);
        PlaceAtTop(button, top, kSettingsHeight, kEdgeToEdge);
        AddEntryMove(button, TweenTransition::SlideType::Right, false);
        Element& mark = button.CreateChild("Selected");
        RectTransform& m = mark.Rect();
        m.anchorMin = {0, 0.5f};
        m.anchorMax = {0, 0.5f};
        m.sizeDelta = {kDotSize * 1.5f, kDotSize * 1.5f};
        m.anchoredPosition = {Theme::kSideMargin, 0};
        Image& markImage = mark.AddComponent<Image>();
        look.Accent(markImage);
        markImage.cornerRadius = kDotSize * 0.75f;
        markImage.raycastTarget = false;

        LanguageButton& choice = button.AddComponent<LanguageButton>();
        choice.languageKey = language.language;
        choice.selectedIcon = mark.GetHandle();
        OnTap(button, [target = choice.GetHandle<LanguageButton>()] {
            if (LanguageButton* b = target.Get()) b->Select();
        });
        top += kSettingsStep;
    }

    Element& sound = AddButton(list, "SoundButton", "SettingsSoundOn", look);
    PlaceAtTop(sound, top, kSettingsHeight, kEdgeToEdge);
    AddEntryMove(sound, TweenTransition::SlideType::Right, false);
    Element& icon = sound.CreateChild("Icon");
    RectTransform& i = icon.Rect();
    i.anchorMin = {0, 0.5f};
    i.anchorMax = {0, 0.5f};
    i.sizeDelta = {kSettingsHeight * 0.6f, kSettingsHeight * 0.6f};
    i.anchoredPosition = {Theme::kSideMargin + kSettingsHeight * 0.1f, 0};
    Image& iconImage = icon.AddComponent<Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    SoundButton& toggle = sound.AddComponent<SoundButton>();  // it listens to the button itself
    toggle.icon = iconImage.GetHandle<Image>();
    toggle.onSprite = Sprite::Emoji("🔊");
    toggle.offSprite = Sprite::Emoji("🔇");

    AddBackButton(list, "SettingsBackButton", host, mainList, look);
    return list;
}

/// The panel's tab: a dark pill with three white bars hanging under the panel's right end.
Element& BuildTab(Element& panel, Handle<SlidePanel> slide, const SharedLook& look) {
    Element& tab = panel.CreateChild("MenuTab");
    RectTransform& t = tab.Rect();
    t.anchorMin = {1, 0};
    t.anchorMax = {1, 0};
    t.pivot = {1, 1};
    t.sizeDelta = {kTabWidth, kTabHeight};
    // It overlaps the panel's rounded bottom so that the two read as one piece.
    t.anchoredPosition = {-Theme::kSideMargin * 0.5f, Theme::kCardRadius};
    Image& image = tab.AddComponent<Image>();
    look.Dark(image);
    image.cornerRadius = Theme::kButtonRadius;
    tab.AddComponent<MenuTabHandle>().panel = slide;
    for (int i = 0; i < 3; ++i) {
        Element& bar = tab.CreateChild("TabBar" + std::to_string(i + 1));
        RectTransform& r = bar.Rect();
        r.anchorMin = {0.5f, 0};
        r.anchorMax = {0.5f, 0};
        r.sizeDelta = {kTabBarWidth, kTabBarHeight};
        r.anchoredPosition = {
            0, (kTabHeight - Theme::kCardRadius) * 0.5f + static_cast<float>(1 - i) * kTabBarGap};
        Image& line = bar.AddComponent<Image>();
        line.color = Theme::kText;
        line.cornerRadius = kTabBarHeight * 0.5f;
        line.raycastTarget = false;
    }
    // The tab drops in from above when the first screen asks for it.
    TransitionPresets::AddRise(tab, -kTabDropDistance);
    return tab;
}

// --- the popups -----------------------------------------------------------------------------

/// The address the review popup's "Sure" opens on this platform; empty when none is set.
std::string StoreAddress() {
    if (!LinkSettings::kAndroidStoreUrl.empty() && Platform::IsAndroid()) {
        return std::string(LinkSettings::kAndroidStoreUrl);
    }
    if (!LinkSettings::kIosStoreUrl.empty() && Platform::IsIos())
        return std::string(LinkSettings::kIosStoreUrl);
    return std::string(LinkSettings::kStoreUrl);
}

void FillPopupButton(Element& button, bool strong, const SharedLook& look) {
    Image* image = button.GetComponent<Image>();
    if (strong && image) look.Dark(*image);
    if (!strong && image) look.Accent(*image);
    TextLabel& label = LabelOf(button);
    if (strong) {
        label.material = nullptr;
        label.color = Theme::kText;
    } else {
        // Dark on the light accent: white would be unreadable there.
        look.DarkText(label);
    }
}

/// A popup card: its title and text, and the three answers. Every answer sends the popup out
/// and lifts the input blocker; "Sure" opens the address, "Never" stops the popup for good.
Handle<Transition> BuildPopup(Element& overlay, const std::string& name,
                              const std::string& titleKey, const std::string& bodyKey,
                              const char* productName, void (*stop)(Stats&),
                              const SharedLook& look) {
    Element& popup = overlay.CreateChild(name);
    RectTransform& r = popup.Rect();
    r.anchorMin = {0.5f, 0.5f};
    r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {kPopupWidth, kPopupHeight};
    Image& card = popup.AddComponent<Image>();
    look.Card(card);
    card.cornerRadius = Theme::kCardRadius;

    TextLabel& title = AddStretchedLabel(popup, "Title", Theme::kHeadingSize, look);
    look.DarkText(title);
    PlaceAtTop(title.GetElement(), Theme::kSideMargin, kTitleHeight, kEdgeToEdge);
    title.GetElement().Rect().sizeDelta.x = -2 * Theme::kSideMargin;
    title.GetElement().AddComponent<TextSetter>().stringKey = titleKey;

    float bodyTop = Theme::kSideMargin + kTitleHeight + Theme::kBlockGap;
    if (productName) {
        // A game's name is the same in every language.
        TextLabel& product = AddStretchedLabel(popup, "GameName", Theme::kTitleSize, look);
        look.DarkText(product);
        PlaceAtTop(product.GetElement(), bodyTop, kTitleHeight, kEdgeToEdge);
        product.GetElement().Rect().sizeDelta.x = -2 * Theme::kSideMargin;
        product.GetElement().AddComponent<TextSetter>().SetKey(productName, true);
        bodyTop += kTitleHeight + Theme::kBlockGap;
    }
    TextLabel& body = AddStretchedLabel(popup, "Body", Theme::kBodySize, look);
    look.DarkText(body);
    PlaceAtTop(body.GetElement(), bodyTop, kPopupTextHeight, kEdgeToEdge);
    body.GetElement().Rect().sizeDelta.x = -2 * Theme::kSideMargin;
    body.GetElement().AddComponent<TextSetter>().stringKey = bodyKey;

    struct Answer {
        const char* name;
        const char* key;
    };
    const Answer answers[] = {
        {"SureButton", "PopupSure"}, {"LaterButton", "PopupLater"}, {"NeverButton", "PopupNever"}};
    float bottom = Theme::kSideMargin + 2 * (kPopupButtonHeight + kPopupButtonGap);
    std::vector<Element*> buttons;
    for (const Answer& answer : answers) {
        Element& button = AddButton(popup, answer.name, answer.key, look);
        PlaceBand(button, bottom, kPopupButtonHeight, kEdgeToEdge);
        button.Rect().sizeDelta.x = -2 * Theme::kSideMargin;
        FillPopupButton(button, buttons.empty(), look);
        buttons.push_back(&button);
        bottom -= kPopupButtonHeight + kPopupButtonGap;
    }

    TweenTransition& move = TransitionPresets::AddRise(popup, kPopupRise);
    move.disableWhileOut = true;
    const Handle<Transition> self = move.GetHandle<Transition>();
    auto dismiss = [self] {
        if (Transition* t = self.Get()) t->Out();
        if (GlobalUI* overlayService = GlobalUI::Instance()) overlayService->SetInputBlocked(false);
    };
    for (Element* button : buttons) OnTap(*button, dismiss);

    Element& sure = *buttons[0];
    OpenURL& link = sure.AddComponent<OpenURL>();
    if (name == "ReviewPopUp") {
        link.url = std::string(LinkSettings::kStoreUrl);
        link.androidUrl = std::string(LinkSettings::kAndroidStoreUrl);
        link.iosUrl = std::string(LinkSettings::kIosStoreUrl);
    } else {
        link.url = std::string(LinkSettings::kDunmerrowUrl);
    }
    OnTap(sure, [target = link.GetHandle<OpenURL>()] {
        if (OpenURL* l = target.Get()) l->Open();
    });
    OnTap(*buttons[2], [stop] {
        Stats* stats = Stats::Instance();
        if (!stats) return;
        stop(*stats);
        // Written at once: "never" must hold even if the game is closed before the next save.
        stats->Save();
    });
    // The back key answers "Later".
    buttons[1]->AddComponent<AndroidCloseButton>();

    // Kept inactive until GlobalUI starts, which lets the transition hide it while it is out.
    popup.SetActive(false);
    return self;
}

/// The question card: a title, a line, and the yes and no answers side by side; the back key
/// answers no.
void BuildConfirmPopup(Element& overlay, const SharedLook& look) {
    Element& popup = overlay.CreateChild("ConfirmPopUp");
    RectTransform& r = popup.Rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {kPopupWidth, kConfirmHeight};
    Image& card = popup.AddComponent<Image>();
    look.Card(card);
    card.cornerRadius = Theme::kCardRadius;
    ConfirmPopup& question = popup.AddComponent<ConfirmPopup>();

    auto text = [&](const char* name, float size, float top, float height) -> TextSetter& {
        TextLabel& label = AddStretchedLabel(popup, name, size, look);
        look.DarkText(label);
        PlaceAtTop(label.GetElement(), top, height, kEdgeToEdge);
        label.GetElement().Rect().sizeDelta.x = -2 * Theme::kSideMargin;
        TextSetter& setter = label.GetElement().AddComponent<TextSetter>();
        setter.useKey = true;  // the question's own keys come with Ask()
        setter.replaceTags = true;
        return setter;
    };
    question.titleText = text("Title", Theme::kHeadingSize, Theme::kSideMargin, kConfirmTitleHeight)
                             .GetHandle<TextSetter>();
    question.bodyText =
        text("Body", Theme::kBodySize,
             Theme::kSideMargin + kConfirmTitleHeight + Theme::kBlockGap * 0.5f, kConfirmTextHeight)
            .GetHandle<TextSetter>();

    Element& yes = AddButton(popup, "YesButton", "", look);
    Element& no = AddButton(popup, "NoButton", "", look);
    const float half = (kPopupWidth - 2 * Theme::kSideMargin - kPopupButtonGap) * 0.5f;
    for (Element* button : {&no, &yes}) {
        RectTransform& b = button->Rect();
        b.anchorMin = b.anchorMax = {button == &no ? 0.0f : 1.0f, 0};
        b.pivot = {button == &no ? 0.0f : 1.0f, 0};
        b.sizeDelta = {half, kPopupButtonHeight};
        b.anchoredPosition = {button == &no ? Theme::kSideMargin : -Theme::kSideMargin,
                              Theme::kSideMargin};
        TextSetter* label = button->GetComponentInChildren<TextSetter>(true);
        label->useKey = true;
        (button == &no ? question.noText : question.yesText) = label->GetHandle<TextSetter>();
    }
    // The answer that changes something is the strong one.
    FillPopupButton(yes, true, look);
    FillPopupButton(no, false, look);
    const Handle<ConfirmPopup> self = question.GetHandle<ConfirmPopup>();
    OnTap(yes, [self] {
        if (ConfirmPopup* q = self.Get()) q->Yes();
    });
    OnTap(no, [self] {
        if (ConfirmPopup* q = self.Get()) q->No();
    });
    no.AddComponent<AndroidCloseButton>();

    TweenTransition& move = TransitionPresets::AddRise(popup, kPopupRise);
    move.disableWhileOut = true;
    question.card = move.GetHandle<Transition>();
    popup.SetActive(false);  // until the first question
}

}  // namespace

void AssembleGlobalUi(Element& canvas) {
    const SharedLook look = SharedLook::Current();
    auto overlay = std::make_unique<Element>("GlobalUI");
    Stretch(*overlay);
    GlobalUI& global = overlay->AddComponent<GlobalUI>();

    // The backdrop first, so the panel draws over it.
    Element& closerElement = overlay->CreateChild("MenuCloser");
    Stretch(closerElement);
    Image& backdrop = closerElement.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0};
    backdrop.raycastTarget = false;
    backdrop.SetEnabled(false);
    Button& closeTap = closerElement.AddComponent<Button>();
    closeTap.pressedScale = 1;  // a backdrop does not shrink under the finger
    closeTap.pressedTint = {1, 1, 1, 1};

    Element& panelElement = overlay->CreateChild("MenuPanel");
    RectTransform& p = panelElement.Rect();
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 0};
    p.sizeDelta = {0, Theme::kReference.y * kPanelShare};
    p.anchoredPosition = {0, 0};  // closed: just above the top edge
    SlidePanel& panel = panelElement.AddComponent<SlidePanel>();
    panel.size = kPanelShare;
    panel.openDirection = SlidePanel::Direction::Down;
    panel.openTime = kPanelOpenTime;
    const Handle<SlidePanel> panelHandle = panel.GetHandle<SlidePanel>();

    Closer& closer = closerElement.AddComponent<Closer>();
    closer.menuPanel = panelHandle;
    closer.maxAlpha = kBackdropAlpha;
    closer.raycastThreshold = kBackdropThreshold;

    // The background runs on above the top edge, so the rounded corners show only at the bottom.
    Element& background = panelElement.CreateChild("MenuPanelBackground");
    Stretch(background);
    background.Rect().sizeDelta = {0, 2 * Theme::kCardRadius};
    background.Rect().anchoredPosition = {0, Theme::kCardRadius};
    Image& panelImage = background.AddComponent<Image>();
    look.Dark(panelImage);
    panelImage.cornerRadius = Theme::kCardRadius;

    Element& tab = BuildTab(panelElement, panelHandle, look);

    Element& menuElement = panelElement.CreateChild("Menu");
    Stretch(menuElement);
    menuElement.Rect().sizeDelta = {-2 * Theme::kSideMargin, -2 * Theme::kSideMargin};
    Menu& menu = menuElement.AddComponent<Menu>();
    const Handle<Menu> menuHandle = menu.GetHandle<Menu>();

    Element& mainElement = BuildMainList(menuElement, look);
    MenuList& mainList = *mainElement.GetComponent<MenuList>();
    const Handle<MenuList> mainHandle = mainList.GetHandle<MenuList>();
    Element& howToElement = BuildHowToList(menuElement, menuHandle, mainHandle, look);
    Element& settingsElement = BuildSettingsList(menuElement, menuHandle, mainHandle, look);
    const Handle<MenuList> howToHandle =
        howToElement.GetComponent<MenuList>()->GetHandle<MenuList>();
    const Handle<MenuList> settingsHandle =
        settingsElement.GetComponent<MenuList>()->GetHandle<MenuList>();
    WireMainList(mainElement, menuHandle, howToHandle, settingsHandle);
    menu.currentMenuList = mainHandle;
    menuElement.SetActive(false);  // until the panel first opens

    MenuReset& reset = panelElement.AddComponent<MenuReset>();
    reset.panel = panelHandle;
    reset.menu = menuHandle;
    reset.mainList = mainHandle;
    reset.content = menuElement.GetHandle();
    if (HowToPager* pager = howToElement.GetComponentInChildren<HowToPager>(true)) {
        reset.pager = pager->GetHandle<HowToPager>();
    }

    // Above the menu: the blocker and the popups it keeps the rest of the interface from.
    Element& blocker = overlay->CreateChild("InputBlocker");
    Stretch(blocker);
    Image& shade = blocker.AddComponent<Image>();
    shade.color = {0, 0, 0, kBlockerAlpha};
    blocker.SetActive(false);
    global.inputBlocker = blocker.GetHandle();
    global.reviewPopUp = BuildPopup(
        *overlay, "ReviewPopUp", "ReviewPopupTitle", "ReviewPopupBody", nullptr,
        [](Stats& s) { s.StopReviewPopup(); }, look);
    global.dunmerrowPopUp = BuildPopup(
        *overlay, "DunmerrowPopUp", "DunmerrowPopupTitle", "DunmerrowPopupBody", "Dunmerrow",
        [](Stats& s) { s.StopDunmerrowPopup(); }, look);
    BuildConfirmPopup(*overlay, look);

    if (GameManager* session = GameManager::Instance()) {
        session->menuPanel = panelHandle.StaticCast<MenuPanelControl>();
        session->menu = menuHandle.StaticCast<MenuControl>();
        session->howToList = howToHandle;
        session->menuTabTransition = tab.GetComponent<TweenTransition>()->GetHandle<Transition>();
    }
    canvas.AddChild(std::move(overlay));
}

void AddReviewPopup(Element& element) {
    ReviewPopup& decision = element.AddComponent<ReviewPopup>();
    decision.gamesFinishedBeforeReview = kRoundsBeforeReview;
    decision.gamesFinishedBeforeDunmerrow = kRoundsBeforeDunmerrow;
    decision.minHoursBetweenPopup = kHoursBetweenPopups;
    // A popup whose "Sure" would lead nowhere is never offered.
    decision.neverReview = StoreAddress().empty();
    decision.neverDunmerrow = LinkSettings::kDunmerrowUrl.empty();
}

}  // namespace tells
