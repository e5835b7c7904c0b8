#pragma once
// An httplib server on 127.0.0.1 and a free port, listening on its own thread for one test.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/main_thread_queue.h"

namespace nettest {

class LoopbackServer {
  public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }

    /// Routes are added to `http` before `start`.
    httplib::Server http;

    /// Returns once the server accepts: a `stop` before that would be lost and never return.
    void start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
};

/// Drains `queue` on the calling (main) thread until `done()` or `limit` passes; true if done.
inline bool drainUntil(platform::MainThreadQueue& queue, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        queue.drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace nettest
