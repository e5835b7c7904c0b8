#pragma once
// The analytics service. The game hands it events by name (main thread); each is written in the
// journal that the driver reads back, checked against the naming rules, stamped with the run's
// session id, its sequence number and the device time, and kept in memory until the frame's
// commit, which appends the frame's events to the durable queue in one transaction. From the
// queue, events go to the backend in batches, oldest first, one batch at a time: when enough
// are waiting, when the oldest has waited long enough, when the app goes to the background,
// and on `flush`. A failed delivery is retried after a wait that doubles with each failure. The
// queue has a cap: past it the oldest events are dropped, with a log line saying how many.
// The user's consent switches collection: while it is off, events are still journaled but
// nothing is queued or sent.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_backend.h"
#include "platform/analytics/analytics_queue.h"
#include "platform/analytics/analytics_recorder.h"
#include "platform/core/engine.h"

namespace platform {

struct AnalyticsSettings {
    int batchEvents = 50;            ///< upload once this many events wait (>= 1)
    double maxWaitSeconds = 30.0;    ///< ... or once the oldest has waited this long, real seconds
    int maxBatchEvents = 500;        ///< events in one batch (1..10,000)
    int64_t queueCap = 10000;        ///< events kept at most; the oldest beyond are dropped
    double firstRetrySeconds = 2.0;  ///< wait after the first failed delivery; doubles per failure
    double maxRetrySeconds = 600.0;  ///< longest wait between retries
};

/// What outlives an app start: deliveries over the whole process (the driver and the panel read it).
struct AnalyticsTotals {
    int64_t uploaded = 0;                 ///< events delivered (a batch's events count once)
    std::optional<int64_t> lastUploadMs;  ///< Unix ms of the last delivery; nullopt before the first
};

/// How an app run reaches the device: is there a network, and what time is it.
struct AnalyticsEnvironment {
    std::function<bool()> online;    ///< true when the device reports a connection
    std::function<int64_t()> nowMs;  ///< the device clock, Unix milliseconds
    std::string session;             ///< this run's id: 1..48 of letters, digits, "-_.:"
};

/// Where the uploads stand, for the testers' panel.
struct AnalyticsStatus {
    int64_t queued = 0;         ///< events waiting (committed or not)
    bool sending = false;       ///< a batch is on its way
    int failures = 0;           ///< deliveries failed in a row
    double retryInSeconds = 0;  ///< until the next try after a failure; 0 when none is due
    std::string lastError;      ///< why the last delivery failed or was refused; "" after a success
    std::string backend;        ///< where batches go ("file ...", "http ...")
};

class AnalyticsService : public FrameModule {
  public:
    /// `journal`, `log` and `totals` must outlive the service.
    AnalyticsService(std::unique_ptr<AnalyticsQueue> queue, std::unique_ptr<AnalyticsBackend> backend,
                     AnalyticsRecorder& journal, AnalyticsTotals& totals, Log& log, AnalyticsEnvironment env,
                     AnalyticsSettings settings = {});

    FrameLayer layer() const override { return FrameLayer::StoreCommit; }
    /// Commits the frame's events, then starts a delivery when one is due (real time of `engine`).
    void endFrame(Engine& engine) override;
    /// Going to the background (and quitting) commits and delivers everything it can now.
    void appPaused(Engine& engine, bool paused) override;

    /// Journals `name`; while collecting, a valid name is queued for the frame's commit and any
    /// other is refused with an error line. Never fails from the caller's side.
    void logEvent(std::string_view name);
    /// Collection on (the default) or off (the user declined analytics): events logged while off
    /// are journaled and dropped; those already queued are still delivered. One log line per change.
    void setCollecting(bool on);
    bool collecting() const { return collecting_; }
    /// Writes the events logged since the last commit to the queue; false (an error line; they
    /// stay for the next commit) when the queue cannot be written.
    bool commit();
    /// Delivers every queued event now, batch after batch, ignoring a retry wait; `now` is the
    /// engine's real time in seconds.
    void flush(double now);
    /// Starts a delivery at real time `now` (seconds) when one is due; at most one at a time.
    void pump(double now);

    AnalyticsStatus status(double now) const;
    int64_t queued() const { return queue_->size() + static_cast<int64_t>(pending_.size()); }
    const AnalyticsTotals& totals() const { return totals_; }

  private:
    void deliver(double now);
    void delivered(const QueuedBatch& batch, const Delivery& result, double now);

    std::unique_ptr<AnalyticsQueue> queue_;
    std::unique_ptr<AnalyticsBackend> backend_;
    AnalyticsRecorder& journal_;
    AnalyticsTotals& totals_;
    Log& log_;
    AnalyticsEnvironment env_;
    AnalyticsSettings settings_;
    std::vector<QueuedEvent> pending_;  // logged since the last commit
    int64_t nextSeq_ = 0;
    int64_t batchesFormed_ = 0;
    std::optional<double> waitingSince_;  // real time the oldest queued event began to wait
    bool collecting_ = true;
    bool sending_ = false;
    bool flushing_ = false;
    int failures_ = 0;
    double retryAt_ = 0.0;
    double lastNow_ = 0.0;  // real time of the last pump: when a late answer is taken to arrive
    std::string lastError_;
};

}  // namespace platform
