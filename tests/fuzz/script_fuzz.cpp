// The scenario script reader on arbitrary text, read as the driver reads it: every line splits
// into words or gives one error, and a word that reads as a number reads as a finite one.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/format/line_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::LineReader lines(text);
    for (std::string_view line; lines.next(line);) {
        std::string error;
        const auto words = content::splitLine(line, error);
        // A line either gives words or says why not.
        if (!words && error.empty()) std::abort();
        if (words)
            for (const content::Word& w : *words)
                if (auto v = content::parseNumber<double>(w.text); v && !std::isfinite(*v)) std::abort();
    }
    return 0;
}
