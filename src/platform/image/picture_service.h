#pragma once
// Pictures from the network for game code: `Pictures::get(url)` starts one HTTP GET through the
// game's HttpClient and hands back a request to wait on. The bytes are checked and decoded on a
// worker thread (picture_decoder.h), so the frame only ever sets a finished picture; the GPU
// upload happens when the UI next draws it. Every download is kept in the data folder's picture
// cache with its validators, and the next request for the same address revalidates it: a 304
// answer uses the kept copy.
//
// Data flow: get() (main) -> worker: cache lookup, send -> HttpClient worker: transfer -> main:
// status check -> worker: decode, store -> main: request completed.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/routine.h"
#include "platform/image/picture_cache.h"
#include "platform/image/picture_decoder.h"
#include "platform/render/image.h"

namespace platform {

class HttpClient;
struct HttpResponse;

/// One picture download. Copies share the same download; read it on the main thread.
class PictureRequest {
public:
    /// Completes (on the main thread) once the picture is in, or the request failed.
    AsyncOp op() const { return op_; }
    bool isDone() const { return op_.isDone(); }
    /// Done and without a picture: no connection, a bad address, an HTTP error status, a body
    /// over the limits, or bytes that are not a picture.
    bool failed() const;
    /// Why it failed, one line ("HTTP 404", "timeout (...)", "not a PNG or JPEG picture");
    /// "" while running or when it succeeded.
    std::string error() const;
    /// The decoded picture; null while running or when it failed.
    std::shared_ptr<const Image> picture() const;
    /// True when the picture came from the cache after the server answered 304.
    bool fromCache() const;

    /// A request that is already done and failed with `error` (no service, no engine).
    static PictureRequest failedWith(std::string error);

private:
    friend class PictureService;
    struct State {
        bool done = false;
        std::string error;
        std::shared_ptr<const Image> picture;
        bool fromCache = false;
        std::optional<CachedPicture> cached;  // looked up on the worker, read back on the main thread
    };
    PictureRequest() : op_(AsyncOp::create()), state_(std::make_shared<State>()) {}
    AsyncOp op_;
    std::shared_ptr<State> state_;
};

struct PictureServiceSettings {
    /// Whole transfer, redirects included.
    std::chrono::milliseconds timeout{10000};
    /// The body and side limits; the body limit is also the transfer's cap.
    PictureLimits limits;
};

class PictureService {
public:
    /// `queue` and `log` must outlive the service; pictures are cached in `cacheFolder` (empty:
    /// nothing is kept).
    PictureService(MainThreadQueue& queue, Log& log, std::filesystem::path cacheFolder,
                   PictureServiceSettings settings = {});
    /// Main thread. Drops downloads in progress: their requests never complete.
    ~PictureService();
    PictureService(const PictureService&) = delete;
    PictureService& operator=(const PictureService&) = delete;

    /// Main thread. Starts one GET for `url` (http or https only, at most 3 redirects).
    PictureRequest get(const std::string& url);
    /// Main thread: requests started and not yet completed.
    int pending() const { return *pending_; }
    /// Main thread: requests started since the service was made.
    int started() const { return started_; }

private:
    void onResponse(const std::string& url, PictureRequest request, const HttpResponse& response);
    /// Worker: decodes `body` and completes `request`; stores it first when `validators` is set.
    void decode(const std::string& url, PictureRequest request, std::string body,
                std::optional<CachedPicture> validators);
    void finish(PictureRequest request, std::string error, std::shared_ptr<const Image> picture);
    void runOnWorker(std::function<void()> job);
    void work();

    MainThreadQueue& queue_;
    Log& log_;
    PictureCache cache_;
    PictureServiceSettings settings_;
    // Shared with the completions posted to the main thread, which may outlive the service.
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
    int started_ = 0;
    std::unique_ptr<HttpClient> client_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

/// Static access for game code: the running engine's picture service.
struct Pictures {
    /// Starts a download; without a picture service it is a failed request (logged once).
    static PictureRequest get(const std::string& url);
};

}  // namespace platform
