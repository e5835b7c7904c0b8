/*
 * Parses a server's JSON body into key and value texts, checking the type of each node before
 * reading it, so a malformed body becomes a failed answer rather than an exception. Toggles are
 * handled in order, and the first bad one returns a new failed answer, dropping the values
 * gathered so far. The answer is marked ok only after the whole list has passed.
 */
#include "unleash_answer.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

BackendAnswer failed(std::string why) {
    BackendAnswer a;
    a.error = "the server's answer " + why;
    return a;
}

/// The bool at `key` of `object`: false when absent, nothing when it is there but not a bool
/// (a hostile or broken server; reading it as a bool would throw).
std::optional<bool> flag(const nlohmann::json& object, const char* key) {
    if (!object.contains(key)) return false;
    const nlohmann::json& v = object[key];
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

}  // namespace

BackendAnswer readUnleashToggles(std::string_view body) {
    using nlohmann::json;
    // The false argument turns exceptions off; a syntax error then comes back as a discarded
    // value, tested next.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) return failed("is not JSON");
    if (!doc.is_object() || !doc.contains("toggles") || !doc["toggles"].is_array())
        return failed("has no \"toggles\" list");
    BackendAnswer answer;
    for (const json& toggle : doc["toggles"]) {
        if (!toggle.is_object() || !toggle.contains("name") || !toggle["name"].is_string() ||
            toggle["name"].get_ref<const std::string&>().empty())
            return failed("has a toggle without a name");
        const std::string name = toggle["name"].get<std::string>();
        // Two layers: an empty optional fails the whole answer, while a contained false, also
        // given for an absent key, only skips this toggle.
        const std::optional<bool> enabled = flag(toggle, "enabled");
        if (!enabled) return failed("has a toggle \"" + name + "\" whose \"enabled\" is not true or false");
        // Skipped before the variant is looked at, so a malformed variant on a disabled toggle
        // does not fail the answer.
        if (!*enabled) continue;
        const json variant = toggle.contains("variant") ? toggle["variant"] : json::object();
        if (!variant.is_object()) return failed("has a variant of \"" + name + "\" that is not an object");
        const std::optional<bool> variantEnabled = flag(variant, "enabled");
        if (!variantEnabled)
            return failed("has a variant of \"" + name + "\" whose \"enabled\" is not true or false");
        // An absent payload becomes JSON null, so it takes the same path as an explicit null.
        const json payload = variant.contains("payload") ? variant["payload"] : json();
        // A variant that is off, or lacks its "enabled" flag, yields "true" even when it carries a
        // payload.
        if (!*variantEnabled || payload.is_null()) {
            answer.values[name] = "true";
            continue;
        }
        if (!payload.is_object() || !payload.contains("value") || !payload["value"].is_string())
            return failed("has a payload of \"" + name + "\" without a text value");
        // A name sent twice keeps its later value.
        answer.values[name] = payload["value"].get<std::string>();
    }
    answer.ok = true;
    return answer;
}

}  // namespace platform
