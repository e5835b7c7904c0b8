/*
 * Builds the dashboard's JSON from the store's counts. Event names are the only source of level
 * data: parseLevelEvent reads mode, level and outcome out of each distinct name, and buildSummary
 * adds that name's count to the matching cell. The timeline takes its bucket width from the span
 * between the earliest and latest event, and the top list is the head of the already sorted name
 * counts. Nothing is cached, so each call queries the store again.
 */
#include "tools/collector/dashboard_summary.h"

#include <array>
#include <charconv>
#include <map>

namespace collector {
namespace {

using nlohmann::json;

// These spellings serve as name prefixes, as keys of the level table and as the order of modes in
// the output. Each must begin with a lower-case ASCII letter, because parseLevelEvent capitalises
// it by arithmetic.
constexpr std::array<std::string_view, 2> kModes = {"city", "modern"};

// A level number as the game writes it: decimal, no sign, no leading zero.
std::optional<int> levelNumber(std::string_view text) {
    // Three characters cap a level at 999, which also bounds the rows buildSummary writes for a
    // mode. Refusing "07" leaves one spelling per level.
    if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "7a" parses as 7 with end short
    // of the text and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct LevelCounts {
    int64_t starts = 0, fails = 0, completes = 0;
};

}  // namespace

std::optional<LevelEvent> parseLevelEvent(std::string_view name) {
    for (const auto mode : kModes) {
        std::string capitalised(mode);
        capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
        const struct {
            std::string prefix;
            LevelOutcome outcome;
        } forms[] = {{capitalised + "_Level_Start_", LevelOutcome::Start},
                     {std::string(mode) + "_Level_Failed_", LevelOutcome::Fail},
                     {std::string(mode) + "_Level_Complete_", LevelOutcome::Complete}};
        for (const auto& form : forms) {
            // Case matters: "Modern_Level_Start_12" gives modern, 12, Start, while
            // "Modern_Level_Failed_12" fits no form.
            if (!name.starts_with(form.prefix)) continue;
            if (const auto level = levelNumber(name.substr(form.prefix.size())))
                return LevelEvent{std::string(mode), *level, form.outcome};
        }
    }
    return std::nullopt;
}

int64_t bucketWidthMs(int64_t spanMs) {
    constexpr int64_t kMinute = 60'000;
    constexpr std::array<int64_t, 7> kWidths = {kMinute,       5 * kMinute,    15 * kMinute,   60 * kMinute,
                                                360 * kMinute, 1440 * kMinute, 10080 * kMinute};
    // A span of two hours is 120 whole minutes, too many, but 24 steps of five minutes, so it gets
    // 5 min. Spans of 48 weeks or more fall through to 7 days.
    for (const auto width : kWidths)
        if (spanMs / width < 48) return width;
    return kWidths.back();
}

json buildSummary(EventStore& store, std::size_t topCount) {
    const auto totals = store.totals();
    const auto names = store.countsByName();

    std::map<std::string, std::map<int, LevelCounts>> levels;
    for (const auto& entry : names) {
        const auto event = parseLevelEvent(entry.name);
        if (!event) continue;
        auto& counts = levels[event->mode][event->level];
        (event->outcome == LevelOutcome::Start  ? counts.starts
         : event->outcome == LevelOutcome::Fail ? counts.fails
                                                : counts.completes) += entry.count;
    }
    json modes = json::array();
    for (const auto mode : kModes) {
        // Indexing creates an empty entry for a mode without events, so it still appears, with no
        // levels.
        const auto& byLevel = levels[std::string(mode)];
        const int highest = byLevel.empty() ? 0 : byLevel.rbegin()->first;
        json rows = json::array();
        for (int level = 1; level <= highest; ++level) {
            const auto it = byLevel.find(level);
            // Gaps are filled with zeros: if only levels 1 and 3 were seen, row 2 has zero counts
            // and a null failRate.
            const LevelCounts counts = it == byLevel.end() ? LevelCounts{} : it->second;
            rows.push_back(
                {{"level", level},
                 {"starts", counts.starts},
                 {"fails", counts.fails},
                 {"completes", counts.completes},
                 {"failRate",
                  counts.starts > 0 ? json(double(counts.fails) / double(counts.starts)) : json(nullptr)}});
        }
        modes.push_back({{"mode", mode}, {"levels", std::move(rows)}});
    }

    // An empty store reports 0 for both times, so the span is 0 and the width one minute.
    const auto width = bucketWidthMs(totals.lastMs - totals.firstMs);
    json buckets = json::array();
    for (const auto& bucket : store.countsOverTime(width))
        buckets.push_back({{"start", bucket.startMs}, {"count", bucket.count}});

    json top = json::array();
    for (std::size_t i = 0; i < names.size() && i < topCount; ++i)
        top.push_back({{"name", names[i].name}, {"count", names[i].count}});

    return {{"totals",
             {{"events", totals.events},
              {"batches", totals.batches},
              {"sessions", totals.sessions},
              {"first", totals.firstMs},
              {"last", totals.lastMs}}},
            {"modes", std::move(modes)},
            {"timeline", {{"bucketMs", width}, {"buckets", std::move(buckets)}}},
            {"top", std::move(top)}};
}

}  // namespace collector
