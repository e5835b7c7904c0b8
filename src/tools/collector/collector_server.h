#pragma once
// The collector's HTTP face, on httplib's worker threads:
//   POST /v1/batches   one analytics batch; 200 stored or duplicate, 400 refused, 413 too big,
//                      500 when the store failed (nothing of the batch is kept then)
//   GET  /             the dashboard page
//   GET  /api/summary  the numbers the page draws (see dashboard_summary.h)
//   GET  /health       {"ok":true}
// Refused batches are logged with their reason and the sender's address; accepted ones are not.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/collector/event_store.h"

namespace collector {

/// Receives one log line at a time (never two at once).
using LogSink = std::function<void(const std::string& line)>;

/// What the collector answers to one batch body.
struct IngestAnswer {
    int status = 0;    ///< 200, 400 or 500
    std::string body;  ///< JSON: {"status":"stored"|"duplicate","batch","events"} or {"error"}
};

class CollectorServer {
  public:
    /// `store` must outlive the server; bodies over `maxBatchBytes` are answered 413.
    CollectorServer(EventStore& store, std::size_t maxBatchBytes, LogSink log);

    /// Binds `host`:`port` (0 = any free port); the bound port, or -1 with a log line.
    int bind(const std::string& host, int port);
    /// Serves until `stop()`; call after a successful `bind`, once.
    void run();
    /// Any thread, before or during `run`: makes `run` return (at once if it has not started).
    void stop();

    /// Checks and stores one batch body, as POST /v1/batches does; `from` names the sender.
    IngestAnswer ingest(std::string_view body, std::string_view from);

  private:
    void logLine(const std::string& line);

    EventStore& store_;
    LogSink log_;
    std::mutex logMutex_;
    httplib::Server http_;
    // The library drops a stop that comes before it is listening; these flags catch that case.
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runStarted_{false};
    std::atomic<bool> runEnded_{false};
};

/// The dashboard page, a self-contained HTML document.
std::string_view dashboardPage();

}  // namespace collector
