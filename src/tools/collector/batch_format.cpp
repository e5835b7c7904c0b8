/*
 * Turns an uploaded request body into a Batch, or into one message naming the first thing wrong
 * with it. parseBatch checks the outer object, its id and the size of the event list, then has
 * checkEvent test and fill the events one by one in their sent order. The first problem ends the
 * work and drops whatever was already filled, so a caller gets a complete batch or none. The
 * functions share no state, so calls from several threads do not affect each other.
 */
#include "tools/collector/batch_format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace collector {
namespace {

using nlohmann::json;

bool isIdChar(char c) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

bool isId(const json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), isIdChar);
}

bool isCount(const json& value) {
    // Counts end up in an int64_t, so an unsigned number above INT64_MAX is refused here:
    // 9223372036854775808 would otherwise turn negative. A number written as 5.0 is a float to the
    // parser and is refused too.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT64_MAX);
    return value.is_number_integer() && value.get<int64_t>() >= 0;
}

// Parameters are flat: each value a text, a number or a bool.
bool isParams(const json& value) {
    if (!value.is_object() || value.size() > 25) return false;
    return std::all_of(value.items().begin(), value.items().end(), [](const auto& item) {
        const auto& v = item.value();
        return isEventName(item.key()) && (v.is_string() || v.is_number() || v.is_boolean());
    });
}

std::string checkEvent(const json& event, BatchEvent& out) {
    if (!event.is_object()) return ": not an object";
    const auto field = [&](const char* key) -> const json* {
        const auto it = event.find(key);
        return it == event.end() ? nullptr : &*it;
    };
    const json* name = field("name");
    if (!name || !name->is_string() || !isEventName(name->get_ref<const std::string&>()))
        return ".name: not 1-40 letters, digits or underscores";
    const json* session = field("session");
    if (!session || !isId(*session)) return ".session: not 1-64 letters, digits or -_.:";
    const json* seq = field("seq");
    if (!seq || !isCount(*seq)) return ".seq: not a whole number >= 0";
    const json* time = field("time");
    if (!time || !isCount(*time)) return ".time: not Unix milliseconds >= 0";
    const json* params = field("params");
    // The key may be missing, but an explicit null is not an object and is refused.
    if (params && !isParams(*params)) return ".params: not an object of at most 25 texts, numbers or bools";
    // Nothing is written to out until the last check has passed.
    out.name = name->get<std::string>();
    out.session = session->get<std::string>();
    out.seq = seq->get<int64_t>();
    out.timeMs = time->get<int64_t>();
    out.params = params ? params->dump() : "{}";
    return {};
}

}  // namespace

bool isEventName(std::string_view name) {
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

ParsedBatch parseBatch(std::string_view body) {
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, "not JSON"};
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    const auto id = doc.find("batch");
    if (id == doc.end() || !isId(*id)) return {std::nullopt, "batch: not 1-64 letters, digits or -_.:"};
    const auto events = doc.find("events");
    if (events == doc.end() || !events->is_array() || events->empty() || events->size() > kMaxBatchEvents)
        return {std::nullopt, "events: not a list of 1-" + std::to_string(kMaxBatchEvents) + " events"};
    Batch batch;
    batch.id = id->get<std::string>();
    batch.events.resize(events->size());
    for (std::size_t i = 0; i < events->size(); ++i) {
        const auto problem = checkEvent((*events)[i], batch.events[i]);
        if (!problem.empty()) return {std::nullopt, "events[" + std::to_string(i) + "]" + problem};
    }
    return {std::move(batch), {}};
}

}  // namespace collector
