// The real spawn path: a fake xdg-open early on PATH writes the arguments it received to a file.
// If anything on the way went through a shell, the address would arrive split or altered, and
// the commands hidden in it would run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/temp_folder.h"
#include "platform/device/url_opener.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class UrlSpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
    }
    void TearDown() override {
        if (oldPath_)
            setenv("PATH", oldPath_->c_str(), 1);
        else
            unsetenv("PATH");
    }

    // Installs an xdg-open that writes "<argc>\0<arg1>\0..." to argv.txt (renamed into place,
    // so a reader never sees half a file) and puts its folder first on PATH.
    void installFakeOpener() {
        const fs::path script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\0' \"$#\" \"$@\" > '"
                              << (dir_ / "argv.tmp").string()
                              << "'\n"
                                 "mv '"
                              << (dir_ / "argv.tmp").string() << "' '" << argvFile().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", (dir_.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    fs::path argvFile() const { return dir_ / "argv.txt"; }

    std::optional<std::string> waitForArgv() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(argvFile())) {
                std::ifstream in(argvFile(), std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    Log log{false};
    platform::TempFolder folder_{"carpark-open"};
    const fs::path& dir_ = folder_.path();
    std::optional<std::string> oldPath_;
};

TEST_F(UrlSpawnTest, AddressArrivesAsOneUnchangedArgumentAndNothingInItRuns) {
    installFakeOpener();
    const std::string canary = (dir_ / "pwned").string();
    const std::string url = "https://x.test/a;touch${IFS}" + canary + "&b=$(touch${IFS}" + canary +
                            ")`touch${IFS}" + canary + "`|tee>" + canary + "<x'\"*?#frag";
    ASSERT_TRUE(openUrl(url, log)) << (log.lines().empty() ? "" : log.lines().back().text);

    const std::optional<std::string> argv = waitForArgv();
    ASSERT_TRUE(argv.has_value()) << "the fake opener never ran";
    EXPECT_EQ(*argv, std::string("1\0", 2) + url + std::string("\0", 1));
    EXPECT_FALSE(fs::exists(canary));
}

TEST_F(UrlSpawnTest, MissingOpenerIsAnErrorLine) {
    setenv("PATH", dir_.c_str(), 1);  // an empty folder: no xdg-open anywhere
    EXPECT_FALSE(openUrl("https://x.test/", log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains("cannot start xdg-open"));
}

TEST(SpawnProcess, RefusesAnEmptyCommand) {
    EXPECT_FALSE(spawnProcess({}).started);
    EXPECT_FALSE(spawnProcess({""}).started);
}

}  // namespace
}  // namespace platform
