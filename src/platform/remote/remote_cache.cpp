/*
 * Saves and loads the remote settings' state as one JSON object. load() takes the text only if
 * parse() finds the parts it reads to be of the right type; otherwise it tries to move the file
 * aside and returns an empty state. save() writes a sibling temporary file and renames it into
 * place. With an empty path neither touches the disk.
 */
#include "remote_cache.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/store/move_aside.h"

namespace platform {

namespace {

bool readValues(const nlohmann::json& j, RemoteValues& out) {
    if (!j.is_object()) return false;
    for (const auto& [k, v] : j.items()) {
        if (!v.is_string()) return false;
        out[k] = v.get<std::string>();
    }
    return true;
}

// A missing key counts as empty, so `{}` parses to an empty state, while a wrong type rejects the
// text. On false, `out` may be partly filled and must be dropped.
bool parse(const std::string& text, RemoteCacheState& out) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (!readValues(doc.value("fetched", nlohmann::json::object()), out.fetched)) return false;
    if (!readValues(doc.value("active", nlohmann::json::object()), out.active)) return false;
    const nlohmann::json& etag = doc.value("etag", nlohmann::json(""));
    const nlohmann::json& times = doc.value("fetchTimes", nlohmann::json::array());
    if (!etag.is_string() || !times.is_array()) return false;
    out.etag = etag.get<std::string>();
    for (const nlohmann::json& t : times) {
        if (!t.is_number_integer()) return false;
        out.fetchTimes.push_back(t.get<int64_t>());
    }
    return true;
}

}  // namespace

RemoteCacheState RemoteCache::load() {
    if (file_.empty()) return {};
    std::ifstream in(file_, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    // Closed before moveAside() may run, since Windows can refuse to rename an open file.
    in.close();
    RemoteCacheState state;
    if (parse(text.str(), state)) return state;
    std::string reason;
    auto aside = moveAside(file_, reason);
    log_.error("remote settings: " + file_.string() + " is not a saved settings file; " +
               (aside ? "kept as " + aside->string() : "could not move it aside: " + reason) +
               "; starting without saved values");
    return {};
}

void RemoteCache::save(const RemoteCacheState& state) {
    if (file_.empty()) return;
    nlohmann::json doc = {{"fetched", state.fetched},
                          {"active", state.active},
                          {"etag", state.etag},
                          {"fetchTimes", state.fetchTimes}};
    std::error_code ec;
    // The error is not tested here: without the folder, opening the temporary file fails and is
    // logged below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << "\n";
        // Buffered bytes may fail only when flushed, so the stream is tested after this; returning
        // there leaves the old file in place.
        out.flush();
        if (!out) {
            log_.error("remote settings: cannot write " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) log_.error("remote settings: cannot replace " + file_.string() + ": " + ec.message());
}

}  // namespace platform
