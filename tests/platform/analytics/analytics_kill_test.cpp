// A hundred kills at random moments of a run that logs events every frame, against a real
// collector: in the end every event of a committed frame is stored exactly once, none twice, and
// each run's events are whole from its first one on.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <sqlite3.h>

#include "analytics_fixture.h"

extern char** environ;

using namespace analytics_test;

namespace {

pid_t spawnChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

struct SessionEvents {
    int64_t count = 0, distinct = 0, minSeq = 0, maxSeq = -1;
};

/// What the collector holds, per session.
std::map<std::string, SessionEvents> stored(const std::filesystem::path& db) {
    std::map<std::string, SessionEvents> out;
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(
        h, "SELECT session, COUNT(*), COUNT(DISTINCT seq), MIN(seq), MAX(seq) FROM events GROUP BY session",
        -1, &q, nullptr);
    while (q && sqlite3_step(q) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = {
            sqlite3_column_int64(q, 1), sqlite3_column_int64(q, 2), sqlite3_column_int64(q, 3),
            sqlite3_column_int64(q, 4)};
    sqlite3_finalize(q);
    sqlite3_close(h);
    return out;
}

/// The size of `file` in bytes, 0 while it does not exist.
std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : n;
}

/// Waits until `file` grows past `size` (the child marked a durable frame), at most 20 s, so a
/// slow, loaded machine still kills half the runs in the middle of their work.
void waitForGrowth(const std::filesystem::path& file, std::uintmax_t size) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sizeOf(file) <= size && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(AnalyticsKills, EveryCommittedEventArrivesOnceAfterAHundredKills) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "app");
    LocalCollector collector(dir / "collector.db");
    const std::string app = (dir / "app").string();
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> lifeMs(20, 160);
    for (int kill = 0; kill < 100; ++kill) {
        const auto marksBefore = sizeOf(dir / "app/marks.txt");
        pid_t pid = spawnChild({CARPARK_KILL_CHILD, app, collector.address()});
        ASSERT_GT(pid, 0);
        // Odd runs die at any moment, start-up included; even ones once they have committed.
        if (kill % 2 == 0) waitForGrowth(dir / "app/marks.txt", marksBefore);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << kill << " ended by itself";
    }
    pid_t last = spawnChild({CARPARK_KILL_CHILD, app, collector.address(), "flush"});
    int status = 0;
    waitpid(last, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run could not deliver everything";

    // The last sequence number of each run whose frame was durable before its kill.
    std::map<std::string, int64_t> marked;
    std::ifstream marks(dir / "app/marks.txt");
    for (std::string session; marks >> session;) marks >> marked[session];
    const auto sessions = stored(dir / "collector.db");
    for (const auto& [session, last] : marked) {
        auto it = sessions.find(session);
        ASSERT_NE(it, sessions.end()) << session << " committed events that never arrived";
        EXPECT_GE(it->second.maxSeq, last) << session << ": committed events are missing";
    }
    // A run may commit a frame and die before it marks it: its events count too.
    int64_t total = 0;
    for (const auto& [session, e] : sessions) {
        EXPECT_EQ(e.count, e.distinct) << session << ": an event arrived twice";
        EXPECT_EQ(e.minSeq, 0) << session;
        EXPECT_EQ(e.maxSeq + 1, e.count) << session << ": a gap in the run's events";
        total += e.count;
    }
    EXPECT_GE(marked.size(), 50u) << "every run waited for its first commit marked it";
    EXPECT_EQ(collector.store->totals().events, total);
}

}  // namespace
