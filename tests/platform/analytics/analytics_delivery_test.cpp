// Where batches end: the queue file that keeps a formed batch across a kill, the file backend's
// lines and rotation, and the collector over HTTP, which stores a resent batch once.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <sqlite3.h>

#include "analytics_fixture.h"
#include "platform/analytics/file_backend.h"
#include "platform/analytics/http_backend.h"

using namespace platform;
using namespace analytics_test;

namespace {

// Follows event batches to where they end: the queue file, the file backend and the HTTP
// collector. This helper makes `count` events numbered from `from`, with times of 1000 plus the
// number, so a test can name the exact events it expects back. A batch keeps its id from forming
// to removal, and the backends use that id to recognise one sent again. The queue and file tests
// reopen their files to stand in for a killed run, while the HTTP tests drain a queue on the
// test's thread until the answers are in.
std::vector<QueuedEvent> events(const std::string& session, int from, int count) {
    std::vector<QueuedEvent> out;
    for (int i = from; i < from + count; ++i) out.push_back({"Play_Button_Pressed", session, i, 1000 + i});
    return out;
}

TEST(AnalyticsQueueFile, AFormedBatchComesBackWholeUnderItsIdAfterAReopen) {
    TempFolder dir;
    Log log(false);
    {
        // The inner block closes this queue, so what the second one finds can only have come from
        // the file.
        auto queue = AnalyticsQueue::open(dir / "q.db", log, 100);
        ASSERT_EQ(queue->append(events("a", 0, 5)), 0);
        auto batch = queue->nextBatch(3, "a-1");
        ASSERT_TRUE(batch);
        EXPECT_EQ(batch->events.size(), 3u);
        ASSERT_EQ(queue->append(events("a", 5, 2)), 0);  // more arrive while the batch is out
    }                                                    // killed before the answer came
    auto queue = AnalyticsQueue::open(dir / "q.db", log, 100);
    // Five and two events: those in the unanswered batch still count until it is removed.
    EXPECT_EQ(queue->size(), 7);
    // Asks for up to ten events under a new id, but the batch already formed comes first, with its
    // old id and its three events. Adding to it would put different events under an id the
    // receiver may already have stored.
    auto again = queue->nextBatch(10, "b-1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, "a-1");
    EXPECT_EQ(again->events, events("a", 0, 3));
    ASSERT_TRUE(queue->remove("a-1"));
    auto next = queue->nextBatch(10, "b-1");
    // With events 0 to 2 gone, the new id takes the remaining four, 3 to 6, including the two that
    // arrived while the first batch was out.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->events, events("a", 3, 4));
}

TEST(AnalyticsQueueFile, AnUnreadableFileIsKeptAsideAndAFreshQueueStarts) {
    TempFolder dir;
    std::ofstream(dir / "q.db") << "not a database, just some text that is long enough to look like one";
    Log log(false);
    auto queue = AnalyticsQueue::open(dir / "q.db", log, 100);
    EXPECT_TRUE(log.contains("cannot be used")) << "one line names both files";
    ASSERT_EQ(queue->append(events("a", 0, 1)), 0);
    int kept = 0;
    // Matches only the start of the name, as the ending after "broken-" is left open.
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        kept += f.path().filename().string().rfind("q.db.broken-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(AnalyticsFileBackend, WritesALineAnEventRotatesBySizeAndSkipsAResentBatch) {
    TempFolder dir;
    Log log(false);
    // Rotates at 400 bytes and keeps two rotated copies.
    FileBackendSettings settings{dir / "out", 400, 2};
    int delivered = 0;
    auto count = [&](const Delivery& d) { delivered += d.outcome == DeliveryOutcome::Delivered; };
    {
        FileBackend backend(settings, log);
        backend.send({"s-1", events("s", 0, 2)}, count);
        EXPECT_EQ(linesOf(dir / "out/events.jsonl").front(),
                  R"({"batch":"s-1","name":"Play_Button_Pressed","seq":0,"session":"s","time":1000})");
    }
    // A new backend remembers nothing from the first one, so it has to recognise s-1 from what is
    // on disk.
    FileBackend reopened(settings, log);  // a kill came before the queue forgot s-1
    reopened.send({"s-1", events("s", 0, 2)}, count);
    EXPECT_EQ(linesOf(dir / "out/events.jsonl").size(), 2u) << "the resend is not written twice";
    for (int b = 2; b <= 8; ++b) reopened.send({"s-" + std::to_string(b), events("s", 2 * b, 2)}, count);
    // Nine answers: the first send, its resend and batches 2 to 8. The resend counts as delivered
    // although nothing was written, which lets a queue forget the batch.
    EXPECT_EQ(delivered, 9);
    EXPECT_TRUE(std::filesystem::exists(dir / "out/events.1.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out/events.2.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/events.3.jsonl")) << "two rotated copies are kept";
    // A batch of two lines takes about 160 bytes, so the extra 200 leave room for one batch that
    // crosses the limit.
    EXPECT_LE(std::filesystem::file_size(dir / "out/events.1.jsonl"), 400u + 200u);
}

/// Drains `queue` until `done` holds or 10 s pass.
template <class Pred>
bool drainUntil(MainThreadQueue& queue, Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The answers come through this queue, so waiting without draining it would never see them.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so an answer that came with the last drain still counts after the deadline.
    return done();
}

int64_t storedEvents(LocalCollector& c) {
    return c.store->totals().events;
}

TEST(AnalyticsHttpBackend, TheCollectorStoresAResentBatchOnceAndRefusesABadOneForGood) {
    TempFolder dir;
    LocalCollector collector(dir / "collector.db");
    MainThreadQueue queue;
    Log log(false);
    // The added slash checks that an address ending in one works too.
    HttpBackend backend(collector.address() + "/", std::make_shared<HttpClient>(queue, log, 1));
    std::vector<Delivery> answers;
    auto keep = [&](const Delivery& d) { answers.push_back(d); };

    backend.send({"s-1", events("s", 0, 3)}, keep);
    backend.send({"s-1", events("s", 0, 3)}, keep);  // the first answer was lost: sent again
    // The spaces make this name unacceptable to the collector; the same name with underscores
    // passes above.
    QueuedEvent bad{"Play Button", "s", 3, 1003};
    backend.send({"s-2", {bad}}, keep);
    ASSERT_TRUE(drainUntil(queue, [&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[0].outcome, DeliveryOutcome::Delivered);
    EXPECT_EQ(answers[1].outcome, DeliveryOutcome::Delivered);
    EXPECT_EQ(answers[2].outcome, DeliveryOutcome::Refused);
    // Three, not six: the resend was answered as delivered but stored nothing, and the refused
    // batch left nothing behind.
    EXPECT_EQ(storedEvents(collector), 3);
}

TEST(AnalyticsHttpBackend, NoCollectorIsAFailureToTryAgain) {
    MainThreadQueue queue;
    Log log(false);
    // Nothing is expected to listen on this local port, so the connection itself fails and no
    // collector answers.
    HttpBackend backend("http://127.0.0.1:1", std::make_shared<HttpClient>(queue, log, 1));
    std::optional<Delivery> answer;
    backend.send({"s-1", events("s", 0, 1)}, [&](const Delivery& d) { answer = d; });
    ASSERT_TRUE(drainUntil(queue, [&] { return answer.has_value(); }));
    // Failed, unlike Refused, means the batch is worth sending again.
    EXPECT_EQ(answer->outcome, DeliveryOutcome::Failed);
    EXPECT_EQ(answer->detail, "connection");
}

}  // namespace
