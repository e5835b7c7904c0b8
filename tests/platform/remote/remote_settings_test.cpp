// The remote-settings service over its bundled backend: reads by type with defaults, fetch
// outcomes and their record, the quota, the driver's script, and what survives a restart.

#include <cmath>

#include "remote_fixture.h"

using namespace platform;

namespace {

// Walks one key through the three states a read can meet: default only, fetched but not active,
// and active. "both" is in the defaults as 1 and on the server as 7, so its value shows which
// layer answered: 1, still 1 after the fetch, then 7 after activate().
TEST_F(RemoteTest, ReadsFallBackFromActiveToDefaultToFalseEmptyAndZero) {
    serverSends(R"({"served": "from server", "both": 7})");
    remote->setDefaults({{"both", 1}, {"onlyDefault", true}, {"textDefault", std::string("d")}});
    EXPECT_EQ(remote->getDouble("both"), 1.0) << "nothing is active before a fetch is activated";
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->getDouble("both"), 1.0) << "fetched is not active until activate()";
    EXPECT_TRUE(remote->activate());
    EXPECT_EQ(remote->getDouble("both"), 7.0);
    EXPECT_EQ(remote->getString("served"), "from server");
    EXPECT_TRUE(remote->getBool("onlyDefault"));
    EXPECT_EQ(remote->getString("textDefault"), "d");
    EXPECT_FALSE(remote->getBool("unknown"));
    EXPECT_EQ(remote->getString("unknown"), "");
    EXPECT_EQ(remote->getDouble("unknown"), 0.0);
    // The fetched values were used up by the first activate(), so a second call without a new
    // fetch in between has to report false.
    EXPECT_FALSE(remote->activate()) << "nothing new to activate";
}

// The source of a key follows the same order as its value: "both" moves from Default to Remote
// once the server's 7 is active, while "onlyDefault" stays Default because the server never names
// it.
TEST_F(RemoteTest, EachKeySaysWhereItsValueComesFromForTheTestersPanel) {
    using Source = RemoteSettings::Source;
    serverSends(R"({"served": "from server", "both": 7})");
    remote->setDefaults({{"both", 1}, {"onlyDefault", true}});
    EXPECT_EQ(remote->source("both"), Source::Default);
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    EXPECT_EQ(remote->source("both"), Source::Remote);
    EXPECT_EQ(remote->source("onlyDefault"), Source::Default);
    EXPECT_EQ(remote->source("asked"), Source::None);
    // The value is thrown away on purpose: the read itself is what adds "asked" to the known keys.
    // The list is compared as a vector, so its alphabetical order is part of what is checked.
    remote->getBool("asked");
    EXPECT_EQ(remote->knownKeys(), (std::vector<std::string>{"asked", "both", "onlyDefault", "served"}))
        << "a key the game read is a setting too, with or without a value";
}

// Each case replaces the file, fetches and activates, then reads the same key as all three types.
// The clock stands still meanwhile, so every fetch falls in one quota window, and the fixture's
// 1000 per hour leaves room for them.
TEST_F(RemoteTest, TypedReadsOfServerTexts) {
    struct Case {
        const char* json;
        bool asBool;
        double asDouble;
        const char* asText;
    };
    // A bool is true for true, yes, on in capitals and 1, but not for other numbers: 2 gives
    // false. A number must fill the whole text apart from spaces around it, so " 3 " gives 3 and
    // "3x" gives 0. The text read returns what was sent, spaces included.
    const Case cases[] = {
        {"true", true, 0, "true"},  {"false", false, 0, "false"},  {"\"yes\"", true, 0, "yes"},
        {"\"ON\"", true, 0, "ON"},  {"1", true, 1, "1"},           {"2", false, 2, "2"},
        {"2.9", false, 2.9, "2.9"}, {"-1.5", false, -1.5, "-1.5"}, {"\" 3 \"", false, 3, " 3 "},
        {"\"3x\"", false, 0, "3x"}, {"\"\"", false, 0, ""},
    };
    for (const Case& c : cases) {
        serverSends(std::string(R"({"k": )") + c.json + "}");
        ASSERT_TRUE(fetchAndWait()) << c.json;
        remote->activate();
        EXPECT_EQ(remote->getBool("k"), c.asBool) << c.json;
        EXPECT_EQ(remote->getDouble("k"), c.asDouble) << c.json;
        EXPECT_EQ(remote->getString("k"), c.asText) << c.json;
    }
    // NaN stays out of the table because it equals nothing, itself included, so the EXPECT_EQ on
    // the number could not pass for it.
    serverSends(R"({"k": "NaN"})");
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    EXPECT_TRUE(std::isnan(remote->getDouble("k")));
}

// Callers may rely on fetch() returning before their callback runs, even with a local file that
// could be read at once. One frame is enough to deliver the answer and turn the record from
// Pending to Success.
TEST_F(RemoteTest, AFetchIsPendingUntilItEndsAndIsNeverAnsweredInsideTheCall) {
    bool done = false;
    remote->fetch(0, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Pending);
    t.step();
    EXPECT_TRUE(done);
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Success);
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::None);
}

TEST_F(RemoteTest, AMalformedBundledFileFailsTheFetchWithAnErrorLineAndKeepsTheValues) {
    serverSends(R"({"k": 5})");
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    // In order: an object cut short, a list instead of an object, a list as a value, null as a
    // value, and an empty file. The last value to be activated is 5, so a 6 or a 0 in "k" would
    // mean that a broken file got through.
    const char* broken[] = {R"({"k": 6,)", R"([1, 2])", R"({"k": [1]})", R"({"k": null})", ""};
    for (const char* text : broken) {
        serverSends(text);
        // Without this, the line logged for the previous text would satisfy the check for this
        // one.
        t.log.clear();
        ASSERT_TRUE(fetchAndWait()) << text;
        EXPECT_EQ(remote->lastFetch().status, FetchStatus::Failure) << text;
        EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Error) << text;
        EXPECT_TRUE(t.log.contains("remote-settings.json")) << text;
        EXPECT_FALSE(remote->activate()) << text;
        EXPECT_EQ(remote->getDouble("k"), 5.0) << text;
    }
    // A missing file ends the fetch like a malformed one: the callback still runs, so
    // fetchAndWait() is true and only the record tells of the failure.
    std::filesystem::remove(bundled());
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Error);
    EXPECT_TRUE(t.log.contains("cannot be read"));
}

TEST_F(RemoteTest, ABurstOfFetchesIsThrottledUntilTheOldestLeavesTheWindow) {
    // Three fetches in any 600 seconds. The constructor's service fetched nothing, so the count
    // starts at zero here.
    restart({3, 600});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fetchAndWait());
        EXPECT_EQ(remote->lastFetch().status, FetchStatus::Success) << i;
        t.engine.clock().advance(10);  // 12:00:00, :10, :20
    }
    // The clock now reads 12:00:30 and the window holds three fetches. The oldest went out at
    // 12:00:00 and leaves 600 s later, which gives the 12:10:00 expected below.
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Failure);
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Throttled);
    EXPECT_EQ(remote->lastFetch().throttledUntil, (DateTime{2026, 3, 1, 12, 10, 0}));
    // A refused fetch is not counted: once the first leaves the window one more may go.
    t.engine.clock().advance(600 - 30);
    // At exactly 12:10:00 the first fetch is 600 s old and already counts as gone. This one takes
    // its place, so the window holds 12:00:10, 12:00:20 and 12:10:00, and the next refusal lasts
    // until 12:00:10 plus 600 s.
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Success);
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Throttled);
    EXPECT_EQ(remote->lastFetch().throttledUntil, (DateTime{2026, 3, 1, 12, 10, 10}));
}

TEST_F(RemoteTest, TheQuotaAndTheValuesSurviveARestart) {
    serverSends(R"({"k": "kept"})");
    restart({2, 3600});
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    // This second fetch uses up the quota of two. A service that forgot its history on restart
    // would let the third one through.
    ASSERT_TRUE(fetchAndWait());
    restart({2, 3600});
    EXPECT_EQ(remote->getString("k"), "kept") << "active values are back before any fetch";
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Throttled) << "two fetches in the hour were counted";
}

TEST_F(RemoteTest, ASavedStateThatCannotBeReadIsMovedAsideAndTheServiceStartsEmpty) {
    serverSends(R"({"k": "x"})");
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    // This is valid JSON, but "k" holds a number, and the service has to treat the state as
    // unreadable. The running service still has "x" in memory; it must not write that back when
    // restart() removes it, or the old value would return.
    store_test::writeBytes(saved(), R"({"active": {"k": 3}})");
    t.log.clear();
    restart();
    EXPECT_EQ(remote->getString("k"), "");
    EXPECT_TRUE(t.log.contains("kept as"));
    EXPECT_EQ(folder.namesStartingWith("remote-state.json.broken-").size(), 1u);
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Success);
}

// With a quota of two, the fetches also count themselves: the first and the one with expiration 0
// use it up, and the last is refused. Had the cached answer been counted, the fetch that brings 2
// would already have been refused.
TEST_F(RemoteTest, ACacheExpirationAnswersFromTheLastSuccessWithoutAskingAgain) {
    serverSends(R"({"k": 1})");
    restart({2, 3600});
    ASSERT_TRUE(fetchAndWait());
    serverSends(R"({"k": 2})");
    t.engine.clock().advance(30);
    // The last success is 30 s old, under the 60 s allowed, so the new file is not read and
    // activate() brings in the 1 fetched earlier.
    ASSERT_TRUE(fetchAndWait(60));
    remote->activate();
    EXPECT_EQ(remote->getDouble("k"), 1.0) << "younger than 60 s: the saved answer";
    ASSERT_TRUE(fetchAndWait(0));
    remote->activate();
    EXPECT_EQ(remote->getDouble("k"), 2.0);
    ASSERT_TRUE(fetchAndWait(0));
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Throttled) << "the cached answer took no quota";
}

TEST_F(RemoteTest, TheScriptOverridesValuesFailsFetchesAndDelaysThem) {
    serverSends(R"({"a": 1, "b": 2})");
    // An override with a text replaces the server's value or adds a key it never sent; one with
    // nullopt hides the key, so "b" reads as 0 although the server says 2.
    script->overrides["a"] = "10";
    script->overrides["b"] = std::nullopt;
    script->overrides["c"] = "new";
    ASSERT_TRUE(fetchAndWait());
    remote->activate();
    EXPECT_EQ(remote->getDouble("a"), 10.0);
    EXPECT_EQ(remote->getDouble("b"), 0.0);
    EXPECT_EQ(remote->getString("c"), "new");

    // The fixture and the service share the script object, so changes take effect without a
    // restart. The refusal time is the clock plus throttleSeconds: 12:00:00 and 90 s make
    // 12:01:30.
    script->fail = FetchFailure::Throttled;
    script->throttleSeconds = 90;
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Throttled);
    EXPECT_EQ(remote->lastFetch().throttledUntil, (DateTime{2026, 3, 1, 12, 1, 30}));
    script->fail = FetchFailure::Error;
    ASSERT_TRUE(fetchAndWait());
    EXPECT_EQ(remote->lastFetch().reason, FetchFailure::Error);
    script->fail = FetchFailure::None;

    // Frames are run by simulated time here, since fetchAndWait() gives up after three of them. At
    // 0.45 s the answer is still due; at 0.55 s it has come.
    script->delaySeconds = 0.5;
    bool done = false;
    remote->fetch(0, [&] { done = true; });
    t.simulate(0.45);
    EXPECT_FALSE(done);
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Pending);
    t.simulate(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(remote->lastFetch().status, FetchStatus::Success);
}

// There is one record, and it belongs to the fetch started last. A callback that reads lastFetch()
// may therefore see Pending although its own fetch has just ended.
TEST_F(RemoteTest, AnEarlierFetchEndingAfterALaterOneStartedSeesThePendingRecord) {
    script->delaySeconds = 1.0;
    std::vector<std::string> seen;
    auto record = [&] {
        seen.push_back(remote->lastFetch().status == FetchStatus::Pending ? "pending" : "ended");
    };
    // The first fetch is due at 1.0 s and the second, started at 0.5 s, at 1.5 s. Running to 1.6 s
    // lets both end, in that order.
    remote->fetch(0, record);
    t.simulate(0.5);
    remote->fetch(0, record);
    t.simulate(1.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"pending", "ended"}));
}

TEST_F(RemoteTest, TheDependencyCheckAnswersOnTheQueueWithTheScriptsStatus) {
    std::vector<DependencyStatus> got;
    remote->checkDependencies([&](DependencyStatus s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());
    // The first answer is delivered before the script changes, so it can only carry the script's
    // initial status, Available.
    t.step();
    script->dependencies = DependencyStatus::Outdated;
    remote->checkDependencies([&](DependencyStatus s) { got.push_back(s); });
    t.step();
    EXPECT_EQ(got, (std::vector<DependencyStatus>{DependencyStatus::Available, DependencyStatus::Outdated}));
    for (const char* name :
         {"available", "missing", "disabled", "invalid", "permission", "outdated", "updating", "other"})
        EXPECT_EQ(dependencyStatusName(parseDependencyStatus(name).value()), name);
    // Names are matched by exact case, and an unknown one gives no value rather than falling back
    // to "other".
    EXPECT_FALSE(parseDependencyStatus("Available"));
}

}  // namespace
