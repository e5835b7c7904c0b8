/*
 * Rates each car against the rest of the garage on four bars. handlingBars joins the catalogue's
 * figures with the measured table by car name, finds the range of each figure over the given cars,
 * and has bar() place every car within it. The bars are therefore relative: adding or changing one
 * car can move those of all the others.
 */
#include "content/cars/car_handling.h"

#include <algorithm>
#include <optional>

namespace scenes {

namespace {

/// `value` placed between `weakest` and `strongest` (either way round) on [kBarFloor, 1].
float bar(float value, float weakest, float strongest) {
    // When all cars share one figure the division below would be by zero; they get the full bar
    // instead.
    if (weakest == strongest) return 1.0f;
    // The ends may be swapped for figures where less is better: 3 s between a weakest of 4 and a
    // strongest of 2 gives (3 - 4) / (2 - 4) = 0.5, a bar of 0.575.
    const float k = std::clamp((value - weakest) / (strongest - weakest), 0.0f, 1.0f);
    return kBarFloor + (1.0f - kBarFloor) * k;
}

// The match is on the exact name, so renaming a car in the catalogue means renaming its row in the
// table.
std::optional<MeasuredHandling> measuredOf(std::string_view name) {
    for (const MeasuredHandling& m : measuredHandling())
        if (m.name == name) return m;
    return std::nullopt;
}

}  // namespace

const std::vector<MeasuredHandling>& measuredHandling() {
    static const std::vector<MeasuredHandling> kTable{
        {"Hatchback", 2.22f, 3.60f}, {"Saloon", 2.20f, 3.95f},    {"Coupe", 1.74f, 4.25f},
        {"SUV", 2.18f, 4.20f},       {"Taxi", 2.26f, 3.68f},      {"Pickup", 2.26f, 4.86f},
        {"Van", 2.32f, 4.31f},       {"Patrol", 2.00f, 4.08f},    {"Roadster", 1.80f, 3.32f},
        {"Jeep", 2.18f, 3.37f},      {"Ambulance", 2.34f, 4.79f}, {"Limousine", 2.14f, 4.87f},
        {"Minibus", 2.36f, 4.62f},   {"Supercar", 1.54f, 4.25f},
    };
    return kTable;
}

std::vector<HandlingBars> handlingBars(const std::vector<CarSpec>& cars) {
    if (cars.empty()) return {};
    struct Raw {
        float topSpeed, secondsTo30, turnRadius, grip;
    };
    std::vector<Raw> raw;
    std::vector<bool> measured;
    for (const CarSpec& c : cars) {
        const std::optional<MeasuredHandling> m = measuredOf(c.name);
        raw.push_back(
            {c.settings.topSpeedKmh, m ? m->secondsTo30 : 0.0f, m ? m->turnRadius : 0.0f, c.settings.grip});
        measured.push_back(m.has_value());
    }
    // The garage's range of one figure, over the cars that have it.
    auto range = [&](float Raw::*f, bool needsMeasure) {
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = 0; i < raw.size(); ++i) {
            // Unmeasured cars hold 0 as a filler, which would otherwise become the quickest time
            // and the tightest turn.
            if (needsMeasure && !measured[i]) continue;
            lo = std::min(lo, raw[i].*f);
            hi = std::max(hi, raw[i].*f);
        }
        // lo stays above hi only if no car had the figure; the zeros are then unused, as such cars
        // get the middle bar.
        return lo > hi ? std::pair{0.0f, 0.0f} : std::pair{lo, hi};
    };
    const auto [slowTop, fastTop] = range(&Raw::topSpeed, false);
    // range() returns the smaller value first, which for time and radius is the better one.
    const auto [quick30, slow30] = range(&Raw::secondsTo30, true);
    const auto [tight, wide] = range(&Raw::turnRadius, true);
    const auto [lowGrip, highGrip] = range(&Raw::grip, false);
    const float middle = (1.0f + kBarFloor) / 2;
    std::vector<HandlingBars> bars;
    for (size_t i = 0; i < raw.size(); ++i) {
        const Raw& r = raw[i];
        bars.push_back(
            {bar(r.topSpeed, slowTop, fastTop), measured[i] ? bar(r.secondsTo30, slow30, quick30) : middle,
             measured[i] ? bar(r.turnRadius, wide, tight) : middle, bar(r.grip, lowGrip, highGrip)});
    }
    return bars;
}

}  // namespace scenes
