// The ad-free day as the ad controller keeps it: the saved start moment, and the decision at app
// start whether a whole day has passed since.

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "progress/keys.h"

using namespace platform;

namespace {

// The order must match the values array in saveMoment, which pairs keys and numbers by index.
const std::vector<std::string_view> kDateKeys = {progress::kYear, progress::kMonth, progress::kDay,
                                                  progress::kHour, progress::kMin,  progress::kSec};

void saveMoment(KeyValueStore& store, const DateTime& t) {
    const int values[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    for (size_t i = 0; i < kDateKeys.size(); ++i) store.setInt(kDateKeys[i], values[i]);
}

DateTime storedMoment(const KeyValueStore& store) {
    return {store.getInt(progress::kYear), store.getInt(progress::kMonth), store.getInt(progress::kDay),
            store.getInt(progress::kHour), store.getInt(progress::kMin),   store.getInt(progress::kSec)};
}

/// The log of the start-up's date check: what follows the start-up's first line, the banner
/// width.
std::vector<LogLine> dayLines(const AdsApp& app) {
    std::vector<LogLine> lines(app.t.log.lines().begin(), app.t.log.lines().end());
    EXPECT_FALSE(lines.empty());
    // EXPECT does not end the function, and front() on an empty list would be undefined.
    if (lines.empty()) return lines;
    // Checking the dropped line makes a change in the start-up log fail here and not shift the
    // lines that tests compare.
    EXPECT_EQ(lines.front().text, "320");
    return {lines.begin() + 1, lines.end()};
}

/// One app start: the store holds `saved` and four watched ads, the clock reads `now`.
struct Start {
    // The app stays a member so that a test can look at its log and store after the start. The
    // record and the clock must be in place before startWithController, since the decision is made
    // during that call.
    AdsApp app;
    Start(const DateTime& saved, const DateTime& now) {
        saveMoment(*app.store, saved);
        app.store->setInt(progress::kWatchAds, 4);
        app.t.engine.clock().set(now);
        app.startWithController();
    }
};

TEST(AdFreeDay, SaveDateStoresTheLocalMomentInTheSixKeys) {
    AdsApp app;
    app.t.engine.clock().set({2026, 3, 14, 9, 59, 58});
    AdsManager& ads = app.startWithController();
    // Two seconds on from 09:59:58 carry through seconds, minutes and the hour to 10:00:00. The
    // expected value therefore shows that SaveDate takes the time of its call, not of the app
    // start.
    app.t.simulate(2.0);  // the clock runs on with the frames
    ads.SaveDate();
    EXPECT_EQ(storedMoment(*app.store), (DateTime{2026, 3, 14, 10, 0, 0}));
}

// The day includes its first second and excludes the one 24 hours later: 09:59:59 on the 15th
// still keeps ads off, 10:00:00 does not. The month-later case has the same day number and time as
// the start, so comparing those alone would get it wrong. A clock set back gives a negative
// difference, which is less than a day and keeps ads off.
TEST(AdFreeDay, ADayRunsUntilOneWholeDayHasPassedSinceItsStart) {
    const DateTime saved{2026, 3, 14, 10, 0, 0};
    struct Case {
        const char* what;
        DateTime now;
        bool adsOff;
    };
    for (const Case& c : {
             Case{"the same second", {2026, 3, 14, 10, 0, 0}, true},
             Case{"23 h 59 min later", {2026, 3, 15, 9, 59, 0}, true},
             Case{"one second short of a day", {2026, 3, 15, 9, 59, 59}, true},
             Case{"exactly one day later", {2026, 3, 15, 10, 0, 0}, false},
             Case{"a month later", {2026, 4, 14, 10, 0, 0}, false},
             Case{"the clock one minute behind", {2026, 3, 14, 9, 59, 0}, true},
             Case{"the clock three days behind", {2026, 3, 11, 10, 0, 0}, true},
         }) {
        Start s(saved, c.now);
        EXPECT_EQ(AdsManager::isAdsRemovedByReward, c.adsOff) << c.what;
        EXPECT_TRUE(s.app.t.log.contains(c.adsOff ? "Keep Ads Off" : "Re-enable ADS")) << c.what;
    }
}

// Each pair lies on one side of the 24-hour limit while the calendar rolls over. From 23:30:00 on
// 28 February the limit is 29 February in 2024 but 1 March in 2026, so the length of the month has
// to come from the year.
TEST(AdFreeDay, WholeDaysAreCountedAcrossMonthAndYearEnds) {
    struct Case {
        DateTime saved, now;
        bool adsOff;
    };
    for (const Case& c : {
             Case{{2024, 2, 28, 23, 30, 0}, {2024, 2, 29, 23, 29, 59}, true},  // leap day
             Case{{2024, 2, 28, 23, 30, 0}, {2024, 2, 29, 23, 30, 0}, false},
             Case{{2026, 2, 28, 23, 30, 0}, {2026, 3, 1, 23, 29, 59}, true},
             Case{{2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 11, 59, 59}, true},
             Case{{2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 12, 0, 0}, false},
         }) {
        Start s(c.saved, c.now);
        EXPECT_EQ(AdsManager::isAdsRemovedByReward, c.adsOff) << LocalClock::format(c.saved) << " -> "
                                                              << LocalClock::format(c.now);
    }
}

TEST(AdFreeDay, ARunningDayLogsBothMomentsAndTheirDifferenceAndKeepsTheRecord) {
    Start s({2026, 3, 14, 10, 0, 0}, {2026, 3, 15, 9, 59, 0});
    std::vector<std::string> lines;
    for (const LogLine& l : dayLines(s.app)) lines.push_back(l.text);
    // The whole list is compared, so an extra, missing or reordered line fails too. The difference
    // is 24 hours less one minute.
    EXPECT_EQ(lines, (std::vector<std::string>{"prev date : 2026-03-14T10:00:00", "current date : 2026-03-15T09:59:00",
                                               "Difference: 23:59:00", "Keep Ads Off"}));
    // A day still running must leave the record alone; writing a new start here would extend it at
    // each launch.
    EXPECT_EQ(storedMoment(*s.app.store), (DateTime{2026, 3, 14, 10, 0, 0}));
    EXPECT_EQ(s.app.store->getInt(progress::kWatchAds), 4);
}

TEST(AdFreeDay, AnExpiredDayClearsTheCountAndTheSavedStart) {
    Start s({2026, 3, 14, 10, 0, 0}, {2026, 3, 16, 12, 30, 5});
    EXPECT_FALSE(AdsManager::isAdsRemovedByReward);
    // From the 14th at 10:00:00 to the 16th at 12:30:05 is 2 days, 2 hours, 30 minutes and 5
    // seconds, written as days, a dot, then the time.
    EXPECT_TRUE(s.app.t.log.contains("Difference: 2.02:30:05"));
    EXPECT_TRUE(s.app.t.log.contains("Re-enable ADS"));
    EXPECT_EQ(s.app.store->get(progress::kWatchAds), KeyValueStore::Value(int32_t(0)));
    // All six keys must be zeroed. A zero year alone already means no record, as the test on a
    // missing year shows.
    for (std::string_view key : kDateKeys)
        EXPECT_EQ(s.app.store->get(key), KeyValueStore::Value(int32_t(0))) << key;
}

TEST(AdFreeDay, TheClockBehindTheSavedStartShowsANegativeDifference) {
    Start s({2026, 3, 14, 10, 0, 0}, {2026, 3, 12, 9, 59, 55});
    // The clock is two days and five seconds behind the start; the sign stands once, in front of
    // the whole difference.
    EXPECT_TRUE(s.app.t.log.contains("Difference: -2.00:00:05"));
    EXPECT_TRUE(AdsManager::isAdsRemovedByReward);
}

// The first pass starts from a store without a record, the second from one where only the year is
// zero and the rest looks valid. Both must end with ads on, no log line from the date check and an
// unchanged store, including the watch count of 2.
TEST(AdFreeDay, NoRecordedYearMeansNoDayWhateverTheOtherKeysHold) {
    for (bool otherKeys : {false, true}) {
        AdsApp app;
        if (otherKeys) {
            saveMoment(*app.store, {0, 3, 14, 10, 0, 0});
            app.store->setInt(progress::kWatchAds, 2);
        }
        // The snapshot is taken after the setup and just before the start, so the comparison
        // covers only what the start writes.
        auto before = app.store->entries();
        app.startWithController();
        EXPECT_FALSE(AdsManager::isAdsRemovedByReward);
        EXPECT_TRUE(dayLines(app).empty());
        EXPECT_EQ(app.store->entries(), before);
    }
}

// The records hold a thirteenth month, 30 February, hour 24 and a negative year. Unlike year 0,
// which passes silently, each must log one error, and unlike an expired day, none may be cleared.
TEST(AdFreeDay, ADamagedRecordKeepsAdsOnAndIsLeftAsItIs) {
    for (const DateTime& bad : {DateTime{2026, 13, 1, 10, 0, 0}, DateTime{2026, 2, 30, 10, 0, 0},
                                DateTime{2026, 3, 14, 24, 0, 0}, DateTime{-5, 3, 14, 10, 0, 0}}) {
        AdsApp app;
        saveMoment(*app.store, bad);
        app.store->setInt(progress::kWatchAds, 4);
        auto before = app.store->entries();
        app.startWithController();
        EXPECT_FALSE(AdsManager::isAdsRemovedByReward);
        const std::vector<LogLine> lines = dayLines(app);
        // ASSERT ends the test here, because the next lines read the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find("not a date"), std::string::npos) << lines[0].text;
        EXPECT_EQ(app.store->entries(), before);
    }
}

TEST(AdFreeDay, ADaySavedInOneRunHoldsAtTheNextStartOnlyWithinTheDay) {
    // One store shared by several apps plays the part of saved data that outlives a run. The inner
    // scope ends the first app before the next one starts.
    auto saves = std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    {
        AdsApp earned(saves);
        earned.t.engine.clock().set({2026, 3, 14, 10, 0, 0});
        earned.startWithController().SaveDate();
    }
    // The order matters: the first start is one second short of a day and keeps the record, while
    // the second expires it and clears the keys. Swapped, the later start would find no record at
    // all.
    for (const auto& [now, adsOff] : {std::pair{DateTime{2026, 3, 15, 9, 59, 59}, true},
                                      std::pair{DateTime{2026, 3, 15, 10, 0, 0}, false}}) {
        AdsApp next(saves);
        next.t.engine.clock().set(now);
        next.startWithController();
        EXPECT_EQ(AdsManager::isAdsRemovedByReward, adsOff) << LocalClock::format(now);
    }
    EXPECT_EQ(saves->getInt(progress::kYear), 0) << "the expired day was cleared";
}

}  // namespace
