#include "toolkit/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace tells {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // mkdtemp makes the folder, owner-only, under a name nobody else holds.
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tells
