#pragma once
// What the scenario driver makes the remote-settings service do (`remote set|unset|fail|deps|
// delay`). It lives for the whole process, like the device's reachability override, so the
// driver's settings carry across app restarts; each start's service reads it at every call.

#include <map>
#include <optional>
#include <string>

#include "platform/remote/remote_status.h"

namespace platform {

struct RemoteScript {
    /// Per key: the value the backend sends from the next fetch on, or nullopt: it sends none.
    std::map<std::string, std::optional<std::string>> overrides;
    /// The next fetches fail this way (None: they go to the backend).
    FetchFailure fail = FetchFailure::None;
    /// With `fail` Throttled: seconds from the fetch until fetching may go again.
    double throttleSeconds = 0.0;
    /// The next dependency checks report this instead of the backend's own answer.
    std::optional<DependencyStatus> dependencies;
    /// Seconds of real time a fetch takes, at least.
    double delaySeconds = 0.0;
};

}  // namespace platform
