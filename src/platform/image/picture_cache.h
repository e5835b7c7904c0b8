#pragma once
// Downloaded pictures kept in one folder of the data folder, so that the next visit asks the
// server whether its copy is still good (If-None-Match / If-Modified-Since) instead of
// downloading it again. Files are named by a hash of the address, never by anything the server
// or the address says: <hash>.body holds the bytes as downloaded, <hash>.json the address and its
// validators. Only the newest kMaxEntries pictures are kept.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// A stored download and what tells the server which copy it is.
struct CachedPicture {
    std::string body;          ///< the bytes as they arrived
    std::string etag;          ///< the ETag header sent with them; "" when there was none
    std::string lastModified;  ///< the Last-Modified header; "" when there was none
};

class PictureCache {
public:
    /// Pictures kept; storing one more removes the least recently stored.
    static constexpr std::size_t kMaxEntries = 8;

    /// `folder` is created when the first picture is stored; empty: a cache that keeps nothing.
    explicit PictureCache(std::filesystem::path folder);

    /// The picture stored for `url`, or nullopt (none, unreadable, or stored for another address
    /// whose hash is the same).
    std::optional<CachedPicture> find(const std::string& url) const;
    /// Stores `picture` for `url` (replacing an older copy); "" when done, else why not.
    /// Safe from any thread for different addresses.
    std::string store(const std::string& url, const CachedPicture& picture) const;

    /// The base name of `url`'s files: 16 hexadecimal digits.
    static std::string keyOf(const std::string& url);

private:
    void trim() const;

    std::filesystem::path folder_;
};

}  // namespace platform
