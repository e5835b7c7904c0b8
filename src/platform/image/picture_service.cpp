/*
 * Moves each picture request between two threads: the main thread starts it, checks the response
 * and publishes the result, while one worker reads the cache, sends, decodes and stores. Work
 * reaches the worker through jobs_ under mutex_, and results return through the main-thread queue.
 * Copies of a request share one state, so the caller's copy sees the outcome. Each response path
 * ends in one finish(), which balances the count raised in get().
 */
#include "platform/image/picture_service.h"

#include "platform/core/engine.h"
#include "platform/net/http_client.h"

namespace platform {

bool PictureRequest::failed() const { return state_->done && !state_->picture; }
std::string PictureRequest::error() const { return state_->error; }
std::shared_ptr<const Image> PictureRequest::picture() const { return state_->picture; }
bool PictureRequest::fromCache() const { return state_->fromCache; }

// Nobody else holds this request yet, so its state is written directly instead of through the
// queue as in finish().
PictureRequest PictureRequest::failedWith(std::string error) {
    PictureRequest r;
    r.state_->done = true;
    r.state_->error = std::move(error);
    r.op_.complete();
    return r;
}

// worker_ is the last member declared, so the mutex, job queue and client already exist when the
// thread enters work().
PictureService::PictureService(MainThreadQueue& queue, Log& log, std::filesystem::path cacheFolder,
                               PictureServiceSettings settings)
    : queue_(queue),
      log_(log),
      cache_(std::move(cacheFolder)),
      settings_(settings),
      client_(std::make_unique<HttpClient>(queue, log, 2)),
      worker_([this] { work(); }) {}

PictureService::~PictureService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The join comes before the client is destroyed because the running job may still be calling
    // client_->send(). Resetting the client by hand then ends it while mutex_ and jobs_ still
    // exist; declaration order alone would destroy those first.
    worker_.join();
    client_.reset();
}

PictureRequest PictureService::get(const std::string& url) {
    PictureRequest request;
    ++*pending_;
    ++started_;
    // The cache is read on the worker: a kept picture can be megabytes, too slow for a frame.
    runOnWorker([this, url, request] {
        HttpRequest http;
        http.url = url;
        http.timeout = settings_.timeout;
        http.maxBodyBytes = settings_.limits.maxBytes;
        // Written before send(), and read on the main thread only once the response is back; that
        // order stands in for a lock.
        request.state_->cached = cache_.find(url);
        if (const auto& kept = request.state_->cached) {
            if (!kept->etag.empty()) http.headers.emplace_back("If-None-Match", kept->etag);
            if (!kept->lastModified.empty()) http.headers.emplace_back("If-Modified-Since", kept->lastModified);
        }
        client_->send(std::move(http), [this, url, request](const HttpResponse& response) {
            onResponse(url, request, response);
        });
    });
    return request;
}

void PictureService::onResponse(const std::string& url, PictureRequest request, const HttpResponse& response) {
    if (response.error != HttpError::None) {
        std::string why(httpErrorName(response.error));
        if (!response.detail.empty()) why += " (" + response.detail + ")";
        return finish(request, why, nullptr);
    }
    std::optional<CachedPicture>& kept = request.state_->cached;
    // A 304 brings no picture, so it is usable only with a kept copy; without one it falls to the
    // status check below.
    if (response.status == 304 && kept) {
        log_.info("pictures: unchanged on the server; the kept copy is shown");
        request.state_->fromCache = true;
        std::string body = std::move(kept->body);
        kept.reset();
        // Passing no validators keeps decode() from storing again the copy that just came from the
        // cache.
        return runOnWorker([this, url, request, body = std::move(body)]() mutable {
            decode(url, request, std::move(body), std::nullopt);
        });
    }
    if (!response.ok()) return finish(request, "HTTP " + std::to_string(response.status), nullptr);
    kept.reset();
    CachedPicture validators{{}, response.header("ETag"), response.header("Last-Modified")};
    runOnWorker([this, url, request, body = response.body, validators = std::move(validators)]() mutable {
        decode(url, request, std::move(body), std::move(validators));
    });
}

void PictureService::decode(const std::string& url, PictureRequest request, std::string body,
                            std::optional<CachedPicture> validators) {
    PictureDecode decoded = decodePicture(body, settings_.limits);
    if (!decoded.picture) return finish(request, decoded.error, nullptr);
    // Only a body that proved to be a picture is kept for the next visit.
    std::string cacheProblem;
    // Without an ETag or Last-Modified the next visit could not ask about the copy, so such a
    // picture is shown but not stored.
    if (validators && (!validators->etag.empty() || !validators->lastModified.empty())) {
        validators->body = std::move(body);
        cacheProblem = cache_.store(url, *validators);
    }
    auto image = std::make_shared<Image>();
    image->width = decoded.picture->width;
    image->height = decoded.picture->height;
    image->rgba = std::move(decoded.picture->rgba);
    if (!cacheProblem.empty())
        queue_.post([log = &log_, cacheProblem] { log->error("pictures: not cached: " + cacheProblem); });
    finish(request, "", std::move(image));
}

void PictureService::finish(PictureRequest request, std::string error, std::shared_ptr<const Image> picture) {
    // Called on the main thread or a worker; the request changes only on the main thread.
    queue_.post([request, pending = pending_, error = std::move(error), picture = std::move(picture)]() mutable {
        // get() raises this count on the main thread too, so a plain int is enough.
        --*pending;
        request.state_->error = std::move(error);
        request.state_->picture = std::move(picture);
        request.state_->done = true;
        // Completed last, so whoever waits on the op finds the result in place.
        request.op_.complete();
    });
}

void PictureService::runOnWorker(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PictureService::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so get() is not held up by a decode and a job can queue another.
        job();
    }
}

PictureRequest Pictures::get(const std::string& url) {
    PictureService* service = Engine::current().serviceFor<PictureService>("Pictures::get");
    if (!service) return PictureRequest::failedWith("no picture service");
    return service->get(url);
}

}  // namespace platform
