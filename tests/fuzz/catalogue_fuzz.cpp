// The car catalogue reader on arbitrary text: a garage comes back whole or not at all, exactly
// when no error does, and the error list stays within its cap whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/cars/car_catalogue.h"
#include "content/format/file_errors.h"
#include "progress/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto cars = scenes::parseCarCatalogue(text, "fuzz.txt", errors);
    if (cars.empty() == errors.empty()) std::abort();
    if (!cars.empty() && cars.size() != size_t(progress::kCarCount)) std::abort();
    if (errors.size() > content::kMaxErrorsPerFile + 1) std::abort();
    return 0;
}
