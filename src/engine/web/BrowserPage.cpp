#include "engine/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/input/InputField.h"
#include "engine/input/InputSystem.h"

namespace tells::BrowserPage {
namespace {

// What the page reported, in order, until the next frame reads it.
struct PageEvent {
    enum class Kind { Text, Composition, Key } kind;
    std::string text;
    Key key = Key::Back;
};

struct PageState {
    std::function<void()> frame;
    std::deque<PageEvent> events;
    std::vector<int> safeArea{0, 0, 0, 0};
    bool keyboardShown = false;
    int backRoute = -1;  // unknown until the first frame says
};

PageState& State() {
    static auto* state = new PageState;  // lives as long as the page: never destroyed
    return *state;
}

EM_JS(void, tells_page_first_frame, (), {
    if (Module.tellsPage) Module.tellsPage.firstFrame();
});

void Frame(void*) {
    if (!State().frame) return;
    State().frame();
    static bool first = true;
    if (first) tells_page_first_frame();
    first = false;
}

// The page script's side (web/page.js): focusing and blurring the hidden field, the history.
EM_JS(void, tells_page_show_keyboard, (int shown, int x, int y, int w, int h), {
    if (Module.tellsPage) Module.tellsPage.showKeyboard(!!shown, x, y, w, h);
});
EM_JS(void, tells_page_set_back_route, (int canGoBack), {
    if (Module.tellsPage) Module.tellsPage.setBackRoute(!!canGoBack);
});

}  // namespace

}  // namespace tells::BrowserPage

// web/library.js: keeps the JavaScript helpers SDL's audio needs in the build.
extern "C" void tells_page_keep();

namespace tells::BrowserPage {

void RunFrames(std::function<void()> frame) {
    tells_page_keep();
    State().frame = std::move(frame);
    // 0 frames per second: the browser's own animation frames (requestAnimationFrame), which
    // follow the display and pause in a hidden tab.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

void DeliverInput(InputSystem& input) {
    std::deque<PageEvent> events;
    events.swap(State().events);
    for (PageEvent& event : events) {
        switch (event.kind) {
            case PageEvent::Kind::Text:
                input.TextInput(std::move(event.text));
                break;
            case PageEvent::Kind::Composition:
                input.TextComposition(std::move(event.text));
                break;
            case PageEvent::Kind::Key:
                input.KeyDown(event.key);
                input.KeyUp(event.key);
                break;
        }
    }
}

void SyncKeyboard(const InputSystem& input) {
    const bool wanted = input.WantsTextInput();
    if (wanted == State().keyboardShown) return;
    State().keyboardShown = wanted;
    const Rect area = input.TextInputArea().value_or(Rect{});
    // The page works in CSS pixels, the game in drawable pixels.
    const double ratio = emscripten_get_device_pixel_ratio();
    tells_page_show_keyboard(wanted, static_cast<int>(area.x / ratio),
                             static_cast<int>(area.y / ratio), static_cast<int>(area.width / ratio),
                             static_cast<int>(area.height / ratio));
}

void SetBackRoute(bool canGoBack) {
    if (State().backRoute == static_cast<int>(canGoBack)) return;
    State().backRoute = canGoBack;
    tells_page_set_back_route(canGoBack);
}

std::vector<int> SafeAreaPoints() {
    return State().safeArea;
}

}  // namespace tells::BrowserPage

// Called by the page script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tells_web_text(const char* text) {
    if (text && *text)
        tells::BrowserPage::State().events.push_back(
            {tells::BrowserPage::PageEvent::Kind::Text, text});
}

EMSCRIPTEN_KEEPALIVE void tells_web_composition(const char* text) {
    tells::BrowserPage::State().events.push_back(
        {tells::BrowserPage::PageEvent::Kind::Composition, text ? text : ""});
}

/// 0: the back key, 1: Enter, 2: Backspace.
EMSCRIPTEN_KEEPALIVE void tells_web_key(int code) {
    using tells::Key;
    const Key key = code == 1 ? Key::Enter : code == 2 ? Key::Backspace : Key::Back;
    tells::BrowserPage::State().events.push_back(
        {tells::BrowserPage::PageEvent::Kind::Key, {}, key});
}

/// The browser went back past the game's history entry: the back key, and a new entry at the
/// next frame if the game still has somewhere to go back to.
EMSCRIPTEN_KEEPALIVE void tells_web_history_back() {
    tells::BrowserPage::State().backRoute = -1;
    tells_web_key(0);
}

EMSCRIPTEN_KEEPALIVE void tells_web_safe_area(int left, int top, int right, int bottom) {
    tells::BrowserPage::State().safeArea = {left, top, right, bottom};
}

/// Whether a tap at (x, y) in CSS pixels lands on a text field: the page then focuses its
/// hidden field inside the touch handler itself, which is the only place where a phone's
/// browser agrees to show the on-screen keyboard.
EMSCRIPTEN_KEEPALIVE int tells_web_text_field_at(double x, double y) {
    tells::AppContext* context = tells::AppContext::CurrentOrNull();
    if (!context) return 0;
    tells::InputSystem* input = tells::InputSystem::Find(context->Ui());
    if (!input) return 0;
    const double ratio = emscripten_get_device_pixel_ratio();
    for (tells::Element* e =
             input->Raycast({static_cast<float>(x * ratio), static_cast<float>(y * ratio)});
         e; e = e->Parent()) {
        if (e->GetComponent<tells::InputField>()) return 1;
    }
    return 0;
}

}  // extern "C"
