#pragma once
// Where the app's data files are (levels, fonts, catalogues): an engine service the host sets.

#include <filesystem>

namespace platform {

struct AssetsDir {
    std::filesystem::path path;
};

}  // namespace platform
