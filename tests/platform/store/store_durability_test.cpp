// A value written before the game closes must be there at the next start, and a kill at any moment
// may lose only the frame in progress: committed frames survive, a frame is never half kept, and the
// file opens cleanly afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace {

using platform::KeyValueStore;
using namespace std::string_view_literals;

// Runs `body` in a forked child that ends with _exit(0): no destructors, no final commit, as if the
// process had died right after `body`. Returns the child's exit status.
int runInChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::string frameKey(int frame, int i) {
    return "frame" + std::to_string(frame) + "." + std::to_string(i);
}

class StoreDurability : public ::testing::Test {
  protected:
    store_test::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "save.db";
    platform::Log log_{false};
};

TEST_F(StoreDurability, CommittedValuesOfEveryTypeSurviveReopen) {
    std::vector<std::pair<std::string, KeyValueStore::Value>> written;
    {
        auto store = KeyValueStore::open(file_, log_);
        ASSERT_TRUE(store->persistent());
        store->setInt("playerCoins", 1000);
        store->setInt("levelNo", -2147483647 - 1);
        store->setFloat("Vol", 0.75f);
        store->setString("modeName", "modern");
        store->setString("unicode", "ünïcødé \xF0\x9F\x9A\x97");
        store->setString("with\0nul"sv, "a\0b"sv);
        ASSERT_TRUE(store->commit());
        store->setInt("playerCoins", 1150);  // a later frame rewrites one key
        ASSERT_TRUE(store->commit());
        written = store->entries();
    }
    auto reopened = KeyValueStore::open(file_, log_);
    EXPECT_EQ(reopened->entries(), written);
    EXPECT_EQ(reopened->getInt("playerCoins"), 1150);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreDurability, ClosingTheStoreCommitsPendingWrites) {
    KeyValueStore::open(file_, log_)->setInt("WatchAds", 3);
    EXPECT_EQ(KeyValueStore::open(file_, log_)->getInt("WatchAds"), 3);
}

TEST_F(StoreDurability, OnlyCommittedWritesSurviveADeath) {
    const int status = runInChild([&] {
        platform::Log log(false);
        auto store = KeyValueStore::open(file_, log).release();
        store->setInt("committed", 1);
        store->commit();
        store->setInt("committed", 2);
        store->setInt("uncommitted", 1);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = KeyValueStore::open(file_, log_);
    EXPECT_EQ(store->getInt("committed"), 1);
    EXPECT_FALSE(store->hasKey("uncommitted"));
}

TEST_F(StoreDurability, FailedCommitKeepsWritesPendingForTheNextOne) {
    auto store = KeyValueStore::open(file_, log_);
    store->setInt("playerCoins", 1000);

    // Another connection holding the write lock makes our transaction fail at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(log_.contains("cannot commit"));
    store->setInt("cityCompLevels", 2);  // a later frame adds a write while the first is still pending
    EXPECT_FALSE(store->commit());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->commit());
    EXPECT_FALSE(store->dirty());
    store.reset();
    auto reopened = KeyValueStore::open(file_, log_);
    EXPECT_EQ(reopened->getInt("playerCoins"), 1000);
    EXPECT_EQ(reopened->getInt("cityCompLevels"), 2);
}

TEST_F(StoreDurability, TheFrameLoopRetriesAFailedCommitWithinSixtyFourFrames) {
    auto store = KeyValueStore::open(file_, log_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("playerCoins", 1150);
    for (int frame = 0; frame < 200; ++frame) ASSERT_FALSE(store->tryCommit());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    int frames = 1;
    while (!store->tryCommit() && frames <= 64) ++frames;
    EXPECT_LE(frames, 64);
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(log_.contains("after"));  // the info line that the writes got through
    store.reset();
    EXPECT_EQ(KeyValueStore::open(file_, log_)->getInt("playerCoins"), 1150);
}

// Writes frame after frame (10 keys, then the frame number, then commit), reporting each frame
// through `report` after its commit, until killed.
[[noreturn]] void writeFramesUntilKilled(const std::filesystem::path& file, int report) {
    platform::Log log(false);
    auto store = KeyValueStore::open(file, log);
    for (int frame = store->getInt("lastFrame") + 1;; ++frame) {
        for (int i = 0; i < 10; ++i) store->setInt(frameKey(frame, i), frame * 10 + i);
        store->setString("lastText", std::string(200 + frame % 300, 'x'));
        store->setInt("lastFrame", frame);
        if (!store->commit()) _exit(2);
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

TEST_F(StoreDurability, KillDuringRunOfWritesKeepsEveryCommittedFrame) {
    int reported = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            writeFramesUntilKilled(file_, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Kill at a different frame each round. The pause lets the child get on with its next frames,
        // so the kill lands at an arbitrary point of a frame rather than just after a report.
        const int killAfter = reported + 20 + 13 * round;
        int frame = 0;
        while (reported < killAfter && read(pipeEnds[0], &frame, sizeof frame) == sizeof frame)
            reported = frame;
        usleep(static_cast<useconds_t>(150 + 370 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        close(pipeEnds[0]);

        char* failure = nullptr;
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
        std::string verdict;
        sqlite3_exec(
            raw, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0];
                return 0;
            },
            &verdict, &failure);
        sqlite3_free(failure);
        sqlite3_close(raw);
        EXPECT_EQ(verdict, "ok");

        log_.clear();
        auto store = KeyValueStore::open(file_, log_);
        EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        const int last = store->getInt("lastFrame");
        ASSERT_GE(last, reported);
        for (int f = 1; f <= last; ++f)
            for (int i = 0; i < 10; ++i)
                ASSERT_EQ(store->getInt(frameKey(f, i)), f * 10 + i) << frameKey(f, i);
        // The frame being written when the kill came left nothing behind.
        EXPECT_FALSE(store->hasKey(frameKey(last + 1, 0)));
        EXPECT_EQ(store->getString("lastText").size(), static_cast<size_t>(200 + last % 300));
        reported = last;
    }
    EXPECT_TRUE(folder_.namesStartingWith("save.db.broken").empty());
}

}  // namespace
