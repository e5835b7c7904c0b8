#include "unleash_answer.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

BackendAnswer failed(std::string why) {
    BackendAnswer a;
    a.error = "the server's answer " + why;
    return a;
}

}  // namespace

BackendAnswer readUnleashToggles(std::string_view body) {
    using nlohmann::json;
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) return failed("is not JSON");
    if (!doc.is_object() || !doc.contains("toggles") || !doc["toggles"].is_array())
        return failed("has no \"toggles\" list");
    BackendAnswer answer;
    for (const json& toggle : doc["toggles"]) {
        if (!toggle.is_object() || !toggle.contains("name") || !toggle["name"].is_string())
            return failed("has a toggle without a name");
        const std::string name = toggle["name"].get<std::string>();
        if (!toggle.value("enabled", false)) continue;
        const json variant = toggle.value("variant", json::object());
        if (!variant.is_object()) return failed("has a variant of \"" + name + "\" that is not an object");
        const json payload = variant.value("payload", json());
        if (!variant.value("enabled", false) || payload.is_null()) {
            answer.values[name] = "true";
            continue;
        }
        if (!payload.is_object() || !payload.contains("value") || !payload["value"].is_string())
            return failed("has a payload of \"" + name + "\" without a text value");
        answer.values[name] = payload["value"].get<std::string>();
    }
    answer.ok = true;
    return answer;
}

}  // namespace platform
