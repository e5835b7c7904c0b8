#pragma once
// A fresh folder under the system's temporary folder, removed with all it holds when its owner
// goes: the data folder of a throw-away run, and the scratch space of a test or a benchmark.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class TempFolder {
  public:
    /// Makes "<system temp>/<prefix>-XXXXXX" (the X's a unique suffix); path() is empty when the
    /// system refuses.
    explicit TempFolder(std::string_view prefix = "carpark");
    /// Removes the folder and everything in it; the folder is made writable again first, so a
    /// folder whose permissions a test took away goes too. Errors are ignored.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder's absolute path; empty if it could not be made.
    const std::filesystem::path& path() const { return path_; }
    /// `name` (a file or a relative path) inside the folder.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform
