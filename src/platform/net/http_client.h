#pragma once
// The game's HTTP client. `send` returns at once; a worker thread runs the transfer and posts
// the result to the engine's main-thread queue, so the callback runs on the main thread when the
// frame drains the queue (never on the worker). Workers touch no engine object: the log line of
// a failed transfer is written by the main-thread half too.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/net/http_types.h"

namespace platform {

class TransferCancel;

/// Receives a transfer's result on the main thread, exactly once per `send`.
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
  public:
    /// `queue` and `log` must outlive the client; `workers` >= 1 transfers run at a time, the
    /// rest wait in sending order.
    HttpClient(MainThreadQueue& queue, Log& log, int workers = 2);
    /// Main thread. Aborts transfers in progress, drops waiting ones, and joins the workers;
    /// callbacks already posted but not yet drained are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Any thread. Queues `request`; `onDone` gets the response, or its named error (also
    /// written to the log as "http: GET <address without query> failed: <error> (<detail>)").
    void send(HttpRequest request, HttpCallback onDone);

    /// Any thread: transfers sent whose callback has not been posted yet.
    int inFlight() const;

  private:
    struct Job {
        HttpRequest request;
        HttpCallback onDone;
    };
    void work();

    MainThreadQueue& queue_;
    Log& log_;
    // Read by posted callbacks on the main thread; cleared by the destructor on the same thread.
    std::shared_ptr<bool> alive_;
    std::unique_ptr<TransferCancel> cancel_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform
