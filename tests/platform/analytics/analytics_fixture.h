#pragma once
// Shared by the analytics tests: a scratch folder, a backend that answers as a test tells it,
// and a service over a queue file with a clock and a connection the test sets.

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/core/temp_folder.h"
#include "tools/collector/collector_server.h"

namespace analytics_test {

using TempFolder = platform::TempFolder;

/// Answers every batch at once with the next scripted outcome (delivered when the script is empty)
/// and keeps what it was sent; the log of sends outlives the service.
struct FakeBackend : platform::AnalyticsBackend {
    struct Log {
        std::vector<platform::QueuedBatch> sent;  // every attempt, resends included
        std::deque<platform::DeliveryOutcome> script;
    };
    explicit FakeBackend(std::shared_ptr<Log> log, bool network = true)
        : log_(std::move(log)), network_(network) {}
    void send(const platform::QueuedBatch& batch, Done done) override {
        log_->sent.push_back(batch);
        platform::DeliveryOutcome outcome = platform::DeliveryOutcome::Delivered;
        if (!log_->script.empty()) outcome = log_->script.front(), log_->script.pop_front();
        done({outcome, outcome == platform::DeliveryOutcome::Delivered ? "" : "scripted"});
    }
    bool needsNetwork() const override { return network_; }
    std::string describe() const override { return "fake"; }
    std::shared_ptr<Log> log_;
    bool network_;
};

/// One app run's service over `queueFile` (empty: in memory), answering through `sends`.
struct AppRun {
    AppRun(const std::filesystem::path& queueFile, std::shared_ptr<FakeBackend::Log> sends,
           std::string session, platform::AnalyticsSettings settings = {})
        : journal(log) {
        platform::AnalyticsEnvironment env;
        env.online = [this] { return online; };
        env.nowMs = [this] { return clockMs; };
        env.session = std::move(session);
        service = std::make_unique<platform::AnalyticsService>(
            platform::AnalyticsQueue::open(queueFile, log, settings.queueCap),
            std::make_unique<FakeBackend>(std::move(sends)), journal, totals, log, std::move(env), settings);
    }
    /// One frame's end: commit, then deliver what is due at real time `now`.
    void frameEnd(double now) {
        service->commit();
        service->pump(now);
    }

    platform::Log log{false};
    platform::AnalyticsRecorder journal;
    platform::AnalyticsTotals totals;
    bool online = true;
    int64_t clockMs = 1766620800000;
    std::unique_ptr<platform::AnalyticsService> service;
};

/// A collector on 127.0.0.1 and a free port, storing into a file of `folder`.
struct LocalCollector {
    explicit LocalCollector(const std::filesystem::path& db) {
        std::string error;
        store = collector::EventStore::open(db.string(), error);
        server = std::make_unique<collector::CollectorServer>(*store, 4u << 20, [](const std::string&) {});
        port = server->bind("127.0.0.1", 0);
        thread = std::thread([this] { server->run(); });
    }
    ~LocalCollector() {
        server->stop();
        thread.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::unique_ptr<collector::EventStore> store;
    std::unique_ptr<collector::CollectorServer> server;
    int port = 0;
    std::thread thread;
};

/// Every event of `batches` in sending order, as "session:seq".
inline std::vector<std::string> eventKeys(const std::vector<platform::QueuedBatch>& batches) {
    std::vector<std::string> keys;
    for (const auto& b : batches)
        for (const auto& e : b.events) keys.push_back(e.session + ":" + std::to_string(e.seq));
    return keys;
}

}  // namespace analytics_test
