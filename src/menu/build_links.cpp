/*
 * Turns the build's JSON settings into the menu's outside addresses, all or none. loadBuildLinks
 * first rules out an unreadable, oversized or malformed file, then passes each address through
 * read, which gathers problems instead of stopping at the first. Only an empty problem list lets
 * the filled links out.
 */
#include "menu/build_links.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/url_opener.h"

namespace {

/// The settings file is small; anything larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

/// Reads the address `key` of `doc` into `out`; a missing, non-text or unsafe one is a problem.
void read(const nlohmann::json& doc, const std::string& key, std::string& out, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        problems.push_back("\"" + key + "\" is missing or not a text");
        return;
    }
    const std::string url = it->get<std::string>();
    if (auto why = platform::webAddressProblem(url)) {
        problems.push_back("\"" + key + "\" is not a web address: " + *why);
        return;
    }
    // Reached only after both checks, so a rejected address leaves `out` as it was.
    out = url;
}

}  // namespace

const std::string& BuildLinks::sibling(const std::string& name) const {
    // Static because the result is a reference: an unknown name needs a string that outlives the
    // call.
    static const std::string none;
    for (size_t i = 0; i < kSiblingGames.size(); ++i)
        if (name == kSiblingGames[i]) return siblingStoreLinks[i];
    return none;
}

std::filesystem::path buildLinksFile(const std::filesystem::path& assetsDir) {
    return assetsDir / "settings" / "links.json";
}

BuildLinks loadBuildLinks(const std::filesystem::path& file, std::vector<std::string>& errors) {
    const std::string where = "links " + file.string() + ": ";
    // With an error code the size query reports a missing file here instead of throwing.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        errors.push_back(where + "cannot be read; the menu's links open nothing");
        return {};
    }
    // Tested before parsing, so an oversized file is never read; exactly 65536 bytes still passes.
    if (bytes > kMaxFileBytes) {
        errors.push_back(where + "larger than " + std::to_string(kMaxFileBytes) + " bytes; the menu's links open nothing");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(where + "not a JSON object; the menu's links open nothing");
        return {};
    }
    BuildLinks links;
    std::vector<std::string> problems;
    read(doc, "privacyPolicyLink", links.privacyPolicyLink, problems);
    read(doc, "rateUsLink", links.rateUsLink, problems);
    read(doc, "moreGamesLink", links.moreGamesLink, problems);
    auto siblings = doc.find("siblingStoreLinks");
    if (siblings == doc.end() || !siblings->is_object()) {
        // A missing group counts as one problem, not five.
        problems.push_back("\"siblingStoreLinks\" is missing or not an object");
    } else {
        for (size_t i = 0; i < kSiblingGames.size(); ++i)
            read(*siblings, kSiblingGames[i], links.siblingStoreLinks[i], problems);
    }
    if (problems.empty()) return links;
    // Two bad addresses give two error lines, and the good ones are dropped with them.
    for (const std::string& p : problems) errors.push_back(where + p + "; the menu's links open nothing");
    return {};
}
