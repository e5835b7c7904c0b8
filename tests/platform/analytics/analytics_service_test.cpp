// The analytics service: which names it queues, when it delivers, how it retries, what the cap
// drops, and that a day offline across restarts delivers everything once, in order.

#include <gtest/gtest.h>

#include "analytics_fixture.h"

using namespace platform;
using namespace analytics_test;

namespace {

// One run takes all the names in turn, so each row is judged by its own log line, while delivery
// and the journal are checked once at the end. The 40 and 41 letter rows pin the length limit from
// both sides.
TEST(AnalyticsNames, TheNamingRulesDecideWhatIsQueuedButEveryNameIsJournaled) {
    struct Case {
        std::string name;
        bool queued;
    } cases[] = {
        {"City_Level_Start_12", true},
        {"_Level_Failed_3", true},  // a result event with no saved mode
        {"Cross_Promo_From_Mode_Selection_Pressed", true},
        {std::string(40, 'a'), true},
        {std::string(41, 'a'), false},
        {"", false},
        {"Level Start", false},
        {"Level-Start", false},
        {"Caf\xc3\xa9", false},
    };
    auto sends = std::make_shared<FakeBackend::Log>();
    AppRun run({}, sends, "s1");
    for (const Case& c : cases) {
        // Without this, a refusal logged for an earlier name would still be found when a later,
        // accepted one is checked.
        run.log.clear();
        run.service->logEvent(c.name);
        EXPECT_EQ(run.log.contains("refused"), !c.queued) << c.name;
    }
    run.service->flush(0.0);
    std::vector<std::string> delivered;
    for (const auto& e : sends->sent.at(0).events) delivered.push_back(e.name);
    std::vector<std::string> want;
    for (const Case& c : cases)
        if (c.queued) want.push_back(c.name);
    EXPECT_EQ(delivered, want);
    // All nine names reach the journal although only four are queued, so refusal happens on the
    // way to the queue and not before the journal.
    EXPECT_EQ(run.journal.events().size(), std::size(cases)) << "refused names still count as handed over";
}

TEST(AnalyticsConsent, WhileTheUserDeclinesEventsAreJournaledButNeitherQueuedNorSent) {
    auto sends = std::make_shared<FakeBackend::Log>();
    AppRun run({}, sends, "s1");
    run.service->logEvent("Before_Decline");
    run.service->setCollecting(false);
    EXPECT_TRUE(run.log.contains("not collecting events"));
    run.service->logEvent("While_Declined");
    // Declining stops new events only: the one queued earlier stays and is delivered once
    // collecting resumes, while the declined one is never made up for.
    EXPECT_EQ(run.service->queued(), 1);
    run.service->setCollecting(true);
    run.service->logEvent("After_Allowed");
    run.service->flush(0.0);
    std::vector<std::string> delivered;
    for (const auto& batch : sends->sent)
        for (const auto& e : batch.events) delivered.push_back(e.name);
    EXPECT_EQ(delivered, std::vector<std::string>({"Before_Decline", "After_Allowed"}));
    EXPECT_EQ(run.journal.names(), std::vector<std::string>({"Before_Decline", "While_Declined", "After_Allowed"}));
}

TEST(AnalyticsDelivery, BatchesGoByCountByAgeOnFlushAndNotBefore) {
    AnalyticsSettings settings;
    settings.batchEvents = 5;
    settings.maxWaitSeconds = 30.0;
    struct Case {
        const char* what;
        int events;
        double at;  // real seconds of the pump after the first event's commit at 0
        bool flush;
        bool delivered;
    } cases[] = {
        {"too few, too young", 4, 29.0, false, false},
        {"enough of them", 5, 0.0, false, true},
        {"the oldest waited long enough", 1, 30.0, false, true},
        {"flushed", 1, 0.0, true, true},
    };
    for (const Case& c : cases) {
        auto sends = std::make_shared<FakeBackend::Log>();
        AppRun run({}, sends, "s", settings);
        for (int i = 0; i < c.events; ++i) run.service->logEvent("Play_Button_Pressed");
        // Commits the events at time 0, which starts the age that the second pump is measured
        // against. Four events at 29 s stay under both limits, 5 events and 30 s; one event at 30
        // s goes by age alone.
        run.frameEnd(0.0);
        if (c.flush)
            run.service->flush(c.at);
        else
            run.frameEnd(c.at);
        EXPECT_EQ(!sends->sent.empty(), c.delivered) << c.what;
        EXPECT_EQ(run.service->queued(), c.delivered ? 0 : c.events) << c.what;
    }
}

TEST(AnalyticsDelivery, AFailedBatchIsResentUnderItsIdAfterWaitsThatDouble) {
    auto sends = std::make_shared<FakeBackend::Log>();
    // Once the script's three outcomes are used up, the fourth attempt is delivered.
    sends->script = {DeliveryOutcome::Failed, DeliveryOutcome::Failed, DeliveryOutcome::Failed};
    AnalyticsSettings settings;
    settings.firstRetrySeconds = 2.0;
    settings.maxRetrySeconds = 5.0;
    AppRun run({}, sends, "s", settings);
    run.service->logEvent("Game_is_Started");
    run.service->flush(0.0);  // fails: next try at 2
    std::vector<double> attempts = {0.0};
    // Steps of 0.25 are exact in binary, so the recorded times can be compared for equality. The
    // waits run 2, 4, then 8 cut to 5, which puts the attempts at 0, 2, 6 and 11.
    for (double t = 0.0; t <= 20.0; t += 0.25) {
        // The fake records failed attempts too, so a longer list after the frame means that this
        // frame tried to send.
        size_t before = sends->sent.size();
        run.frameEnd(t);
        if (sends->sent.size() > before) attempts.push_back(t);
    }
    EXPECT_EQ(attempts, (std::vector<double>{0.0, 2.0, 6.0, 11.0})) << "2 s, 4 s, then the 5 s cap";
    for (const QueuedBatch& b : sends->sent) EXPECT_EQ(b.id, sends->sent.front().id);
    // Four attempts of the same batch count as one upload.
    EXPECT_EQ(run.totals.uploaded, 1);
    EXPECT_TRUE(run.log.contains("not delivered (scripted); next try in 4 s"));
}

// Three events with at most two per batch make batches of 2 and 1. The first is refused, yet the
// same flush goes on to the second without a retry wait.
TEST(AnalyticsDelivery, ARefusedBatchIsDroppedWithALogLineAndTheRestGoesOn) {
    auto sends = std::make_shared<FakeBackend::Log>();
    sends->script = {DeliveryOutcome::Refused};
    AnalyticsSettings settings;
    settings.maxBatchEvents = 2;
    AppRun run({}, sends, "s", settings);
    for (int i = 0; i < 3; ++i) run.service->logEvent("Play_Button_Pressed");
    run.service->flush(0.0);
    ASSERT_EQ(sends->sent.size(), 2u);
    // The batch id is the session name followed by a number, here the first batch of session "s".
    EXPECT_TRUE(run.log.contains("analytics: batch s-1 (2 events) refused for good: scripted; dropped"));
    EXPECT_EQ(run.totals.uploaded, 1);
    EXPECT_EQ(run.service->queued(), 0);
}

TEST(AnalyticsQueueCap, TheOldestAreDroppedWithALineSayingHowMany) {
    TempFolder dir;
    auto sends = std::make_shared<FakeBackend::Log>();
    AnalyticsSettings settings;
    settings.queueCap = 5;
    AppRun run(dir / "queue.db", sends, "s", settings);
    // Being offline keeps the queue from emptying, so only the cap can remove events.
    run.online = false;
    for (int i = 0; i < 4; ++i) run.service->logEvent("E" + std::to_string(i));
    run.frameEnd(0.0);
    EXPECT_FALSE(run.log.contains("dropped"));
    // Four more make eight against a cap of five, so E0 to E2 go and a single line reports all
    // three.
    for (int i = 4; i < 8; ++i) run.service->logEvent("E" + std::to_string(i));
    run.frameEnd(0.0);
    EXPECT_TRUE(run.log.contains("analytics: the queue is full (5 events): dropped the 3 oldest"));
    EXPECT_EQ(run.service->queued(), 5);
    run.online = true;
    run.service->flush(1.0);
    std::vector<std::string> names;
    for (const auto& e : sends->sent.at(0).events) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"E3", "E4", "E5", "E6", "E7"}));
}

TEST(AnalyticsOffline, ADayOfflineAcrossRestartsDeliversEverythingOnceInOrder) {
    TempFolder dir;
    auto sends = std::make_shared<FakeBackend::Log>();
    AnalyticsSettings settings;
    settings.maxBatchEvents = 100;
    std::vector<std::string> sentKeys;
    // Declared outside the runs so that event times keep rising across restarts.
    int64_t clock = 1766620800000;
    // Three app runs over one day, offline the whole time, an event every minute.
    for (int runNo = 0; runNo < 3; ++runNo) {
        // Each pass destroys its run and the next opens the same queue file, so events survive
        // only through that file.
        AppRun run(dir / "queue.db", sends, "run" + std::to_string(runNo), settings);
        run.online = false;
        for (int minute = 0; minute < 480; ++minute) {
            run.clockMs = clock += 60000;
            run.service->logEvent("City_Level_Start_1");
            // Numbering starts again at 0 in each run, so a key needs the session name to be
            // unique.
            sentKeys.push_back("run" + std::to_string(runNo) + ":" + std::to_string(minute));
            run.frameEnd(minute * 60.0);
        }
        run.service->flush(480 * 60.0);  // the app goes to the background, still offline
    }
    ASSERT_TRUE(sends->sent.empty()) << "nothing is attempted without a connection";
    AppRun online(dir / "queue.db", sends, "run3", settings);
    EXPECT_EQ(online.service->queued(), 1440);
    online.frameEnd(0.0);  // 1,440 waiting: over the count, full batches go at once
    // Fourteen batches of 100 take 1,400 of the 1,440 events.
    EXPECT_EQ(online.service->queued(), 40) << "too few for a batch: they wait for their age";
    // Frames are divided by 60 to give seconds, so the loop covers at most 31 s of pump time and
    // stops early once the remainder has gone.
    for (int frame = 1; frame <= 31 * 60 && online.service->queued() > 0; ++frame)
        online.frameEnd(frame / 60.0);
    // Comparing the whole list in order catches a lost, repeated or reordered event alike.
    EXPECT_EQ(eventKeys(sends->sent), sentKeys);
    EXPECT_EQ(sends->sent.size(), 15u);
    int64_t lastTime = 0;
    // Times must strictly rise because the clock moves a minute before each event; stamping them
    // at sending would break this.
    for (const auto& b : sends->sent)
        for (const auto& e : b.events) EXPECT_GT(e.timeMs, lastTime), lastTime = e.timeMs;
}

}  // namespace
