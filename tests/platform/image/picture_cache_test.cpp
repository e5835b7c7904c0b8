// The picture cache keeps each download under a name made from a hash of its address, never
// from the address itself, and keeps only the newest few.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/core/temp_folder.h"
#include "platform/image/picture_cache.h"

using platform::CachedPicture;
using platform::PictureCache;

TEST(PictureCache, KeepsBodyAndValidatorsUnderTheAddressHash) {
    platform::TempFolder dir("carpark-image");
    const PictureCache cache(dir / "pictures");
    // An address that would climb out of the folder if it were used as a path.
    const std::string url = "http://example.com/../../../etc/passwd?x=/..";
    ASSERT_EQ(cache.store(url, {"bytes\0of a picture", "\"v1\"", "Thu, 24 Dec 2026 12:00:00 GMT"}), "");
    const auto found = cache.find(url);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->body, "bytes\0of a picture");
    EXPECT_EQ(found->etag, "\"v1\"");
    EXPECT_EQ(found->lastModified, "Thu, 24 Dec 2026 12:00:00 GMT");
    const std::string key = PictureCache::keyOf(url);
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures")) {
        EXPECT_EQ(entry.path().stem(), key);
        ++files;
    }
    EXPECT_EQ(files, 2);
    EXPECT_FALSE(cache.find("http://example.com/other.png"));
}

TEST(PictureCache, AnEntryStoredForAnotherAddressIsNotUsed) {
    platform::TempFolder dir("carpark-image");
    const PictureCache cache(dir.path());
    const std::string url = "https://cdn.example.com/promo.png";
    ASSERT_EQ(cache.store(url, {"picture", "\"v1\"", ""}), "");
    // The same hash name holding another address (a collision, or a file someone edited).
    std::ofstream(dir / (PictureCache::keyOf(url) + ".json")) << R"({"url":"https://elsewhere.example/x.png","etag":"\"v1\""})";
    EXPECT_FALSE(cache.find(url));
    std::ofstream(dir / (PictureCache::keyOf(url) + ".json")) << "not json";
    EXPECT_FALSE(cache.find(url));
}

TEST(PictureCache, KeepsOnlyTheNewestEntries) {
    platform::TempFolder dir("carpark-image");
    const PictureCache cache(dir.path());
    const size_t stored = PictureCache::kMaxEntries + 3;
    for (size_t i = 0; i < stored; ++i) {
        ASSERT_EQ(cache.store("https://cdn.example.com/" + std::to_string(i) + ".png", {"p", "\"e\"", ""}), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // distinct modification times
    }
    for (size_t i = 0; i < stored; ++i)
        EXPECT_EQ(cache.find("https://cdn.example.com/" + std::to_string(i) + ".png").has_value(), i >= 3) << i;
}

TEST(PictureCache, WithoutAFolderNothingIsKept) {
    const PictureCache cache({});
    EXPECT_NE(cache.store("https://cdn.example.com/a.png", {"p", "\"e\"", ""}), "");
    EXPECT_FALSE(cache.find("https://cdn.example.com/a.png"));
}
