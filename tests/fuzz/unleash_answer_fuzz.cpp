// The Unleash Frontend API reader on arbitrary bytes: an answer is either refused with a reason
// or read whole, never both, and a read answer names only non-empty keys.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/remote/unleash_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const platform::BackendAnswer answer = platform::readUnleashToggles(body);
    // A read answer carries no error text; a refused one always says why.
    if (answer.ok != answer.error.empty()) std::abort();
    if (!answer.ok && !answer.values.empty()) std::abort();
    for (const auto& [key, value] : answer.values)
        if (key.empty()) std::abort();
    return 0;
}
