/*
 * Gives an unusable database file a new, free name beside the old one and later finds such files
 * again. A move first probes the file and its shared-memory file for locks, then picks a name that
 * neither a file nor a companion occupies, and renames the database before its companions. The
 * caller must have closed its own connection by then, because closing the probe's descriptor drops
 * the POSIX locks this process holds on the file.
 */
#include "platform/store/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <system_error>

namespace platform {

namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// The companions count too: rename replaces an existing target, so a leftover "-wal" under the new
// name would be lost. symlink_status does not follow links, so a dangling link also occupies its
// name.
bool taken(const std::filesystem::path& name) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return true;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(name, companion), ec)))
            return true;
    return false;
}

// Renames `from` to `to`; false with the cause in reasonOut.
bool rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reasonOut) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (!ec) return true;
    reasonOut = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
}

// True when another process holds a lock on `file`: SQLite keeps one on a database (and on its
// shared-memory file) for as long as a connection is open, so the file is in use and stays put.
bool lockedElsewhere(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    // A write lock conflicts with shared and exclusive locks alike, so the probe also notices mere
    // readers; nothing is actually locked.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;  // l_start = l_len = 0: the whole file
    const bool locked = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& reasonOut) {
    for (const auto& name : {file, withSuffix(file, "-shm")}) {
        if (lockedElsewhere(name)) {
            reasonOut = name.string() + " is open in another process";
            return std::nullopt;
        }
    }
    const std::string base = ".broken-" + utcStamp();
    std::filesystem::path target = withSuffix(file, base);
    // If "x.broken-20300102T030405" is taken, "-2" is tried next, then "-3".
    for (int n = 2; taken(target); ++n) target = withSuffix(file, base + "-" + std::to_string(n));

    if (!rename(file, target, reasonOut)) return std::nullopt;
    std::error_code ec;
    // SQLite finds a log by the database's name, and a "-wal" may hold commits not yet in the main
    // file, so the companions must follow it.
    for (const char* companion : kCompanions) {
        const auto from = withSuffix(file, companion);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)) &&
            !rename(from, withSuffix(target, companion), reasonOut))
            return std::nullopt;
    }
    return target;
}

std::vector<std::filesystem::path> movedAsideEarlier(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> moved;
    const std::string prefix = file.filename().string() + ".broken-";
    std::error_code ec;
    // A bare file name has an empty parent path, hence "."; a folder that cannot be read ends the
    // loop instead of throwing.
    for (std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool companion = std::any_of(kCompanions.begin(), kCompanions.end(),
                                           [&](const char* suffix) { return name.ends_with(suffix); });
        if (name.starts_with(prefix) && !companion) moved.push_back(it->path());
    }
    std::sort(moved.begin(), moved.end());
    return moved;
}

}  // namespace platform
