#pragma once
// The user's consent decision, kept durably in a small JSON file of the consent service's own in
// the data folder: {"adsPersonalisation": bool, "analytics": bool, "date": "YYYY-MM-DD",
// "policyVersion": N}. Written whole to a temporary file and renamed over the old one, so a crash
// leaves the old decision or the new one, never half of one.

#include <filesystem>
#include <optional>

#include "platform/consent/consent_service.h"
#include "platform/core/log.h"

namespace platform {

class ConsentRecord {
  public:
    /// `file` empty: nothing is kept beyond the run. `log` must outlive the record.
    ConsentRecord(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

    /// The stored decision; nullopt when none is stored. A file that cannot be read as a
    /// decision is an error line and counts as none (the user is asked again).
    std::optional<ConsentDecision> load() const;
    /// Stores `decision` over any earlier one; false (an error line) when it cannot be written.
    bool save(const ConsentDecision& decision) const;

  private:
    std::filesystem::path file_;
    Log& log_;
};

}  // namespace platform
