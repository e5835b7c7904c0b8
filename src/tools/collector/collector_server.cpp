/*
 * Connects HTTP requests to the event store. The constructor registers the routes; a posted body
 * goes through ingest, which parses it, stores it and turns the outcome into a status and a JSON
 * body, while the summary route reads the same store back. Handlers run on several worker threads,
 * so they rely on the store's own lock and on the log mutex. The calls go bind, then run, with
 * stop coming from another thread; three atomic flags settle the race between the last two.
 */
#include "tools/collector/collector_server.h"

#include <chrono>
#include <thread>

#include "tools/collector/dashboard_summary.h"

namespace collector {
namespace {

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string errorBody(const std::string& text) {
    return nlohmann::json{{"error", text}}.dump();
}

}  // namespace

CollectorServer::CollectorServer(EventStore& store, std::size_t maxBatchBytes, LogSink log)
    : store_(store), log_(std::move(log)) {
    http_.set_payload_max_length(maxBatchBytes);
    http_.Post("/v1/batches", [this](const httplib::Request& req, httplib::Response& res) {
        const auto answer = ingest(req.body, req.remote_addr);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    });
    http_.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(dashboardPage()), "text/html; charset=utf-8");
    });
    http_.Get("/api/summary", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(buildSummary(store_).dump(), "application/json");
    });
    http_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ok":true})", "application/json");
    });
    // httplib answers an oversized body itself, before any handler: log it here.
    http_.set_logger([this, maxBatchBytes](const httplib::Request& req, const httplib::Response& res) {
        if (res.status == 413)
            logLine("batch refused from " + req.remote_addr + ": body over " + std::to_string(maxBatchBytes) +
                    " bytes (413)");
    });
}

int CollectorServer::bind(const std::string& host, int port) {
    // Port 0 lets the system choose, so the bound number comes from the library; a fixed port is
    // returned as given.
    const int bound = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    if (bound < 0) logLine("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

void CollectorServer::run() {
    // This flag must be set before stopRequested_ is read, while stop() writes and reads the two
    // in the opposite order. So either this run sees the request and never listens, or stop() sees
    // the run and waits for it.
    runStarted_ = true;
    if (!stopRequested_) http_.listen_after_bind();
    runEnded_ = true;
}

void CollectorServer::stop() {
    stopRequested_ = true;
    // A run that has begun but is not listening yet would miss the stop: wait for one or the other.
    while (runStarted_ && !runEnded_ && !http_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_.stop();
}

IngestAnswer CollectorServer::ingest(std::string_view body, std::string_view from) {
    const auto parsed = parseBatch(body);
    if (!parsed.batch) {
        logLine("batch refused from " + std::string(from) + ": " + parsed.error + " (400)");
        return {400, errorBody(parsed.error)};
    }
    const auto& batch = *parsed.batch;
    const auto result = store_.store(batch, nowMs());
    if (result.outcome == StoreOutcome::Failed) {
        // SQLite's own message goes to the log only; the sender gets a general text.
        logLine("batch " + batch.id + " not stored: " + result.error + " (500)");
        return {500, errorBody("storage failed")};
    }
    // A resent batch also gets 200, so the sender can tell it has arrived, but reports 0 events
    // because none were added.
    const bool duplicate = result.outcome == StoreOutcome::Duplicate;
    return {200, nlohmann::json{{"status", duplicate ? "duplicate" : "stored"},
                                {"batch", batch.id},
                                {"events", duplicate ? 0 : batch.events.size()}}
                     .dump()};
}

void CollectorServer::logLine(const std::string& line) {
    std::lock_guard lock(logMutex_);
    // An empty std::function throws when called, so a server without a sink skips the line.
    if (log_) log_(line);
}

}  // namespace collector
