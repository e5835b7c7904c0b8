#pragma once
// The local analytics backend: every delivered event becomes one JSON line (with its batch id) in
// events.jsonl under a folder of the data folder. When the file passes its size limit it is rotated
// (events.jsonl -> events.1.jsonl -> ... -> events.N.jsonl; the oldest beyond N is removed). A batch
// is written with one append and synced before it counts as delivered; the same batch id arriving
// again right after (a resend after a kill) is recognised and not written twice.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/analytics/analytics_backend.h"
#include "platform/core/log.h"

namespace platform {

struct FileBackendSettings {
    std::filesystem::path folder;            ///< holds events.jsonl and its rotated copies
    std::uintmax_t maxFileBytes = 1u << 20;  ///< rotate when the current file reaches this size
    int keepFiles = 5;                       ///< rotated copies kept besides the current file (>= 1)
};

class FileBackend : public AnalyticsBackend {
  public:
    /// `log` must outlive the backend. The folder is created when missing.
    FileBackend(FileBackendSettings settings, Log& log);
    /// Answers before it returns: delivered, or failed with the reason when the file cannot be
    /// written (an error line too).
    void send(const QueuedBatch& batch, Done done) override;
    bool needsNetwork() const override { return false; }
    std::string describe() const override { return "file " + current().string(); }

  private:
    std::filesystem::path current() const { return settings_.folder / "events.jsonl"; }
    std::filesystem::path rotated(int n) const;
    void rotateIfFull();
    bool append(const std::string& text, std::string& reasonOut);

    FileBackendSettings settings_;
    Log& log_;
    std::string lastBatch_;  // the id of the last batch in the current file
};

}  // namespace platform
