#pragma once
// Where remote settings come from. A backend answers one fetch at a time with the whole set of
// values the server holds now (a key the server has no value for is simply absent). Answers are
// delivered on the main thread, through the engine's main-thread queue or the HTTP client's
// hand-over; a backend never calls back from inside `fetch` itself.

#include <functional>
#include <string>

#include "platform/remote/remote_value.h"

namespace platform {

/// What one fetch brought back.
struct BackendAnswer {
    bool ok = false;         ///< false: the fetch failed; `values` is empty
    bool unchanged = false;  ///< ok, and the server said the values are those of the last answer
    RemoteValues values;     ///< ok and not unchanged: every value the server sent
    std::string etag;        ///< ok: the server's tag for these values ("" when it sends none)
    std::string error;       ///< not ok: why, in words, for the log (never holds a secret)
};

class RemoteBackend {
  public:
    using Done = std::function<void(BackendAnswer)>;
    virtual ~RemoteBackend() = default;
    /// A short name for log lines: "bundled", "unleash".
    virtual std::string name() const = 0;
    /// Empty when the backend can be used as configured; otherwise why not (a dependency check
    /// reports it as a failure).
    virtual std::string configurationProblem() const { return {}; }
    /// Asks the server. `done` runs once, on the main thread, after this call has returned.
    /// `etag` is the tag of the last answer (may be empty); a backend that knows tags may then
    /// answer `unchanged`.
    virtual void fetch(const std::string& etag, Done done) = 0;
};

}  // namespace platform
