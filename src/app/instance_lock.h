#pragma once
// One game at a time on a data folder: a second instance on the same saves would commit over the
// first one's progress. The lock is an flock on "carpark.lock" in the data folder, released by the
// system however the process ends; runs with their own folders (scenario runs) never meet.

#include <filesystem>
#include <string>

namespace app {

class InstanceLock {
  public:
    enum class Outcome {
        Held,         ///< this process holds the folder
        HeldByOther,  ///< another process holds it: this one must not touch the saves
        Unlockable,   ///< no lock file can be made or opened (a read-only folder); `reason` says why
    };

    InstanceLock() = default;
    /// Releases the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Takes the lock of `dataDir` (created if missing) without waiting; `reasonOut` explains
    /// Unlockable.
    Outcome acquire(const std::filesystem::path& dataDir, std::string& reasonOut);

  private:
    int fd_ = -1;
};

}  // namespace app
