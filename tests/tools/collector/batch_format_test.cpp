/*
 * Checks how the collector reads an uploaded batch and the event names in it. Whole JSON bodies go
 * through parseBatch, which gives either a batch or an error text naming the first problem. Single
 * names go through parseLevelEvent, which gives mode, level and outcome, or nothing when the name
 * is not a level event. A last test fixes the width of the timeline buckets for several time
 * spans.
 */
#include "tools/collector/batch_format.h"

#include <gtest/gtest.h>

#include "tools/collector/dashboard_summary.h"

using collector::LevelOutcome;
using collector::parseBatch;
using collector::parseLevelEvent;

namespace {

// Puts the text between the brackets of the events array as it stands, so a caller may pass
// several objects joined by commas, or something that is no object at all.
std::string withEvent(const std::string& event) {
    return R"({"batch":"b-1","events":[)" + event + "]}";
}

}  // namespace

TEST(BatchFormat, ReadsAWellFormedBatch) {
    const auto parsed = parseBatch(
        R"({"batch":"01HZ-a.b:c_d","extra":1,"events":[
            {"name":"City_Level_Start_12","session":"s1","seq":0,"time":1766620000000},
            {"name":"_Level_Failed_3","session":"s1","seq":1,"time":1766620000500,
             "params":{"car":7,"paid":true,"where":"menu"}}]})");
    ASSERT_TRUE(parsed.batch) << parsed.error;
    const auto& batch = *parsed.batch;
    EXPECT_EQ(batch.id, "01HZ-a.b:c_d");
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_EQ(batch.events[0].name, "City_Level_Start_12");
    // The first event came without params, and the parser puts an empty object in their place.
    EXPECT_EQ(batch.events[0].params, "{}");
    EXPECT_EQ(batch.events[1].name, "_Level_Failed_3");
    EXPECT_EQ(batch.events[1].seq, 1);
    EXPECT_EQ(batch.events[1].timeMs, 1766620000500);
    EXPECT_EQ(batch.events[1].params, R"({"car":7,"paid":true,"where":"menu"})");
}

TEST(BatchFormat, RefusesMalformedBatchesWithTheFirstProblem) {
    // The valid fields other than the name, so a row can break the name alone.
    const std::string ok = R"("session":"s","seq":1,"time":5)";
    struct Case {
        std::string body;
        const char* error;
    };
    // Some bodies have two faults, such as a missing id and an empty events array, and must report
    // the id. The seq 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit
    // integer. In the last row the first event is good, so the error must carry index 1.
    const Case cases[] = {
        {"", "not JSON"},
        {R"({"batch":"b","events":[)", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"events":[]})", "batch:"},
        {R"({"batch":"","events":[]})", "batch:"},
        {R"({"batch":"has space","events":[]})", "batch:"},
        {R"({"batch":")" + std::string(65, 'a') + R"(","events":[]})", "batch:"},
        {R"({"batch":"b"})", "events:"},
        {R"({"batch":"b","events":[]})", "events:"},
        {R"({"batch":"b","events":{}})", "events:"},
        {withEvent("7"), "events[0]: not an object"},
        {withEvent(R"({)" + ok + "}"), "events[0].name"},
        {withEvent(R"({"name":"",)" + ok + "}"), "events[0].name"},
        {withEvent(R"({"name":"Bad-Name",)" + ok + "}"), "events[0].name"},
        {withEvent(R"({"name":")" + std::string(41, 'x') + R"(",)" + ok + "}"), "events[0].name"},
        {withEvent(R"({"name":"A","seq":1,"time":5})"), "events[0].session"},
        {withEvent(R"({"name":"A","session":"s","seq":-1,"time":5})"), "events[0].seq"},
        {withEvent(R"({"name":"A","session":"s","seq":1.5,"time":5})"), "events[0].seq"},
        {withEvent(R"({"name":"A","session":"s","seq":18446744073709551615,"time":5})"), "events[0].seq"},
        {withEvent(R"({"name":"A","session":"s","seq":1,"time":"today"})"), "events[0].time"},
        {withEvent(R"({"name":"A",)" + ok + R"(,"params":[1]})"), "events[0].params"},
        {withEvent(R"({"name":"A",)" + ok + R"(,"params":{"deep":{"x":1}}})"), "events[0].params"},
        {withEvent(R"({"name":"A",)" + ok + R"(},{"name":"B!",)" + ok + "}"), "events[1].name"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseBatch(c.body);
        EXPECT_FALSE(parsed.batch) << c.body;
        // The expected text only has to occur somewhere in the message, so the rest of the wording
        // is free to change.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.body << "\n  gave: " << parsed.error;
    }
}

TEST(BatchFormat, RefusesMoreEventsThanABatchMayHold) {
    std::string events;
    // Counting from 0 up to and including the limit makes one event too many; each is well formed,
    // so only their number can cause the refusal.
    for (std::size_t i = 0; i <= collector::kMaxBatchEvents; ++i)
        events += std::string(i ? "," : "") + R"({"name":"A","session":"s","seq":1,"time":5})";
    EXPECT_FALSE(parseBatch(R"({"batch":"b","events":[)" + events + "]}").batch);
}

TEST(LevelEvents, NamesAreReadAsTheGameSendsThem) {
    struct Case {
        const char* name;
        const char* mode;  // nullptr: not a level event
        int level;
        LevelOutcome outcome;
    };
    const Case cases[] = {
        {"City_Level_Start_12", "city", 12, LevelOutcome::Start},
        {"Modern_Level_Start_1", "modern", 1, LevelOutcome::Start},
        {"city_Level_Failed_7", "city", 7, LevelOutcome::Fail},
        {"modern_Level_Complete_30", "modern", 30, LevelOutcome::Complete},
        {"city_Level_Start_3", nullptr, 0, {}},   // start names capitalise the mode
        {"City_Level_Failed_3", nullptr, 0, {}},  // result names use it as saved
        {"_Level_Failed_3", nullptr, 0, {}},      // no saved mode
        {"city_Level_Complete_07", nullptr, 0, {}},
        {"city_Level_Complete_", nullptr, 0, {}},
        {"city_Level_Complete_1x", nullptr, 0, {}},
        {"City_Mode_Level_Selected_4", nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        const auto event = parseLevelEvent(c.name);
        if (c.mode == nullptr) {
            EXPECT_FALSE(event) << c.name;
            continue;
        }
        ASSERT_TRUE(event) << c.name;
        EXPECT_EQ(event->mode, c.mode) << c.name;
        EXPECT_EQ(event->level, c.level) << c.name;
        EXPECT_EQ(event->outcome, c.outcome) << c.name;
    }
}

TEST(LevelEvents, TimelineBucketsStayFewAndRound) {
    constexpr int64_t kMinute = 60'000;
    EXPECT_EQ(collector::bucketWidthMs(0), kMinute);
    EXPECT_EQ(collector::bucketWidthMs(47 * kMinute), kMinute);
    // One minute more than the span above moves the width from one minute to five, which cuts 48
    // minutes into about 10 buckets.
    EXPECT_EQ(collector::bucketWidthMs(48 * kMinute), 5 * kMinute);
    EXPECT_EQ(collector::bucketWidthMs(30 * 1440 * kMinute), 1440 * kMinute);
    // 2^50 ms is more than a million weeks, and the width still stays at one week (10080 minutes).
    EXPECT_EQ(collector::bucketWidthMs(int64_t(1) << 50), 10080 * kMinute);
}
