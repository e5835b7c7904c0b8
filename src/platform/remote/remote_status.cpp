/*
 * Converts dependency statuses to their text names and back through one table, so the two
 * directions agree as long as each status and each name has a single row.
 */
#include "remote_status.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames = {{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::Missing, "missing"},
    {DependencyStatus::Disabled, "disabled"},
    {DependencyStatus::Invalid, "invalid"},
    {DependencyStatus::Permission, "permission"},
    {DependencyStatus::Outdated, "outdated"},
    {DependencyStatus::Updating, "updating"},
    {DependencyStatus::Other, "other"},
}};
}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    // Reached only by a value without a row in the table; parsing that text back gives Other, not
    // the value passed in.
    return "other";
}

std::optional<DependencyStatus> parseDependencyStatus(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name) return s;
    return std::nullopt;
}

}  // namespace platform
