// The level file reader and its checks on arbitrary text: a level comes back exactly when no
// error does, and the error list stays within its cap whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/format/file_errors.h"
#include "content/levels/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto level = scenes::parseLevel(text, "fuzz.lvl", errors);
    if (level.has_value() == !errors.empty()) std::abort();
    if (errors.size() > content::kMaxErrorsPerFile + 1) std::abort();
    return 0;
}
