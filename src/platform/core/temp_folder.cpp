/*
 * Makes a uniquely named folder with mkdtemp and deletes its tree on destruction; path_ stays
 * empty when creation fails, which tells the destructor there is nothing to remove.
 */
#include "platform/core/temp_folder.h"

#include <stdlib.h>

#include <system_error>

namespace platform {

TempFolder::TempFolder(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (const char* made = mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace platform
