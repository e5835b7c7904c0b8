#pragma once
// What the dashboard shows, computed from the store: per level of each mode, how many attempts
// started, failed and completed; events over time; the most frequent events. Level events are
// recognised by the names the game sends: "City_Level_Start_7", "city_Level_Failed_7",
// "city_Level_Complete_7" (start names capitalise the mode, result names use it as saved).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "tools/collector/event_store.h"

namespace collector {

enum class LevelOutcome { Start, Fail, Complete };

struct LevelEvent {
    std::string mode;  ///< "city" or "modern"
    int level = 0;     ///< 1..999
    LevelOutcome outcome = LevelOutcome::Start;
};

/// The level, mode and outcome a name reports; nullopt for every other name (an empty mode's
/// "_Level_Failed_3" included: it names no mode).
std::optional<LevelEvent> parseLevelEvent(std::string_view name);

/// Width of one "events over time" bucket for events spanning `spanMs`: the smallest of
/// 1 min, 5 min, 15 min, 1 h, 6 h, 1 day, 7 days that gives at most 48 buckets.
int64_t bucketWidthMs(int64_t spanMs);

/// The JSON the dashboard page reads (its shape is in the README):
/// { totals, modes: [{ mode, levels: [{ level, starts, fails, completes, failRate }] }],
///   timeline: { bucketMs, buckets: [{ start, count }] }, top: [{ name, count }] }.
/// Levels run from 1 to the highest level seen in that mode; failRate = fails / starts, or
/// null when nothing started.
nlohmann::json buildSummary(EventStore& store, std::size_t topCount = 12);

}  // namespace collector
