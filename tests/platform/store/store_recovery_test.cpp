// A save file that is really broken must never cost the player the file: it is moved aside with its
// bytes intact, a fresh store takes its place, one error line says where the old one went, and
// every later start mentions it. Bad rows in a good file are skipped one by one; a folder where no
// file can be made leaves the game running on a memory-only store.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace {

using platform::KeyValueStore;
using platform::LogLevel;

// Keeps the log's order and drops every other level, so a test can demand zero errors while the
// log still holds a line of another level.
std::vector<std::string> errorLines(const platform::Log& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

// The same size and seed give the same bytes on every call, so a test can build its expected
// content again instead of keeping a copy.
std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The moved-aside databases in `folder`, oldest first; their companions carry a suffix after the stamp.
std::vector<std::filesystem::path> movedDatabases(const store_test::TempFolder& folder) {
    // The order comes from namesStartingWith, which sorts by name; it is oldest first only as long
    // as a later move gets a name that sorts later.
    std::vector<std::filesystem::path> moved;
    for (const auto& name : folder.namesStartingWith("save.db.broken-"))
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            moved.push_back(folder / name);
    return moved;
}

// One way to break a save. The name also becomes the test's name once testName has stripped it to
// letters and digits, so two names must still differ after that.
struct BrokenFile {
    const char* name;
    // Leaves an unusable store at the given path, possibly with companions.
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of a dump of
// the struct's bytes.
void PrintTo(const BrokenFile& broken, std::ostream* out) {
    *out << broken.name;
}

// Reads as big-endian, as SQLite's file header is written.
uint32_t headerField(const std::string& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    // Each byte shifts the earlier ones up by eight bits: 0x10 0x00 gives 0x1000, or 4096. The
    // unsigned cast matters because a negative char would be sign-extended and set all the higher
    // bits.
    for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

const BrokenFile kBrokenFiles[] = {
    {"empty file", [](const std::filesystem::path& file) { store_test::writeBytes(file, ""); }},
    {"one byte", [](const std::filesystem::path& file) { store_test::writeBytes(file, "S"); }},
    {"garbage bytes with a garbage WAL",
     [](const std::filesystem::path& file) {
         // Different seeds make the two files differ, so a mix-up between database and WAL would
         // show in the byte comparison.
         store_test::writeBytes(file, garbage(4096, 1));
         store_test::writeBytes(file.string() + "-wal", garbage(1000, 2));
     }},
    {"truncated database",
     [](const std::filesystem::path& file) {
         {
             // The store must be closed before the file is measured, because closing commits the
             // values. 400 values of 100 characters come to at least 40000 bytes, so the cut takes
             // away real content.
             platform::Log log(false);
             auto store = KeyValueStore::open(file, log);
             for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"page outside every table",  // every row still reads; only the integrity check sees the damage
     [](const std::filesystem::path& file) {
         {
             platform::Log log(false);
             KeyValueStore::open(file, log)->setInt("playerCoins", 1000);
         }
         std::string bytes = store_test::readBytes(file);
         // SQLite keeps the page count in four bytes at offset 28 and the page size in two at
         // offset 16. The header is made to claim one page more than the store wrote.
         const uint32_t pages = headerField(bytes, 28, 4) + 1;
         // Written back big-endian, the highest byte first: the shifts run 24, 16, 8, 0, so a
         // count of 3 becomes 0 0 0 3.
         for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
         // One page of zeros makes the file as long as the new count says. No table or free list
         // refers to that page.
         bytes.append(headerField(bytes, 16, 2), '\0');
         store_test::writeBytes(file, bytes);
     }},
    {"table of another shape",
     [](const std::filesystem::path& file) {
         // The table has the expected name but two columns, where the store's rows have three
         // values.
         store_test::execSql(file, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)");
     }},
    {"database of something else",
     [](const std::filesystem::path& file) {
         store_test::execSql(
             file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
     }},
};

class BrokenStoreFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStoreFile, IsMovedAsideIntactAndReplacedByAFreshStore) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    GetParam().make(file);
    // Taken before the store opens, since opening moves the file away and puts a new one at this
    // path.
    const std::string bytes = store_test::readBytes(file);
    const bool hadWal = std::filesystem::exists(file.string() + "-wal");
    const std::string walBytes = hadWal ? store_test::readBytes(file.string() + "-wal") : "";

    platform::Log log(false);
    {
        auto store = KeyValueStore::open(file, log);
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(store->entries().empty());
        store->setInt("playerCoins", 1000);
        EXPECT_TRUE(store->commit());
    }

    const auto moved = movedDatabases(folder);
    ASSERT_EQ(moved.size(), 1u);
    const auto& movedFile = moved[0];
    EXPECT_EQ(store_test::readBytes(movedFile), bytes);
    if (hadWal) {
        EXPECT_EQ(store_test::readBytes(movedFile.string() + "-wal"), walBytes);
    }

    const auto errors = errorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    // The trailing space pins the match to the original path: the moved file's path begins with
    // the same text but goes on with ".broken-", so it cannot satisfy this check.
    EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(movedFile.string()), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];

    // Emptied so that the counts below belong to the second start alone.
    log.clear();
    EXPECT_EQ(KeyValueStore::open(file, log)->getInt("playerCoins"), 1000);
    EXPECT_TRUE(errorLines(log).empty());
    ASSERT_EQ(log.lines().size(), 1u);  // each start points at the file kept aside
    EXPECT_NE(log.lines()[0].text.find(movedFile.string()), std::string::npos) << log.lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoreFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return store_test::testName(info.param.name); });

TEST(StoreRecovery, SecondBreakageOfTheSameSecondGetsItsOwnName) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    platform::Log log(false);
    // The second round overwrites the fresh store the first one left at the path. The store is a
    // temporary, closed again before the next round writes.
    for (unsigned seed : {1u, 2u}) {
        store_test::writeBytes(file, garbage(2048, seed));
        KeyValueStore::open(file, log);
    }
    const auto moved = movedDatabases(folder);
    ASSERT_EQ(moved.size(), 2u);
    // The first file moved must sort first, and the second move must not have replaced it.
    EXPECT_EQ(store_test::readBytes(moved[0]), garbage(2048, 1));
    EXPECT_EQ(store_test::readBytes(moved[1]), garbage(2048, 2));
}

TEST(StoreRecovery, BadRowsAreSkippedOneByOneAndTheFileIsKept) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    {
        platform::Log log(false);
        auto store = KeyValueStore::open(file, log);
        store->setInt("playerCoins", 1000);
        store->setFloat("Vol", 0.5f);
        store->setString("modeName", "city");
    }
    // sqlite3_exec stops at the first statement that fails, so SQLITE_OK means all eight rows went
    // in. 5000000000 is above the 32-bit maximum of 2147483647. The last row has a blob as its
    // key.
    ASSERT_EQ(store_test::execSql(file,
                                  "INSERT INTO kv VALUES ('unknownType', 9, 1);"
                                  "INSERT INTO kv VALUES ('typeIsText', 'int', 1);"
                                  "INSERT INTO kv VALUES ('intTooBig', 1, 5000000000);"
                                  "INSERT INTO kv VALUES ('intAsText', 1, 'abc');"
                                  "INSERT INTO kv VALUES ('floatAsReal', 2, 0.5);"
                                  "INSERT INTO kv VALUES ('floatNegative', 2, -1);"
                                  "INSERT INTO kv VALUES ('textAsBlob', 3, x'00ff');"
                                  "INSERT INTO kv VALUES (x'6b6579', 1, 1);"),
              SQLITE_OK);

    platform::Log log(false);
    auto store = KeyValueStore::open(file, log);
    EXPECT_EQ(store->getInt("playerCoins"), 1000);
    EXPECT_EQ(store->getFloat("Vol"), 0.5f);
    EXPECT_EQ(store->getString("modeName"), "city");
    EXPECT_EQ(store->entries().size(), 3u);
    const auto errors = errorLines(log);
    // One error per bad row. The loop below looks for only seven keys because the eighth row has
    // no text key to name.
    EXPECT_EQ(errors.size(), 8u);
    for (const char* key : {"unknownType", "typeIsText", "intTooBig", "intAsText", "floatAsReal",
                            "floatNegative", "textAsBlob"})
        EXPECT_TRUE(log.contains(std::string("'") + key + "'")) << key;
    EXPECT_TRUE(folder.namesStartingWith("save.db.broken").empty());

    // Writing a skipped key replaces the bad row for good.
    store->setInt("unknownType", 5);
    // Closing commits the new value, and it has to come before the next open: plain assignment
    // would open the file while the old store still held it.
    store.reset();
    log.clear();
    store = KeyValueStore::open(file, log);
    EXPECT_EQ(store->getInt("unknownType"), 5);
    // Eight bad rows less the one replaced. The others stay in the file and are reported again at
    // each start.
    EXPECT_EQ(errorLines(log).size(), 7u);
}

TEST(StoreRecovery, NoUsableFolderFallsBackToMemoryWithAnError) {
    store_test::TempFolder folder;
    store_test::writeBytes(folder / "plain-file", "not a folder");
    // The parent is a regular file, so nothing can be created below it, even when the tests run as
    // root.
    const auto file = folder / "plain-file" / "save.db";

    platform::Log log(false);
    auto store = KeyValueStore::open(file, log);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(errorLines(log).size(), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains("memory only"));
    store->setInt("playerCoins", 1000);
    EXPECT_EQ(store->getInt("playerCoins"), 1000);
    // With no file to reach, a commit reports failure and the write stays pending, though reads
    // already return it.
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(store->dirty());
}

}  // namespace
