#pragma once
// The collector backend: each batch is POSTed as one JSON document to <address>/v1/batches
// (the upload format of the collector). A 2xx answer ("stored" or "duplicate") delivers it; 400
// and 413 refuse it for good (resending cannot help); anything else, or no answer, fails it and it
// is sent again later under the same id, which the collector stores once.

#include <memory>
#include <string>

#include "platform/analytics/analytics_backend.h"
#include "platform/net/http_client.h"

namespace platform {

class HttpBackend : public AnalyticsBackend {
  public:
    /// `address` is the collector's base address ("http://127.0.0.1:8787"); a trailing "/" is
    /// allowed.
    HttpBackend(std::string address, std::shared_ptr<HttpClient> http);
    /// Answers through the main-thread queue when the transfer ends (10 s at most).
    void send(const QueuedBatch& batch, Done done) override;
    bool needsNetwork() const override { return true; }
    std::string describe() const override { return "http " + address_; }

  private:
    std::string address_;
    std::shared_ptr<HttpClient> http_;
};

}  // namespace platform
