// The saved files in the browser build: the data folder is a folder of Emscripten's IDBFS,
// filled from the browser's IndexedDB before the game starts (web/pre.js) and copied back after
// every durable write (web/pre.js's Module.tellsPersist). One copy-back writes every changed
// file in one IndexedDB transaction, so the browser keeps the old record or the new one, never
// a part of one; copies asked for while one runs are made after it.
#include <emscripten.h>

#include "engine/PlatformFiles.h"
#include "engine/web/BrowserPage.h"

namespace tells::BrowserPage {
namespace {

EM_JS(void, tells_page_persist, (), {
    if (Module.tellsPersist) Module.tellsPersist();
});

}  // namespace

void KeepSavedFiles() {
    Platform::SetAfterDurableWrite([](const std::filesystem::path&) { tells_page_persist(); });
}

}  // namespace tells::BrowserPage
