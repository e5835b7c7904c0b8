// A temporary folder is new for each owner, named after its prefix, and goes with everything in
// it when its owner does, even after its permissions were taken away.

#include "platform/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachOwnerGetsAFreshFolderThatGoesWithItsContents) {
    fs::path first, second;
    {
        platform::TempFolder a("carpark-temp-test"), b("carpark-temp-test");
        first = a.path();
        second = b.path();
        ASSERT_TRUE(fs::is_directory(first));
        ASSERT_TRUE(fs::is_directory(second));
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(first.filename().string().starts_with("carpark-temp-test-"));
        EXPECT_TRUE(fs::is_empty(first));
        fs::create_directories(a / "logs/old");
        std::ofstream(a / "logs/old/x.txt") << "kept until the owner goes";
        EXPECT_EQ(a / "logs", first / "logs");
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST(TempFolder, AFolderMadeReadOnlyIsRemovedToo) {
    fs::path where;
    {
        platform::TempFolder folder;
        where = folder.path();
        std::ofstream(folder / "save.db") << "data";
        fs::permissions(where, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(where));
}

}  // namespace
