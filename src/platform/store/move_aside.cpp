#include "platform/store/move_aside.h"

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

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& reasonOut) {
    const std::string base = ".broken-" + utcStamp();
    std::filesystem::path target = withSuffix(file, base);
    for (int n = 2; taken(target); ++n) target = withSuffix(file, base + "-" + std::to_string(n));

    if (!rename(file, target, reasonOut)) return std::nullopt;
    std::error_code ec;
    for (const char* companion : kCompanions) {
        const auto from = withSuffix(file, companion);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)) &&
            !rename(from, withSuffix(target, companion), reasonOut))
            return std::nullopt;
    }
    return target;
}

}  // namespace platform
