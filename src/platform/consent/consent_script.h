#pragma once
// What the scenario driver and tests make the consent service do (`consent status|form|
// geography|answer`). It lives for the whole process, like the remote-settings script, so the
// settings carry across app restarts; each start's service reads it at every call.

#include <deque>
#include <optional>

#include "platform/consent/consent_service.h"

namespace platform {

/// Where the user is, as far as consent goes.
enum class Geography { Eea, Other };

/// How the next shown form is answered without a user.
enum class ScriptedAnswer { None, Accept, Decline, Dismiss };

struct ConsentScript {
    /// Reported by every update instead of the status worked out from geography and decision.
    std::optional<ConsentStatus> status;
    /// Whether a form is available after an update (default: yes).
    std::optional<bool> formAvailable;
    /// Overrides the services settings' geography.
    std::optional<Geography> geography;
    /// How the next shown forms are answered, one each, in the frame after it shows (Dismiss:
    /// closed without a choice and without an error); a form shown when none is left waits for
    /// the user.
    std::deque<ScriptedAnswer> answers;
    /// The next update, load or show fails with this error (each used once).
    std::optional<ConsentError> updateError, loadError, showError;
};

}  // namespace platform
