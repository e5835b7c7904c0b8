/*
 * Opens a lock file in the data folder and takes an exclusive lock without waiting. The open
 * descriptor is the lock, so the object keeps it until it is destroyed or takes another.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

InstanceLock::Outcome InstanceLock::acquire(const std::filesystem::path& dataDir, std::string& reasonOut) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / "carpark.lock";
    // A lock file that exists can be locked even where nothing may be written.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reasonOut = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unlockable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldByOther;
        reasonOut = "cannot lock " + file.string() + ": " + std::strerror(error);
        return Outcome::Unlockable;
    }
    // The former lock goes only once the new one is held, so a failed call leaves it in place.
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Outcome::Held;
}

}  // namespace app
