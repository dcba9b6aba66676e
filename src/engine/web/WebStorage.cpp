// The saved files in the browser build: the data folder is a folder of Emscripten's IDBFS,
// filled from the browser's IndexedDB before the game starts (web/pre.js) and copied back after
// every save. One copy-back writes every changed file in one IndexedDB transaction, so the
// browser keeps the old record or the new one, never a part of one; copies asked for while one
// runs are made after it.
#include <emscripten.h>

#include "engine/Platform.h"

namespace tells::Platform {
namespace {

EM_JS(void, tells_page_persist, (), {
    if (Module.tellsPersist) Module.tellsPersist();
});

}  // namespace

void PersistDataFolder() {
    tells_page_persist();
}

}  // namespace tells::Platform
