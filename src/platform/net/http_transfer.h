#pragma once
// One blocking transfer, run on a worker thread: connect, send, read under the size cap and the
// deadline, and follow redirects ourselves so every hop's address is checked like the first.
// Touches nothing but its arguments; the client hands the result to the main thread.

#include <atomic>
#include <mutex>
#include <set>

#include "platform/net/http_types.h"

namespace httplib {
class Client;
}

namespace platform {

/// Lets the owner abort every transfer in progress from another thread (at shutdown).
class TransferCancel {
  public:
    /// Thread-safe: marks the token cancelled and closes the sockets of running transfers.
    void cancel();
    /// Thread-safe.
    bool cancelled() const { return cancelled_.load(); }

  private:
    friend class TransferScope;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::set<httplib::Client*> running_;
};

/// Runs `request` to its end on the calling thread. A cancelled token ends it as a Connection
/// error ("cancelled") as soon as the library returns.
HttpResponse runTransfer(const HttpRequest& request, TransferCancel& cancel);

}  // namespace platform
