#pragma once
// Keeping a record file that exists but cannot be read, before a fresh record replaces it.

#include <string_view>

namespace tells {

/// If `path` (in the data folder) exists, moves it to "<path>.unreadable" (replacing an older
/// copy) and logs a warning, so that a fresh record written next does not destroy what may
/// still be recovered by hand. Does nothing when the file is missing.
void KeepUnreadableRecord(std::string_view path);

}  // namespace tells
