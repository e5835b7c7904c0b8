/*
 * Posts a batch as JSON and sorts the HTTP answer into the outcomes that tell the service whether
 * to remove the batch or try it again.
 */
#include "platform/analytics/http_backend.h"

namespace platform {

// All trailing slashes are stripped because send puts its own in front of the path.
HttpBackend::HttpBackend(std::string address, std::shared_ptr<HttpClient> http)
    : address_(std::move(address)), http_(std::move(http)) {
    while (!address_.empty() && address_.back() == '/') address_.pop_back();
}

void HttpBackend::send(const QueuedBatch& batch, Done done) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = address_ + "/v1/batches";
    request.body = batchJson(batch);
    request.maxBodyBytes = 64u << 10;  // the collector's answers are a line long
    // The callback takes ownership of done, since the answer can come after send has returned.
    http_->send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        if (r.ok()) return done({DeliveryOutcome::Delivered, {}});
        if (r.error != HttpError::None)
            return done({DeliveryOutcome::Failed, std::string(httpErrorName(r.error))});
        // The answer's text is cut to 200 bytes because the service puts it in a log line and in
        // lastError_.
        const std::string detail = "status " + std::to_string(r.status) + " " + r.body.substr(0, 200);
        const bool forGood = r.status == 400 || r.status == 413;
        done({forGood ? DeliveryOutcome::Refused : DeliveryOutcome::Failed, detail});
    });
}

}  // namespace platform
