/*
 * Keeps downloaded pictures on disk as pairs of files named after a hash of the URL: the bytes in
 * one, the URL and the HTTP validators in the other. A lookup needs both files and a matching URL;
 * anything less counts as not cached. Storing replaces the pair and then trims the folder to its
 * limit. With an empty folder path, lookups find nothing and storing returns an error text.
 */
#include "platform/image/picture_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Writes beside the target and renames over it, so a reader never sees half a file.
bool writeAll(const fs::path& file, const std::string& bytes) {
    // The suffix is added to the full name, so body and metadata get separate temporary files, and
    // trim does not count them as entries.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size()))) return false;
    }
    // The block above has closed the stream by now, so its buffered bytes are handed over before
    // the file takes its final name.
    std::error_code ec;
    fs::rename(part, file, ec);
    return !ec;
}

}  // namespace

PictureCache::PictureCache(fs::path folder) : folder_(std::move(folder)) {}

std::string PictureCache::keyOf(const std::string& url) {
    // FNV-1a, 64 bits: stable across runs and builds, which std::hash is not.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned type matters: a signed char above 127 would extend its sign into the upper bits
    // and change the key.
    for (unsigned char c : url) h = (h ^ c) * 0x100000001b3ull;
    // Sixteen zero-padded hex digits and the terminator fill the buffer exactly.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::optional<CachedPicture> PictureCache::find(const std::string& url) const {
    if (folder_.empty()) return std::nullopt;
    const std::string key = keyOf(url);
    auto meta = readAll(folder_ / (key + ".json"));
    if (!meta) return std::nullopt;
    const nlohmann::json doc = nlohmann::json::parse(*meta, nullptr, false);
    // Two URLs can share a hash, so the stored URL decides; a mismatch is a miss.
    if (!doc.is_object() || doc.value("url", "") != url) return std::nullopt;
    auto body = readAll(folder_ / (key + ".body"));
    if (!body) return std::nullopt;
    return CachedPicture{std::move(*body), doc.value("etag", ""), doc.value("lastModified", "")};
}

std::string PictureCache::store(const std::string& url, const CachedPicture& picture) const {
    if (folder_.empty()) return "no data folder";
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return "cannot create " + folder_.string() + ": " + ec.message();
    const std::string key = keyOf(url);
    const nlohmann::json meta = {{"url", url}, {"etag", picture.etag}, {"lastModified", picture.lastModified}};
    // The body first: a validator must never stand beside another picture's bytes.
    if (!writeAll(folder_ / (key + ".body"), picture.body) || !writeAll(folder_ / (key + ".json"), meta.dump()))
        return "cannot write into " + folder_.string();
    trim();
    return "";
}

void PictureCache::trim() const {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".json") entries.emplace_back(entry.last_write_time(ec), entry.path());
    if (entries.size() <= kMaxEntries) return;
    // Pairs sort by write time first, so the oldest stored come first. Lookups do not renew that
    // time.
    std::sort(entries.begin(), entries.end());
    // Removes just the surplus: with a limit of 100 and 103 entries, i runs over 0, 1 and 2.
    for (size_t i = 0; i + kMaxEntries < entries.size(); ++i) {
        fs::path body = entries[i].second;
        // Once the metadata is gone, find treats the entry as missing, even if removing the body
        // fails.
        fs::remove(entries[i].second, ec);
        fs::remove(body.replace_extension(".body"), ec);
    }
}

}  // namespace platform
