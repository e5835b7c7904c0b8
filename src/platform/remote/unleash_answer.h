#pragma once
// Reading an Unleash server's Frontend API answer (GET /api/frontend) as remote settings. Each
// setting is one toggle named as its key: enabled with a variant payload, the payload's value is
// the setting's value (a number, a text, "true"/"false"); enabled without a payload, the bool
// true. A toggle that is absent (never created, or disabled: the API leaves those out) or sent
// as not enabled gives no value, so the key's default holds.

#include <string_view>

#include "platform/remote/remote_backend.h"

namespace platform {

/// The values in `body`; a failed answer saying what is wrong when the body is not a Frontend
/// API answer (not JSON, no "toggles" list, a toggle without a name, a payload value that is
/// not a text). One bad toggle fails the whole answer.
BackendAnswer readUnleashToggles(std::string_view body);

}  // namespace platform
