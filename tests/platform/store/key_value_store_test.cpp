// What every reader of the store relies on within a run: writes are visible at once, each key has
// one type, a read under another type gives that type's default, and floats keep their exact bits.

#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "store_test_support.h"

namespace {

using platform::KeyValueStore;

TEST(KeyValueStore, WriteIsVisibleAtOnceAndReplacesValueAndType) {
    auto store = KeyValueStore::inMemory();
    store->setInt("playerCoins", 1000);
    EXPECT_EQ(store->getInt("playerCoins"), 1000);
    // The read inside the call must already see the 1000 written above, with no commit in between:
    // 1000 + 150 gives 1150.
    store->setInt("playerCoins", store->getInt("playerCoins") + 150);
    EXPECT_EQ(store->getInt("playerCoins"), 1150);

    // A write under another type replaces the whole entry, so the int read below falls back to 0
    // and the 1150 is gone.
    store->setString("playerCoins", "lots");
    EXPECT_EQ(store->getString("playerCoins"), "lots");
    EXPECT_EQ(store->getInt("playerCoins"), 0);
    EXPECT_EQ(store->get("playerCoins"), KeyValueStore::Value(std::string("lots")));
}

TEST(KeyValueStore, AbsentOrOtherTypeReadsTheDefault) {
    auto store = KeyValueStore::inMemory();
    store->setInt("i", 7);
    store->setFloat("f", 0.5f);
    store->setString("s", "city");
    // Each key is read through all three getters, and only the one matching its stored type may
    // return something other than its default. The "I" row shows that keys are case-sensitive: "i"
    // holds 7, yet "I" reads as absent.
    const struct {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"i", 7, 0.0f, ""},      {"f", 0, 0.5f, ""}, {"s", 0, 0.0f, "city"},
        {"absent", 0, 0.0f, ""}, {"I", 0, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key), c.asInt);
        EXPECT_EQ(store->getFloat(c.key), c.asFloat);
        EXPECT_EQ(store->getString(c.key), c.asString);
    }
}

// The values stored here equal the defaults the getters return for an absent key, so a getter
// cannot tell the two cases apart; hasKey can.
TEST(KeyValueStore, HasKeyIgnoresTypeAndDefaultValues) {
    auto store = KeyValueStore::inMemory();
    EXPECT_FALSE(store->hasKey("unlockcarno1"));
    store->setInt("unlockcarno1", 0);
    store->setFloat("Vol", 0.0f);
    store->setString("modeName", "");
    EXPECT_TRUE(store->hasKey("unlockcarno1"));
    EXPECT_TRUE(store->hasKey("Vol"));
    EXPECT_TRUE(store->hasKey("modeName"));
    // Keys match whole: neither a prefix of a stored key nor a longer key starting with it counts
    // as present.
    EXPECT_FALSE(store->hasKey("unlockcarno"));
    EXPECT_FALSE(store->get("unlockcarno10").has_value());
}

TEST(KeyValueStore, EntriesAreSortedByKeyWithTheirTypes) {
    auto store = KeyValueStore::inMemory();
    store->setString("modeName", "modern");
    store->setInt("levelNo", 3);
    store->setFloat("Vol", 0.25f);
    store->setInt("carNo", 2);
    // Upper case sorts before lower case ('V' is 0x56, 'c' is 0x63), so "Vol" comes first although
    // it was written third.
    const std::vector<std::pair<std::string, KeyValueStore::Value>> expected = {
        {"Vol", 0.25f}, {"carNo", int32_t{2}}, {"levelNo", int32_t{3}}, {"modeName", std::string("modern")}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(KeyValueStore, OnlyChangesMakeTheStoreDirty) {
    auto store = KeyValueStore::inMemory();
    EXPECT_FALSE(store->dirty());
    // Committing with nothing changed still counts as success.
    EXPECT_TRUE(store->commit());
    store->setInt("unlockcarno1", 1);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(store->commit());
    EXPECT_FALSE(store->dirty());

    store->setInt("unlockcarno1", 1);  // rewritten at every menu start
    EXPECT_FALSE(store->dirty());
    store->setFloat("unlockcarno1", 1.0f);  // same number, other type
    EXPECT_TRUE(store->dirty());
    store->commit();
    store->setFloat("unlockcarno1", 1.0f);
    EXPECT_FALSE(store->dirty());

    store->setFloat("Vol", 0.0f);
    store->commit();
    store->setFloat("Vol", -0.0f);  // equal as numbers, different bits
    EXPECT_TRUE(store->dirty());
}

// The pattern is held as an integer because a NaN never compares equal to itself; checks on the
// float could not confirm it. The name doubles as the store key, so names must be unique.
struct FloatPattern {
    const char* name;
    uint32_t bits;
};

const FloatPattern kFloatPatterns[] = {
    {"0.1", std::bit_cast<uint32_t>(0.1f)},  {"minus zero", 0x80000000u},
    {"quiet NaN with payload", 0x7FC12345u}, {"signalling NaN with payload", 0x7F812345u},
    {"negative NaN", 0xFFC00001u},           {"smallest denormal", 0x00000001u},
    {"largest denormal", 0x007FFFFFu},       {"infinity", 0x7F800000u},
    {"minus infinity", 0xFF800000u},         {"largest float", 0x7F7FFFFFu},
};

TEST(KeyValueStore, FloatBitPatternsRoundTripInMemoryAndOnDisk) {
    store_test::TempFolder folder;
    const auto file = folder / "save.db";
    platform::Log log(false);
    {
        // The inner scope destroys this store before the file is opened again, so the second round
        // of reads cannot be served from its memory.
        auto store = KeyValueStore::open(file, log);
        auto memory = KeyValueStore::inMemory();
        for (const auto& p : kFloatPatterns) {
            store->setFloat(p.name, std::bit_cast<float>(p.bits));
            memory->setFloat(p.name, std::bit_cast<float>(p.bits));
            EXPECT_EQ(std::bit_cast<uint32_t>(memory->getFloat(p.name)), p.bits) << p.name;
        }
        ASSERT_TRUE(store->commit());
    }
    auto reopened = KeyValueStore::open(file, log);
    // A lost entry would read as 0.0f, whose bits are all zero; no pattern in the table is zero,
    // so a loss cannot pass unnoticed.
    for (const auto& p : kFloatPatterns)
        EXPECT_EQ(std::bit_cast<uint32_t>(reopened->getFloat(p.name)), p.bits) << p.name;
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
