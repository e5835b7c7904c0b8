// The collector's HTTP face on loopback: stored, refused, oversized and resent batches, and a
// store failure in the middle of a batch, which must leave nothing of it behind.
#include "tools/collector/collector_server.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "collector_fixture.h"
#include "tools/collector/dashboard_summary.h"

using collector_test::batchBody;
using nlohmann::json;

namespace {

// 65536 bytes; the oversized-body test expects this number in the log line.
constexpr std::size_t kMaxBytes = 64 << 10;

class CollectorServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        store = collector::EventStore::open(folder / "events.db", error);
        ASSERT_TRUE(store) << error;
        server = std::make_unique<collector::CollectorServer>(
            *store, kMaxBytes, [this](const std::string& line) { lines.push_back(line); });
        // Port 0 lets the system pick a free port, and bind returns it, so the clients know where
        // to connect before the server thread starts.
        port = server->bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->run(); });
    }
    // Also runs when a fatal assertion cut SetUp short, so the server may be null and the thread
    // not started. stop lets run return, and the join must come before the members go, because
    // destroying a joinable std::thread ends the program. After logged the thread is already
    // joined.
    void TearDown() override {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
    httplib::Result post(const std::string& body) {
        httplib::Client client("127.0.0.1", port);
        return client.Post("/v1/batches", body, "application/json");
    }
    // Without a reply this gives a JSON null, which equals no expected number, so the check fails.
    json summary() {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/api/summary");
        return res ? json::parse(res->body) : json();
    }
    // Shuts the server down for good, so it comes last in a test and at most once: no request is
    // answered afterwards, and a second join on the same thread would throw.
    bool logged(const std::string& fragment) {
        server->stop();
        thread.join();  // the log is written on the server's threads
        for (const auto& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order: the server goes before the store it was given, and
    // the store before the folder with its database file.
    collector_test::TempFolder folder;
    std::unique_ptr<collector::EventStore> store;
    std::unique_ptr<collector::CollectorServer> server;
    std::vector<std::string> lines;
    int port = 0;
    std::thread thread;
};

TEST_F(CollectorServerTest, StoresABatchOnceHoweverOftenItIsSent) {
    const auto body = batchBody("b1", {"City_Level_Start_1", "city_Level_Failed_1", "City_Level_Start_1"});
    auto first = post(body);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(json::parse(first->body)["status"], "stored");
    for (int i = 0; i < 3; ++i) {
        auto again = post(body);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200);
        EXPECT_EQ(json::parse(again->body)["status"], "duplicate");
    }
    const auto s = summary();
    EXPECT_EQ(s["totals"]["events"], 3);
    EXPECT_EQ(s["totals"]["batches"], 1);
    const auto& city1 = s["modes"][0]["levels"][0];
    EXPECT_EQ(city1["starts"], 2);
    EXPECT_EQ(city1["fails"], 1);
    // One fail over two starts; the three resent copies add nothing.
    EXPECT_DOUBLE_EQ(city1["failRate"].get<double>(), 0.5);
    EXPECT_TRUE(s["modes"][1]["levels"].empty());
}

TEST_F(CollectorServerTest, RefusesAMalformedBatchWholeAndLogsWhy) {
    // 499 good events, then one with a bad name: none of them may be kept.
    std::vector<std::string> names(499, "Play_Button_Pressed");
    names.push_back("Bad Name");
    // The 500 events come to about 39 KB, under the size limit, so it is the bad name that gets
    // the batch refused.
    auto res = post(batchBody("b2", names));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_NE(json::parse(res->body)["error"].get<std::string>().find("events[499].name"), std::string::npos);
    auto garbage = post("{\"batch\": \"b3\", \"events\": [ {");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 400);
    EXPECT_EQ(summary()["totals"]["events"], 0);
    EXPECT_TRUE(logged("batch refused from 127.0.0.1: events[499].name"));
}

TEST_F(CollectorServerTest, RefusesAnOversizedBodyBeforeReadingIt) {
    // 65536 / 60 gives 1092 events of about 80 bytes each, roughly 87 KB, well over the limit.
    std::vector<std::string> names(kMaxBytes / 60, "Play_Button_Pressed");
    const auto body = batchBody("big", names);
    ASSERT_GT(body.size(), kMaxBytes);
    auto res = post(body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_EQ(summary()["totals"]["batches"], 0);
    EXPECT_TRUE(logged("body over 65536 bytes (413)"));
}

TEST_F(CollectorServerTest, AStoreFailureMidBatchLeavesNothingAndTheBatchCanComeAgain) {
    const auto db = folder / "events.db";
    // A trigger makes the third insert of the batch fail inside the transaction.
    const auto exec = [&](const char* sql) {
        // Opens its own connection to the file the running server uses; a trigger is part of the
        // database schema, so it acts on the server's inserts too.
        sqlite3* raw = nullptr;
        sqlite3_open(db.c_str(), &raw);
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        return rc;
    };
    ASSERT_EQ(exec("CREATE TRIGGER boom BEFORE INSERT ON events WHEN NEW.name = 'Boom' "
                   "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"),
              SQLITE_OK);
    const auto body =
        batchBody("b4", {"Play_Button_Pressed", "Game_is_Started", "Boom", "Play_Button_Pressed"});
    auto failed = post(body);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    // ABORT undoes only the failing insert, so the two rows before it disappear only if the store
    // rolls back the whole transaction.
    EXPECT_EQ(summary()["totals"]["events"], 0);
    EXPECT_EQ(summary()["totals"]["batches"], 0);

    ASSERT_EQ(exec("DROP TRIGGER boom"), SQLITE_OK);
    auto retried = post(body);
    ASSERT_TRUE(retried);
    EXPECT_EQ(json::parse(retried->body)["status"], "stored") << "the failed try marked the id as seen";
    EXPECT_EQ(summary()["totals"]["events"], 4);
    // The text given to RAISE has to reach the log as the reason.
    EXPECT_TRUE(logged("batch b4 not stored: disk says no (500)"));
}

TEST_F(CollectorServerTest, ServesTheDashboardAndItsHealth) {
    httplib::Client client("127.0.0.1", port);
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("/api/summary"), std::string::npos);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, R"({"ok":true})");
}

}  // namespace
