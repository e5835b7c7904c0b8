/*
 * Runs HTTP transfers on a fixed set of worker threads and hands every result to the main-thread
 * queue. A job goes from send into jobs_, is taken by a worker in work, and comes back as a posted
 * closure that logs a failure and then calls the callback. mutex_ guards jobs_, running_ and
 * stopping_.
 */
#include "platform/net/http_client.h"

#include "platform/net/http_transfer.h"
#include "platform/net/http_url.h"

namespace platform {
namespace {

// Uses forLog so the query stays out of the log; an address that does not parse is not echoed at
// all.
std::string describeFailure(const HttpRequest& request, const HttpResponse& response) {
    const auto url = parseHttpUrl(request.url);
    std::string line = request.method == HttpMethod::Post ? "http: POST " : "http: GET ";
    line += url ? url->forLog() : "(unusable address)";
    line += " failed: ";
    line += httpErrorName(response.error);
    if (!response.detail.empty()) line += " (" + response.detail + ")";
    return line;
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& queue, Log& log, int workers)
    : queue_(queue),
      log_(log),
      alive_(std::make_shared<bool>(true)),
      cancel_(std::make_unique<TransferCancel>()) {
    for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { work(); });
}

HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between its check and its wait cannot miss the wake-up.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    cancel_->cancel();
    for (auto& worker : workers_) worker.join();
}

void HttpClient::send(HttpRequest request, HttpCallback onDone) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(request), std::move(onDone)});
    }
    wake_.notify_one();
}

int HttpClient::inFlight() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size()) + running_;
}

void HttpClient::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the lock that removed the job, so inFlight never sees it in neither
            // place.
            ++running_;
        }
        auto response = std::make_shared<HttpResponse>(runTransfer(job.request, *cancel_));
        auto failureLine =
            response->error == HttpError::None ? std::string() : describeFailure(job.request, *response);
        // The hand-over to the main thread: only the queue is touched here.
        queue_.post([alive = alive_, log = &log_, onDone = std::move(job.onDone), response,
                     failureLine = std::move(failureLine)] {
            if (!*alive) return;
            if (!failureLine.empty()) log->error(failureLine);
            if (onDone) onDone(*response);
        });
        // Lowered only after the post, so a finished job stays in flight until its callback is
        // queued.
        std::lock_guard lock(mutex_);
        --running_;
    }
}

}  // namespace platform
