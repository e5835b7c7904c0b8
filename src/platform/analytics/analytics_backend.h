#pragma once
// Where the analytics service delivers its batches. A backend takes one batch at a time and
// answers once, on the main thread: delivered (the batch may be forgotten), refused for good (it
// never will be taken; the service drops it with an error line), or failed (try again later).

#include <functional>
#include <string>

#include "platform/analytics/analytics_event.h"

namespace platform {

enum class DeliveryOutcome { Delivered, Refused, Failed };

struct Delivery {
    DeliveryOutcome outcome = DeliveryOutcome::Failed;
    std::string detail;  ///< why it was refused or failed, in words; empty when delivered
};

class AnalyticsBackend {
  public:
    using Done = std::function<void(const Delivery&)>;
    virtual ~AnalyticsBackend() = default;
    /// Delivers `batch`; `done` runs exactly once on the main thread, possibly before this returns.
    /// Destroying the backend drops an answer that has not come yet.
    virtual void send(const QueuedBatch& batch, Done done) = 0;
    /// True when delivery needs the network (no attempt is made while the device is offline).
    virtual bool needsNetwork() const = 0;
    /// Where batches go, for people: "file <path>" or "http <address>".
    virtual std::string describe() const = 0;
};

}  // namespace platform
