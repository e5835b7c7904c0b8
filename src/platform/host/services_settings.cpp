/*
 * Builds one settings value by laying JSON files over the built-in defaults in the order given.
 * Each parsed document passes through three appliers, one per section, which share textField for
 * their text fields. A field that is absent or of the wrong type leaves its target as it was,
 * which is how a later file can change one field and keep the others from an earlier file.
 * Problems are logged and loading goes on.
 */
#include "services_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

/// Copies the text field `name` of `section` into `out` when it is there and a text.
void textField(const nlohmann::json& section, const char* name, std::string& out, const std::string& where,
               Log& log) {
    auto it = section.find(name);
    if (it == section.end()) return;
    if (!it->is_string()) {
        // The message names the field but not its value, so a token of the wrong type is not
        // copied into the log.
        log.error(where + ": \"" + name + "\" must be a text; left out");
        return;
    }
    out = it->get<std::string>();
}

void applyRemote(const nlohmann::json& doc, RemoteServiceSettings& remote, const std::string& where,
                 Log& log) {
    auto it = doc.find("remote");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        log.error(where + ": \"remote\" must be an object; left out");
        return;
    }
    // The check works on a copy that starts as the current value, so a missing field passes
    // unchanged and an unknown name never reaches the settings. If one file set "unleash" and the
    // next says "other", "unleash" stays.
    std::string backend = remote.backend;
    textField(*it, "backend", backend, where, log);
    if (backend == "bundled" || backend == "unleash")
        remote.backend = backend;
    else
        log.error(where + ": unknown remote backend \"" + backend + "\" (bundled or unleash); left out");
    // Address and token are applied even when the backend name was refused, and their form is not
    // checked here.
    textField(*it, "address", remote.address, where, log);
    textField(*it, "token", remote.token, where, log);
}

void applyAnalytics(const nlohmann::json& doc, AnalyticsServiceSettings& analytics, const std::string& where,
                    Log& log) {
    auto it = doc.find("analytics");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        log.error(where + ": \"analytics\" must be an object; left out");
        return;
    }
    std::string backend = analytics.backend;
    textField(*it, "backend", backend, where, log);
    if (backend == "file" || backend == "http")
        analytics.backend = backend;
    else
        log.error(where + ": unknown analytics backend \"" + backend + "\" (file or http); left out");
    textField(*it, "address", analytics.address, where, log);
}

void applyConsent(const nlohmann::json& doc, ConsentSettings& consent, const std::string& where, Log& log) {
    auto it = doc.find("consent");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        log.error(where + ": \"consent\" must be an object; left out");
        return;
    }
    // The enum becomes text so that textField can overwrite it; an absent field then turns back
    // into the same value.
    std::string geography = consent.geography == Geography::Eea ? "eea" : "other";
    textField(*it, "geography", geography, where, log);
    if (geography == "eea" || geography == "other")
        consent.geography = geography == "eea" ? Geography::Eea : Geography::Other;
    else
        log.error(where + ": unknown consent geography \"" + geography + "\" (eea or other); left out");
    if (auto v = it->find("policyVersion"); v != it->end()) {
        // The type test must come first, because get would throw on a text. The range is tested in
        // 64 bits before narrowing to int, so 5000000000 is refused instead of being cut to a
        // wrong number.
        if (v->is_number_integer() && v->get<int64_t>() >= 1 && v->get<int64_t>() <= 1000000)
            consent.policyVersion = v->get<int>();
        else
            log.error(where + ": \"policyVersion\" must be a whole number from 1 to 1000000; left out");
    }
    textField(*it, "policyUrl", consent.policyUrl, where, log);
}

}  // namespace

ServicesSettings loadServicesSettings(const std::vector<std::filesystem::path>& files, Log& log) {
    ServicesSettings settings;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened is passed over without a log line, so callers may list
        // optional ones.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        // The false argument makes bad input, an empty file included, come back as a discarded
        // value instead of an exception. An array parses well, hence the separate object test.
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            log.error(file.string() + ": not a services settings file (a JSON object); left out");
            continue;
        }
        applyRemote(doc, settings.remote, file.string(), log);
        applyAnalytics(doc, settings.analytics, file.string(), log);
        applyConsent(doc, settings.consent, file.string(), log);
    }
    return settings;
}

}  // namespace platform
