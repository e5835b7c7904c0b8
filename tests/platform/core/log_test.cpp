// The log stays bounded however long the game runs: a line repeated in a row is written once with
// its count, memory keeps only the recent lines, and the file is rotated by size with one old file.

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/temp_folder.h"

namespace {

using platform::Log;
using platform::LogLevel;

class LogFile : public ::testing::Test {
  protected:
    static std::vector<std::string> linesOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    platform::TempFolder folder_{"carpark-log"};
    std::filesystem::path file_ = folder_ / "logs" / "carpark.log";
};

TEST_F(LogFile, ARepeatedLineIsWrittenOnceWithItsCount) {
    {
        Log log(file_, false);
        for (int i = 0; i < 500; ++i) log.error("cannot commit");
        log.info("level 2");
        log.info("level 2");
        log.error("level 2");  // another level is another line
        log.error("cannot commit");
        log.error("cannot commit");

        ASSERT_EQ(log.lines().size(), 4u);
        EXPECT_EQ(log.lines()[0].text, "cannot commit");
        EXPECT_EQ(log.lines()[0].repeats, 500);
        EXPECT_EQ(log.lines()[1].repeats, 2);
        EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[3].repeats, 2);
    }
    EXPECT_EQ(
        linesOf(file_),
        (std::vector<std::string>{
            "[error] cannot commit", "[error] (the line above repeated 499 more times)", "[info] level 2",
            "[info] (the line above repeated 1 more time)", "[error] level 2", "[error] cannot commit",
            "[error] (the line above repeated 1 more time)",  // written as the log closes
        }));
}

TEST(Log, KeepsOnlyTheRecentLinesAndSeesARepeatAfterAClear) {
    Log log(false);
    const size_t total = Log::kKeptLines + 10;
    for (size_t i = 0; i < total; ++i) log.info("line " + std::to_string(i) + ".");
    ASSERT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().front().text, "line 10.");
    EXPECT_FALSE(log.contains("line 9."));
    EXPECT_TRUE(log.contains("line " + std::to_string(total - 1) + "."));

    // A window opened by clear() sees the next line even when it repeats the one before.
    log.clear();
    log.info("line " + std::to_string(total - 1) + ".");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].repeats, 1);
}

TEST_F(LogFile, TheFileIsRotatedBySizeKeepingOneOldFile) {
    constexpr std::uintmax_t kLimit = 1000;
    const std::string filler(49, 'x');  // 50 bytes a line with its newline, tag aside
    {
        Log log(file_, false, kLimit);
        for (int i = 0; i < 100; ++i) log.info(std::to_string(i % 10) + filler);
    }
    {
        Log reopened(file_, false, kLimit);  // a later start counts what the file already holds
        for (int i = 0; i < 15; ++i) reopened.info("again " + std::to_string(i));
    }
    const auto old = std::filesystem::path(file_.string() + ".1");
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".2"));
    for (const auto& f : {file_, old}) EXPECT_LT(std::filesystem::file_size(f), kLimit + 100) << f;
    const auto current = linesOf(file_);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), "[info] again 14");
}

}  // namespace
