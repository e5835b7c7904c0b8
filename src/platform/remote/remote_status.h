#pragma once
// The answers the remote-settings service gives about itself: the dependency check and the
// record of the last fetch.

#include <optional>
#include <string_view>

#include "platform/core/local_clock.h"

namespace platform {

/// Whether the service can be used on this device, or the named reason it cannot.
enum class DependencyStatus { Available, Missing, Disabled, Invalid, Permission, Outdated, Updating, Other };

/// "available", "missing", "disabled", "invalid", "permission", "outdated", "updating", "other".
std::string_view dependencyStatusName(DependencyStatus status);
/// The inverse of dependencyStatusName; nullopt for any other text.
std::optional<DependencyStatus> parseDependencyStatus(std::string_view name);

enum class FetchStatus { Success, Failure, Pending };
/// Why a fetch failed; None also for a success or a fetch still going.
enum class FetchFailure { None, Throttled, Error };

/// The service's record of the latest fetch it started.
struct FetchReport {
    FetchStatus status = FetchStatus::Pending;  ///< Pending also before the first fetch
    FetchFailure reason = FetchFailure::None;
    DateTime throttledUntil;  ///< local date and time; meaningful when reason is Throttled
};

}  // namespace platform

namespace platform {

/// An asynchronous call as its caller holds it: `completed` turns true, on the main thread, once
/// the call and the completion attached to it have run.
struct RemoteTask {
    bool completed = false;
};

}  // namespace platform
