/*
 * Reads and writes one decision as a JSON object with four fields. load accepts the file only when
 * each field is present with the right type, and save replaces it through a temporary file. With
 * an empty path load finds nothing and save reports success, so callers need no special case for a
 * record that is not kept.
 */
#include "platform/consent/consent_record.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

std::optional<ConsentDecision> ConsentRecord::load() const {
    if (file_.empty()) return std::nullopt;
    std::ifstream in(file_, std::ios::binary);
    // A file that does not open is the normal state before the first answer, so nothing is logged.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument makes broken text give a discarded value instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    const auto isBool = [&](const char* k) { return doc.contains(k) && doc[k].is_boolean(); };
    // The types are checked before get converts them: a flag stored as 1 or a version stored as
    // "2" rejects the whole file.
    if (doc.is_discarded() || !doc.is_object() || !isBool("adsPersonalisation") || !isBool("analytics") ||
        !doc.contains("date") || !doc["date"].is_string() || !doc.contains("policyVersion") ||
        !doc["policyVersion"].is_number_integer()) {
        log_.error("consent: " + file_.string() + " is not a stored decision; the user will be asked again");
        return std::nullopt;
    }
    ConsentDecision d;
    d.adsPersonalisation = doc["adsPersonalisation"].get<bool>();
    d.analytics = doc["analytics"].get<bool>();
    d.date = doc["date"].get<std::string>();
    d.policyVersion = doc["policyVersion"].get<int>();
    return d;
}

bool ConsentRecord::save(const ConsentDecision& d) const {
    if (file_.empty()) return true;
    const nlohmann::json doc = {{"adsPersonalisation", d.adsPersonalisation},
                                {"analytics", d.analytics},
                                {"date", d.date},
                                {"policyVersion", d.policyVersion}};
    std::error_code ec;
    // The result is not checked here, because a missing folder makes opening the temporary file
    // fail, and the flush test below catches that.
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump() << "\n";
        if (!out.flush()) {
            log_.error("consent: cannot write " + temp.string() + "; the decision holds for this run only");
            return false;
        }
    }
    // The block above has closed the stream by now; Windows would not rename a file that is still
    // open for writing.
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        log_.error("consent: cannot replace " + file_.string() + " (" + ec.message() +
                   "); the decision holds for this run only");
        return false;
    }
    return true;
}

}  // namespace platform
