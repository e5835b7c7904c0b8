#pragma once
// Command-line queries about the garage, for scripts (the level checks drive the largest car).

#include <filesystem>
#include <ostream>

namespace app {

/// Writes the 1-based number of the largest car of the catalogue under `assetsDir` and a newline
/// to `out`; returns 0, or 1 after writing the catalogue's problems to stderr.
int printLargestCar(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace app
