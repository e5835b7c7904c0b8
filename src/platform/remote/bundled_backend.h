#pragma once
// The default backend: the values a server would send, from a JSON file shipped with the game
// (assets/services/remote-settings.json), so the game fetches its settings with no server at
// all. The file is one object from key to value; a value is a number, a bool or a text.
// The file is read at every fetch; a malformed one fails the fetch with an error line.

#include <filesystem>

#include "platform/core/main_thread_queue.h"
#include "platform/remote/remote_backend.h"

namespace platform {

class BundledBackend : public RemoteBackend {
  public:
    /// `queue` carries the answer to the main thread; it must outlive the backend's fetches.
    BundledBackend(std::filesystem::path file, MainThreadQueue& queue)
        : file_(std::move(file)), queue_(queue) {}

    std::string name() const override { return "bundled"; }
    void fetch(const std::string& etag, Done done) override;

    /// The file's values, or a failed answer saying what is wrong with it ("<file>: ...").
    static BackendAnswer read(const std::filesystem::path& file);

  private:
    std::filesystem::path file_;
    MainThreadQueue& queue_;
};

}  // namespace platform
