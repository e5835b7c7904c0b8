/*
 * Carries named events from the game to a backend and books how each delivery ended. Accepted
 * names collect in pending_, commit moves them to the queue, and pump takes them from there
 * through deliver to the backend, whose answer comes back in delivered. That answer may arrive
 * inside send or many frames later; sending_ covers both cases and holds pump to one batch at a
 * time. retryAt_ and flushing_ decide how soon the next batch may leave.
 */
#include "platform/analytics/analytics_service.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnalyticsService::AnalyticsService(std::unique_ptr<AnalyticsQueue> queue,
                                   std::unique_ptr<AnalyticsBackend> backend, AnalyticsRecorder& journal,
                                   AnalyticsTotals& totals, Log& log, AnalyticsEnvironment env,
                                   AnalyticsSettings settings)
    : queue_(std::move(queue)),
      backend_(std::move(backend)),
      journal_(journal),
      totals_(totals),
      log_(log),
      env_(std::move(env)),
      settings_(settings) {}

// The journal comes first, so it also holds names that are refused or logged while collection is
// off. A sequence number is taken only for an accepted name, so refusals leave no gap in the
// numbering.
void AnalyticsService::logEvent(std::string_view name) {
    journal_.logEvent(name);
    if (!collecting_) return;
    if (!validEventName(name)) {
        log_.error("analytics: event \"" + std::string(name) +
                   "\" refused: a name is 1 to 40 letters, digits and underscores");
        return;
    }
    pending_.push_back({std::string(name), env_.session, nextSeq_++, env_.nowMs()});
}

void AnalyticsService::setCollecting(bool on) {
    if (on == collecting_) return;
    collecting_ = on;
    log_.info(on ? "analytics: collecting events (the user allowed analytics)"
                 : "analytics: not collecting events (the user declined analytics)");
}

bool AnalyticsService::commit() {
    if (pending_.empty()) return true;
    const std::optional<int64_t> dropped = queue_->append(pending_);
    if (!dropped) return false;
    pending_.clear();
    if (*dropped > 0)
        log_.error("analytics: the queue is full (" + std::to_string(settings_.queueCap) +
                   " events): dropped the " + std::to_string(*dropped) + " oldest");
    return true;
}

void AnalyticsService::endFrame(Engine& engine) {
    commit();
    pump(engine.clocks().realTime);
}

void AnalyticsService::appPaused(Engine& engine, bool paused) {
    if (paused) flush(engine.clocks().realTime);
}

// With a backend that answers later, at most one batch leaves in this call. flushing_ stays set
// until pump finds the queue empty, so later frames send the rest without waiting for a full
// batch.
void AnalyticsService::flush(double now) {
    commit();
    flushing_ = true;
    retryAt_ = 0.0;
    pump(now);
}

void AnalyticsService::pump(double now) {
    lastNow_ = now;
    // A backend that answers at once delivers batch after batch in this loop.
    while (!sending_) {
        const int64_t waiting = queue_->size();
        if (waiting == 0) {
            waitingSince_.reset();
            flushing_ = false;
            return;
        }
        // Set before the network check, so time spent offline counts towards maxWaitSeconds.
        if (!waitingSince_) waitingSince_ = now;
        if (backend_->needsNetwork() && !env_.online()) return;
        if (now < retryAt_) return;
        const bool due =
            flushing_ || waiting >= settings_.batchEvents || now - *waitingSince_ >= settings_.maxWaitSeconds;
        if (!due) return;
        deliver(now);
    }
}

void AnalyticsService::deliver(double now) {
    const std::string id = env_.session + "-" + std::to_string(++batchesFormed_);
    std::optional<QueuedBatch> batch = queue_->nextBatch(settings_.maxBatchEvents, id);
    // An unreadable queue is booked as a failed delivery because that sets retryAt_, which ends
    // pump's loop; a plain return would leave the loop running.
    if (!batch) return delivered({}, {DeliveryOutcome::Failed, "the queue cannot be read"}, now);
    // Must precede send: a backend that answers at once clears the flag inside that call, and
    // setting it afterwards would block every later batch.
    sending_ = true;
    // The answer carries no time, so a late one is dated by the last pump: a first failure of a
    // batch sent at 100 s, arriving after the pump at 108 s, is retried at 110 s, not 102 s. The
    // batch is copied because deliver may have returned by then.
    backend_->send(*batch, [this, b = *batch, sentAt = now](const Delivery& result) {
        delivered(b, result, std::max(sentAt, lastNow_));
    });
}

void AnalyticsService::delivered(const QueuedBatch& batch, const Delivery& result, double now) {
    sending_ = false;
    const std::string what = "batch " + batch.id + " (" + std::to_string(batch.events.size()) + " events)";
    switch (result.outcome) {
        case DeliveryOutcome::Delivered:
            queue_->remove(batch.id);
            totals_.uploaded += static_cast<int64_t>(batch.events.size());
            totals_.lastUploadMs = env_.nowMs();
            failures_ = 0;
            lastError_.clear();
            return;
        case DeliveryOutcome::Refused:
            // Sending it again cannot help; keeping it would hold up every later event.
            log_.error("analytics: " + what + " refused for good: " + result.detail + "; dropped");
            if (!batch.id.empty()) queue_->remove(batch.id);
            lastError_ = result.detail;
            return;
        case DeliveryOutcome::Failed: {
            ++failures_;
            // With the default settings the waits run 2, 4, 8 and so on to 512 s, then stay at 600
            // s from the tenth failure in a row.
            const double wait =
                std::min(settings_.maxRetrySeconds,
                         settings_.firstRetrySeconds * std::ldexp(1.0, std::min(failures_ - 1, 30)));
            retryAt_ = now + wait;
            lastError_ = result.detail;
            log_.error("analytics: " + what + " not delivered (" + result.detail + "); next try in " +
                       std::to_string(static_cast<int>(std::lround(wait))) + " s");
            return;
        }
    }
}

AnalyticsStatus AnalyticsService::status(double now) const {
    AnalyticsStatus s;
    s.queued = queued();
    s.sending = sending_;
    s.failures = failures_;
    // A success does not clear retryAt_; by then it lies in the past and reads as 0 here.
    s.retryInSeconds = retryAt_ > now ? retryAt_ - now : 0.0;
    s.lastError = lastError_;
    s.backend = backend_->describe();
    return s;
}

}  // namespace platform
