// The saved files on the desktop: every save is on disk when it returns (FileIO syncs it), so
// there is nothing more to do.
#include "engine/Platform.h"

namespace tells::Platform {

void PersistDataFolder() {}

}  // namespace tells::Platform
