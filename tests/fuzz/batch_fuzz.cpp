// The collector's batch reader on arbitrary bytes: a batch is refused with a reason or accepted
// whole, and an accepted one keeps every rule the store relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/collector/batch_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const collector::ParsedBatch parsed = collector::parseBatch(body);
    if (parsed.batch.has_value() == !parsed.error.empty()) std::abort();
    if (!parsed.batch) return 0;
    const collector::Batch& batch = *parsed.batch;
    if (batch.id.empty() || batch.id.size() > 64) std::abort();
    if (batch.events.empty() || batch.events.size() > collector::kMaxBatchEvents) std::abort();
    for (const auto& e : batch.events)
        if (!collector::isEventName(e.name) || e.session.empty() || e.seq < 0 || e.timeMs < 0) std::abort();
    return 0;
}
