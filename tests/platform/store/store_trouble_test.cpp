// A healthy save in trouble (locked by another process, a full disk at the start or in the middle
// of a run, a read-only file or folder) is never moved aside: the game runs on the values it could
// read, keeps every write, says so once, and writes everything when the trouble has passed. Two
// processes starting on one folder at once both keep their saves.
//
// Each case runs in a child process: the disk-full cases lower the child's file-size limit, and the
// read-only cases run as an unprivileged user when the tests run as root (whom permission bits do
// not bind).

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace {

using platform::KeyValueStore;
using platform::LogLevel;
namespace fs = std::filesystem;

constexpr int32_t kSavedCoins = 1234;
constexpr int32_t kSavedLevel = 7;

size_t errorCount(const platform::Log& log) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
}

void setFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Root ignores permission bits: the folder is handed to "nobody" and the child becomes that user.
uid_t unprivilegedUid() {
    const passwd* nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

void handOver(const fs::path& folder) {
    if (geteuid() != 0) return;
    const uid_t uid = unprivilegedUid();
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (lchown(entry.path().c_str(), uid, uid) != 0) ADD_FAILURE() << "chown " << entry.path();
    if (lchown(folder.c_str(), uid, uid) != 0) ADD_FAILURE() << "chown " << folder;
}

bool dropPrivileges() {
    if (geteuid() != 0) return true;
    const uid_t uid = unprivilegedUid();
    return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
}

// Another process with the store open in exclusive locking mode: nobody else may even read it.
struct Locker {
    pid_t pid = -1;
    int release = -1;

    void start(const fs::path& file) {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(hold[1]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const int rc = sqlite3_exec(db,
                                        "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                        "INSERT OR REPLACE INTO kv VALUES ('lockerWrote', 1, 5); COMMIT",
                                        nullptr, nullptr, nullptr);
            char byte = rc == SQLITE_OK ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            if (read(hold[0], &byte, 1) < 0) _exit(1);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        char byte = 0;
        if (read(ready[0], &byte, 1) != 1 || byte != 'y') ADD_FAILURE() << "the locker could not lock";
        close(ready[0]);
        release = hold[1];
    }
    void stop() {
        if (pid <= 0) return;
        close(release);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

struct Trouble {
    const char* name;
    bool atOpen;        // the trouble is there when the store opens (else it starts mid-run)
    bool unprivileged;  // permission bits must bind
    std::function<void(const fs::path& folder, Locker&)> cause;
    std::function<void(const fs::path& folder, Locker&)> heal;
};

void PrintTo(const Trouble& trouble, std::ostream* out) {
    *out << trouble.name;
}

const fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

const Trouble kTroubles[] = {
    {"locked by another process", true, false,
     [](const fs::path& folder, Locker& locker) { locker.start(folder / "save.db"); },
     [](const fs::path&, Locker& locker) { locker.stop(); }},
    {"disk full at open", true, false, [](const fs::path&, Locker&) { setFileSizeLimit(16384); },
     [](const fs::path&, Locker&) { setFileSizeLimit(RLIM_INFINITY); }},
    {"disk full mid-run", false, false, [](const fs::path&, Locker&) { setFileSizeLimit(4096); },
     [](const fs::path&, Locker&) { setFileSizeLimit(RLIM_INFINITY); }},
    {"read-only file", true, true,
     [](const fs::path& folder, Locker&) { fs::permissions(folder / "save.db", fs::perms::owner_read); },
     [](const fs::path& folder, Locker&) { fs::permissions(folder / "save.db", fs::perms::owner_all); }},
    {"read-only folder", true, true,
     [](const fs::path& folder, Locker&) { fs::permissions(folder, kReadOnlyFolder); },
     [](const fs::path& folder, Locker&) { fs::permissions(folder, fs::perms::owner_all); }},
};

// The case itself, run in the child; returns what went wrong, "" when all held.
std::string runTrouble(const Trouble& trouble, const fs::path& folder) {
    std::string failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    };
    if (trouble.unprivileged && !dropPrivileges()) return "cannot drop privileges";
    signal(SIGXFSZ, SIG_IGN);  // a write past the size limit fails with EFBIG instead
    const fs::path file = folder / "save.db";
    Locker locker;
    platform::Log log(false);
    if (trouble.atOpen) trouble.cause(folder, locker);
    const std::string bytes = store_test::readBytes(file);
    {
        auto store = KeyValueStore::open(file, log);
        check(store->getInt("playerCoins") == kSavedCoins && store->getInt("levelNo") == kSavedLevel,
              "the saved values are not there at the start");
        check(store->persistent() == !trouble.atOpen, "persistent() is wrong at the start");
        check(errorCount(log) == (trouble.atOpen ? 1u : 0u), "not one error line at the start");
        check(!trouble.atOpen || log.contains("memory only"), "the start does not say it runs from memory");
        if (!trouble.atOpen) trouble.cause(folder, locker);

        store->setInt("playerCoins", store->getInt("playerCoins") + 150);
        store->setString("bigText", std::string(20000, 'x'));  // more than the disk-full cases allow
        for (int frame = 0; frame < 5; ++frame) check(!store->commit(), "a commit in trouble succeeded");
        check(store->dirty() && store->getInt("playerCoins") == kSavedCoins + 150, "the write was dropped");
        check(errorCount(log) == (trouble.atOpen ? 2u : 1u), "failed commits logged more than once");
        check(store_test::readBytes(file) == bytes, "the file changed while in trouble");
        check(std::none_of(
                  fs::directory_iterator(folder), fs::directory_iterator(),
                  [](const auto& e) { return e.path().string().find(".broken-") != std::string::npos; }),
              "a file was moved aside");

        trouble.heal(folder, locker);
        check(store->commit(), "the commit after the trouble failed");
        check(store->persistent() && !store->dirty(), "the store is not back on its file");
        check(log.contains("committed"), "no line says the writes reached the file");
    }
    auto reopened = KeyValueStore::open(file, log);
    check(reopened->getInt("playerCoins") == kSavedCoins + 150 &&
              reopened->getInt("levelNo") == kSavedLevel && reopened->getString("bigText").size() == 20000,
          "the file does not hold every value after the trouble");
    if (std::string_view(trouble.name).starts_with("locked"))
        check(reopened->getInt("lockerWrote") == 5, "the other process's write was lost");
    return failures;
}

// Runs `body` in a forked child; returns what it returned, or why the child failed.
std::string inChild(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const std::string failures = body();
        const bool sent = write(report[1], failures.data(), failures.size()) == ssize_t(failures.size());
        _exit(sent ? 0 : 1);
    }
    close(report[1]);
    std::string failures;
    char chunk[256];
    for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;) failures.append(chunk, size_t(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += "child status " + std::to_string(status);
    return failures;
}

class StoreTrouble : public ::testing::TestWithParam<Trouble> {};

TEST_P(StoreTrouble, KeepsTheSaveUntouchedRunsOnItsValuesAndWritesThemLater) {
    store_test::TempFolder folder;
    {
        platform::Log log(false);
        auto store = KeyValueStore::open(folder / "save.db", log);
        store->setInt("playerCoins", kSavedCoins);
        store->setInt("levelNo", kSavedLevel);
    }
    if (GetParam().unprivileged) handOver(folder.path());

    EXPECT_EQ(inChild([&] { return runTrouble(GetParam(), folder.path()); }), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreTrouble, ::testing::ValuesIn(kTroubles),
                         [](const auto& info) { return store_test::testName(info.param.name); });

// A file that cannot even be read gives the run nothing to build on: changes made without its values
// would overwrite them, so it is never written in this run.
TEST(StoreTrouble, AnUnreadableFileIsNeverWrittenOver) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    {
        platform::Log log(false);
        KeyValueStore::open(file, log)->setInt("playerCoins", kSavedCoins);
    }
    handOver(folder.path());
    EXPECT_EQ(inChild([&]() -> std::string {
                  if (!dropPrivileges()) return "cannot drop privileges";
                  fs::permissions(file, fs::perms::none);
                  platform::Log log(false);
                  auto store = KeyValueStore::open(file, log);
                  std::string failures;
                  if (store->persistent() || store->hasKey("playerCoins"))
                      failures += "values from nowhere; ";
                  if (!log.contains("leaving the file as it is"))
                      failures += "no line says the file is left; ";
                  store->setInt("playerCoins", 150);
                  fs::permissions(file, fs::perms::owner_all);
                  store->commit();
                  store.reset();
                  if (KeyValueStore::open(file, log)->getInt("playerCoins") != kSavedCoins)
                      failures += "the saved coins were overwritten; ";
                  return failures;
              }),
              "");
}

TEST(StoreTrouble, ABrokenFileAnotherProcessHoldsOpenIsNotMovedAside) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    store_test::writeBytes(file, std::string(4096, '?'));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = open(file.c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        const bool locked = fcntl(fd, F_SETLK, &lock) == 0;
        if (write(ready[1], locked ? "y" : "n", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    platform::Log log(false);
    auto store = KeyValueStore::open(file, log);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(log.contains("open in another process")) << log.lines().front().text;
    EXPECT_TRUE(folder.namesStartingWith("save.db.broken").empty());
    store->setInt("playerCoins", 150);
    EXPECT_FALSE(store->commit());

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(store->commit());  // now it is moved aside and a fresh store takes the write
    EXPECT_EQ(folder.namesStartingWith("save.db.broken").size(), 1u);
    store.reset();
    EXPECT_EQ(KeyValueStore::open(file, log)->getInt("playerCoins"), 150);
    close(ready[0]);
    close(ready[1]);
}

// Several processes open one folder's store at the same moment, some creating it, and each writes.
TEST(StoreTrouble, ProcessesStartingTogetherAllKeepTheirWrites) {
    constexpr int kProcesses = 4;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        store_test::TempFolder folder;
        const auto file = folder / "save.db";
        if (round % 2 == 1) {  // odd rounds start on an existing store
            platform::Log log(false);
            KeyValueStore::open(file, log)->setInt("playerCoins", kSavedCoins);
        }
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0) _exit(3);  // everyone starts when the pipe closes
                platform::Log log(false);
                auto store = KeyValueStore::open(file, log);
                store->setInt("process" + std::to_string(i), i + 1);
                const bool ok = store->persistent() && store->commit() && errorCount(log) == 0;
                store.release();  // no destructor: the commit above is the only one
                _exit(ok ? 0 : 2);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        platform::Log log(false);
        auto store = KeyValueStore::open(file, log);
        for (int i = 0; i < kProcesses; ++i) EXPECT_EQ(store->getInt("process" + std::to_string(i)), i + 1);
        if (round % 2 == 1) {
            EXPECT_EQ(store->getInt("playerCoins"), kSavedCoins);
        }
        EXPECT_EQ(errorCount(log), 0u);
        EXPECT_TRUE(folder.namesStartingWith("save.db.broken").empty());
    }
}

}  // namespace
