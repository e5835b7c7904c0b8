// The house creatives: their texts at once, their pictures decoded on a worker and matched to
// the right creative when the creatives are first used.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ads/house_creatives.h"
#include "platform/store/store_test_support.h"

namespace platform {
namespace {

const std::filesystem::path kAssets = CARPARK_ASSETS_DIR;

TEST(HouseCreatives, EachPictureLandsOnItsOwnCreativeAndAMissingOneIsNamed) {
    store_test::TempFolder folder;
    std::filesystem::copy_file(kAssets / "ads" / "icon_crane.png", folder / "icon.png");
    std::filesystem::copy_file(kAssets / "ads" / "art_tow.png", folder / "art.png");
    // The entry left out in the middle must not shift the pictures of the ones after it.
    store_test::writeBytes(folder / "creatives.json", R"([
      {"headline": "One", "body": "b", "callToAction": "Install", "advertiser": "a",
       "link": "https://example.com/1", "icon": "icon.png", "art": "gone.png"},
      {"body": "no headline", "callToAction": "Install", "advertiser": "a", "link": "https://example.com/x",
       "icon": "gone.png", "art": "gone.png"},
      {"headline": "Two", "body": "b", "callToAction": "Play", "advertiser": "a",
       "link": "https://example.com/2", "art": "art.png"}])");
    Log log(false);
    HouseCreatives creatives = HouseCreatives::load(folder.path(), log);
    const auto& all = creatives.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].headline, "One");
    ASSERT_TRUE(all[0].icon && all[0].art && all[1].icon && all[1].art);
    EXPECT_TRUE(all[0].icon->valid());
    EXPECT_FALSE(all[0].art->valid());
    EXPECT_FALSE(all[1].icon->valid());
    ASSERT_TRUE(all[1].art->valid());
    EXPECT_GT(all[1].art->width, all[1].art->height);  // the 16:9 art, not the square icon
    EXPECT_TRUE(log.contains("cannot read the creative picture " + (folder / "gone.png").string()));
    EXPECT_TRUE(log.contains("a house creative is left out"));
    EXPECT_EQ(creatives.next().headline, "One");
    EXPECT_EQ(creatives.next().headline, "Two");
    EXPECT_EQ(creatives.next().headline, "One");
}

TEST(HouseCreatives, WithoutAUsableFileOnePlainCreativeStandsIn) {
    store_test::TempFolder folder;
    store_test::writeBytes(folder / "creatives.json", "{not json");
    Log log(false);
    HouseCreatives creatives = HouseCreatives::load(folder.path(), log);
    ASSERT_EQ(creatives.all().size(), 1u);
    EXPECT_EQ(creatives.next().headline, "Test Ad");
    EXPECT_TRUE(creatives.all()[0].icon && creatives.all()[0].art);
    EXPECT_TRUE(log.contains("creatives.json is not usable"));
}

}  // namespace
}  // namespace platform
