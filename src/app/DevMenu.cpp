/*
 * Builds a hidden panel of shortcut buttons on the canvas and reacts to two keys while developer
 * mode is on. Attach creates the elements once and wires each button to a method of the component;
 * Update polls the keys and toggles the panel or takes a screenshot. The phase jumps and the test
 * roster go through the GameManager instance, while filling in names works on the fields of the
 * open registration screen. Saving an image needs the saveScreenshot callback, which Attach leaves
 * unset, so the owner of the window has to supply it.
 */
#include "app/DevMenu.h"

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "engine/input/InputSystem.h"
#include "screens/RegistrationScreen.h"
#include "toolkit/TransformExtension.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <ctime>
#include <system_error>

namespace tells {
namespace {

// One row takes kButtonHeight + kGap = 144 units; the button positions and the panel's height both
// build on that.
constexpr float kButtonWidth = 720;
constexpr float kButtonHeight = 120;
constexpr float kGap = 24;

// name is the element's name, by which tests and scripts find the button; label is only the text
// shown on it.
struct Jump {
    const char* name;
    const char* label;
    GameManager::GamePhase phase;
};

// The panel's height and the rows of the later buttons follow from this table's size, so a new
// jump needs only an entry and a larger array count.
constexpr std::array<Jump, 5> kJumps = {{
    {"DevSkipShop", "Skip to Shop", GameManager::GamePhase::Shop},
    {"DevSkipQuestions", "Skip to Questions", GameManager::GamePhase::Questions},
    {"DevSkipVote", "Skip to Vote", GameManager::GamePhase::Vote},
    {"DevSkipGuess", "Skip to Guess", GameManager::GamePhase::Guess},
    {"DevSkipScore", "Skip to Score", GameManager::GamePhase::Score},
}};

// The anchors stretch the label over its parent and the negative sizeDelta shrinks it, so a 720 by
// 120 button holds a 680 by 100 label. raycastTarget is off so that the text does not take the
// press meant for the button behind it.
TextLabel& AddLabel(Element& parent, const std::string& name, const std::string& text,
                    Color color) {
    Element& e = parent.CreateChild(name);
    RectTransform& t = e.Rect();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {-40, -20};
    TextLabel& label = e.AddComponent<TextLabel>();
    label.text = text;
    label.color = color;
    label.autoSize = true;
    label.minFontSize = 30;
    label.maxFontSize = 56;
    label.raycastTarget = false;
    return label;
}

/// A button at row `row` from the panel's top.
Button& AddButton(Element& panel, const std::string& name, const std::string& text, int row) {
    Element& e = panel.CreateChild(name);
    RectTransform& t = e.Rect();
    t.anchorMin = t.anchorMax = {0.5f, 1};
    t.pivot = {0.5f, 1};
    t.sizeDelta = {kButtonWidth, kButtonHeight};
    // Offsets from the top are negative. Row 0 sits at -24 and row 1 at -(24 + 144) = -168.
    t.anchoredPosition = {0, -(kGap + static_cast<float>(row) * (kButtonHeight + kGap))};
    Image& background = e.AddComponent<Image>();
    background.color = {1, 1, 1, 1};
    background.cornerRadius = 24;
    AddLabel(e, "Text", text, {0.15f, 0.12f, 0.3f, 1});
    return e.AddComponent<Button>();
}

/// A file name that does not exist yet: the timestamp, then -2, -3 ... for a second shot
/// within the same second.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem) {
    std::filesystem::path file = folder / (stem + ".png");
    std::error_code ec;
    // With the error_code overload a failed lookup counts as not existing, which ends the search
    // instead of throwing. The counter stops at 999 to bound the loop.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
        file = folder / fmt::format("{}-{}.png", stem, n);
    }
    return file;
}

}  // namespace

// The component sits on the root, and only the panel below it is switched off, so opening and
// closing never touches the element that polls the keys.
DevMenu& DevMenu::Attach(Element& canvas) {
    Element& root = canvas.CreateChild("DevMenu");
    RectTransform& rootRect = root.Rect();
    rootRect.anchorMin = {0, 0};
    rootRect.anchorMax = {1, 1};
    rootRect.sizeDelta = {0, 0};
    DevMenu& menu = root.AddComponent<DevMenu>();

    Element& panel = root.CreateChild("DevMenuPanel");
    // With five jumps this is 8 rows, so the panel is 24 + 8 * 144 = 1176 units high. The last
    // button, in row 7, ends at 1032 + 120 = 1152 and leaves one gap below it.
    const int rows = static_cast<int>(kJumps.size()) + 3;  // the title, the jumps, two name buttons
    RectTransform& t = panel.Rect();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.sizeDelta = {kButtonWidth + 2 * kGap,
                   kGap + static_cast<float>(rows) * (kButtonHeight + kGap)};
    Image& backdrop = panel.AddComponent<Image>();
    backdrop.color = {0.08f, 0.06f, 0.16f, 0.92f};
    backdrop.cornerRadius = 32;

    Element& title = panel.CreateChild("DevMenuTitle");
    RectTransform& titleRect = title.Rect();
    titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1};
    titleRect.pivot = {0.5f, 1};
    titleRect.sizeDelta = {kButtonWidth, kButtonHeight};
    titleRect.anchoredPosition = {0, -kGap};
    AddLabel(title, "Text", "Developer", {1, 1, 1, 1});

    // Row 0 belongs to the title, which is placed by hand at the same offset that AddButton would
    // give it.
    int row = 1;
    for (const Jump& jump : kJumps) {
        // Copied into a local so that each listener captures its own phase by value. The menu is
        // captured by reference and has to outlive the call.
        const GameManager::GamePhase phase = jump.phase;
        AddButton(panel, jump.name, jump.label, row++).onClick.AddListener(menu, [&menu, phase] {
            menu.JumpTo(phase);
        });
    }
    AddButton(panel, "DevFillNames", "Fill in names", row++).onClick.AddListener(menu, [&menu] {
        menu.FillNames();
    });
    AddButton(panel, "DevTestPlayers", "Test players", row++).onClick.AddListener(menu, [&menu] {
        menu.UseTestPlayers();
    });
    panel.SetActive(false);
    menu.panel = panel.GetHandle();
    return menu;
}

// Also false when the handle no longer leads to a panel; SetOpen does nothing in that case.
bool DevMenu::IsOpen() const {
    const Element* p = panel.Get();
    return p && p->ActiveSelf();
}

void DevMenu::SetOpen(bool open) {
    if (Element* p = panel.Get()) p->SetActive(open);
}

// The panel closes first, even when there is no session to move.
void DevMenu::JumpTo(GameManager::GamePhase phase) {
    SetOpen(false);
    if (GameManager* session = GameManager::Instance()) session->SkipToPhase(phase);
}

void DevMenu::FillNames() {
    GameManager* session = GameManager::Instance();
    Screen* screen = session ? session->ActiveScreen() : nullptr;
    // dynamic_cast of a null pointer gives null, so no session, no active screen and a different
    // screen all end in this one warning.
    if (!dynamic_cast<RegistrationScreen*>(screen)) {
        Log::Warning("Fill in names works on the registration screen");
        return;
    }
    int filled = 0;
    for (std::size_t i = 0; i < testNames.size(); ++i) {
        // Entries are numbered from 1, so testNames[0] goes into "NameEntry1". The loop stops at
        // the first entry without a usable field, and the log then reports fewer names.
        Element* entry = TransformExtension::FindDeepChild(screen->GetElement(),
                                                           fmt::format("NameEntry{}", i + 1));
        Element* fieldElement =
            entry ? TransformExtension::FindDeepChild(*entry, "NameField") : nullptr;
        InputField* field = fieldElement ? fieldElement->GetComponent<InputField>() : nullptr;
        if (!field) break;
        field->SetText(testNames[i]);
        ++filled;
    }
    Log::Info("Filled in {} test names", filled);
}

void DevMenu::UseTestPlayers() {
    GameManager* session = GameManager::Instance();
    if (!session) return;
    // The reset has to come before the names are added, or it would hit the new players too.
    session->ResetPlayerList();
    for (const std::string& name : testNames) session->NewPlayer(name, 0);
    Log::Info("The roster is {} test players", testNames.size());
}

// Each failure logs its reason and returns an empty path, so callers need only test for that.
std::filesystem::path DevMenu::TakeScreenshot() {
    const AppContext* context = AppContext::CurrentOrNull();
    if (!saveScreenshot || !context || context->DataDir().empty()) {
        Log::Warning("No screenshot: there is no window or no data folder");
        return {};
    }
    const std::filesystem::path folder = context->DataDir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Test ec and not the return value: create_directories also returns false when the folder
    // already exists.
    if (ec) {
        Log::Error("Unable to make {}: {}", folder.string(), ec.message());
        return {};
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 21 characters and the closing null with a four-digit year, which fits in 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "tells-%Y%m%d-%H%M%S", &local);
    const std::filesystem::path file = FreeName(folder, stamp);
    std::string error;
    if (!saveScreenshot(file, error)) {
        Log::Error("Unable to write the screenshot {}: {}", file.string(), error);
        return {};
    }
    Log::Info("Screenshot saved to {}", file.string());
    return file;
}

void DevMenu::Update() {
    Interface* ui = GetInterface();
    const AppContext* context = ui ? ui->Context() : nullptr;
    if (!context || !context->Config().devMode) return;
    InputSystem* input = InputSystem::Find(*ui);
    if (!input) return;
    // Control may be held, but D must have just gone down, so keeping both pressed does not toggle
    // the panel again and again.
    if (input->GetKey(Key::Control) && input->GetKeyDown(Key::D)) SetOpen(!IsOpen());
    // Works whether the panel is open or closed. The returned path can be ignored because
    // TakeScreenshot logs the outcome itself.
    if (input->GetKeyDown(Key::F12)) TakeScreenshot();
}

}  // namespace tells
