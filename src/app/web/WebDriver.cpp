/*
 * Exports C functions through which the page's script holds, steps, inspects and draws the game,
 * all working on one shared DriverState. Attach has to run first: until it stores the interface,
 * the dump is an empty object and the other calls refuse. Stepping and commands also need the
 * frames held, while dumping and drawing work on a running game too.
 */
#include "app/web/WebDriver.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/ScriptDriver.h"
#include "app/UiDump.h"
#include "engine/Interface.h"

namespace tells::WebDriver {
namespace {

struct DriverState {
    Interface* ui = nullptr;
    Hooks hooks;
    bool holding = false;
    std::string answer;  // the last answer handed to the page, kept until the next call
};

DriverState& State() {
    static auto* state = new DriverState;  // lives as long as the page
    return *state;
}

// Commands advance time through the same frame hook and frame length as tells_web_drive_step, so
// both play identical frames.
ScriptHost Host() {
    ScriptHost host;
    host.ui = State().ui;
    host.stepFrame = [] { State().hooks.frame(ScriptDriver::kFrameSeconds); };
    return host;
}

}  // namespace

void Attach(Interface& ui, Hooks hooks) {
    State().ui = &ui;
    // The hooks must be stored before setDrawing is called through them below.
    State().hooks = std::move(hooks);
    // A page opened with ?hold holds the frames from the first one, so that a check plays
    // exactly the frames a desktop run plays from its start.
    State().holding = HoldAsked();
    State().hooks.setDrawing(!State().holding);
}

// Reads a flag on the page's Module object, where unset counts as no. It touches no driver state,
// so it can be asked before Attach.
bool HoldAsked() {
    return EM_ASM_INT({ return Module.tellsHold ? 1 : 0; }) != 0;
}

bool Holding() {
    return State().holding;
}

}  // namespace tells::WebDriver

extern "C" {

EMSCRIPTEN_KEEPALIVE int tells_web_drive_hold(int on) {
    auto& state = tells::WebDriver::State();
    if (!state.ui) return 0;
    state.holding = on != 0;
    state.hooks.setDrawing(!state.holding);
    return 1;
}

// Runs the frames before returning, and returns 0 only when refused. A count of zero or less runs
// nothing and still returns 1.
EMSCRIPTEN_KEEPALIVE int tells_web_drive_step(int frames) {
    auto& state = tells::WebDriver::State();
    if (!state.ui || !state.holding) return 0;
    for (int i = 0; i < frames; ++i) state.hooks.frame(tells::ScriptDriver::kFrameSeconds);
    return 1;
}

// The returned pointer leads into the shared answer, so the page must copy the text before the
// next command or dump replaces it. A null line runs as an empty one.
EMSCRIPTEN_KEEPALIVE const char* tells_web_drive_command(const char* line) {
    auto& state = tells::WebDriver::State();
    if (!state.ui || !state.holding) {
        state.answer = "the game is not held by a check (open the page with ?dev)";
        return state.answer.c_str();
    }
    const tells::ScriptResult result =
        tells::ScriptDriver(tells::WebDriver::Host()).Run(std::string(line ? line : "") + "\n");
    // Empty means passed, so any text the page receives, the refusal above included, reads as a
    // failure.
    state.answer = result.ok ? std::string() : result.message;
    return state.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tells_web_drive_dump() {
    auto& state = tells::WebDriver::State();
    if (!state.ui) {
        state.answer = "{}";
        return state.answer.c_str();
    }
    nlohmann::ordered_json dump = tells::UiDump::Describe(*state.ui);
    // These keys sit beside "elements" at the top level.
    dump["devicePixelRatio"] = emscripten_get_device_pixel_ratio();
    dump["screenType"] = tells::ActiveScreenTypeName(*state.ui);
    state.answer = dump.dump();
    return state.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int tells_web_drive_draw() {
    auto& state = tells::WebDriver::State();
    if (!state.ui) return 0;
    state.hooks.drawAndPresent();
    return 1;
}

}  // extern "C"
