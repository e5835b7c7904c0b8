// The controller against the remote-settings service: when it starts the services, what each
// fetch outcome logs and leaves behind, every key's spelling and type, and the "AdsPriority"
// conversion.

#include <gtest/gtest.h>

#include <functional>

#include "remote_fixture.h"

using namespace platform;

namespace {

/// Every instance field of the controller with its value, in declaration order.
std::vector<std::string> fields(FirebaseManager& fm) {
    std::vector<std::string> out;
    // Class-wide entries are skipped so that the result lines up with the twenty entries of
    // kNoKeys. The lookup result is used at once, so the class has to be registered before this is
    // called.
    for (const FieldInfo& f : ClassRegistry::global().find("FirebaseManager")->fields)
        if (!f.classWide) out.push_back(f.name + " = " + show(f.get(&fm)));
    return out;
}

// What a server without any of the twenty keys leaves: the defaults where there are some.
const std::vector<std::string> kNoKeys = {
    "adsPriority = int 1",
    "admobAds = bool true",
    "unityAds = bool true",
    "fbAds = bool true",
    "mainMenuAds = bool true",
    "gamePlaySmallBanner = bool true",
    "ModernModeAd = bool false",
    "CarSelectionAd = bool false",
    "adaptivebannerad = bool false",
    "isNativeAd = bool false",
    "isAppOpenAd = bool false",
    "isgameplayads = bool false",
    "istaptostart = bool false",
    "isMediumRectBanner = bool false",
    "Enable_GDPR_in_Game = bool false",
    "isinterstitialAd = bool false",
    "crossPromoImg = text \"\"",
    "imgLink = text \"\"",
    "crossPromoImgModeSelection = text \"\"",
    "crossPromoImageLinkModeSelection = text \"\"",
};

// Sends one key at a time and compares all twenty fields, so a key that also moved a second field,
// or filled the wrong one, would fail.
TEST_F(RemoteControllerTest, EachKeyFillsItsOwnFieldWithItsType) {
    struct Row {
        const char* key;
        const char* json;   // a value unlike the field's default
        const char* field;  // the one field that moves: "name = kind value"
    };
    // Several keys are spelled unlike their field: "NativeAd" fills isNativeAd,
    // "crossPromoImageLink" fills imgLink, and "InsterstialAd" has to be written exactly so.
    // Switches that default to true are sent as false, and the others as true, so that each row
    // causes a visible change.
    const Row rows[] = {
        {"AdsPriority", "7", "adsPriority = int 7"},
        {"admobAds", "false", "admobAds = bool false"},
        {"unityAds", "false", "unityAds = bool false"},
        {"fbAds", "false", "fbAds = bool false"},
        {"crossPromoImage", "\"http://a/i.png\"", "crossPromoImg = text \"http://a/i.png\""},
        {"crossPromoImageLink", "\"http://a/s\"", "imgLink = text \"http://a/s\""},
        {"crossPromoImgModeSelection", "\"http://b/i.png\"",
         "crossPromoImgModeSelection = text \"http://b/i.png\""},
        {"crossPromoImageLinkModeSelection", "\"http://b/s\"",
         "crossPromoImageLinkModeSelection = text \"http://b/s\""},
        {"mainMenuAds", "false", "mainMenuAds = bool false"},
        {"gamePlaySmallBanner", "false", "gamePlaySmallBanner = bool false"},
        {"ModernModeAd", "true", "ModernModeAd = bool true"},
        {"CarSelectionAd", "true", "CarSelectionAd = bool true"},
        {"adaptiveBannerAd", "true", "adaptivebannerad = bool true"},
        {"NativeAd", "true", "isNativeAd = bool true"},
        {"AppOpenAd", "true", "isAppOpenAd = bool true"},
        {"GamePlayAd", "true", "isgameplayads = bool true"},
        {"TAP_TO_START", "true", "istaptostart = bool true"},
        {"MediumRectBanner", "true", "isMediumRectBanner = bool true"},
        {"GDPR", "true", "Enable_GDPR_in_Game = bool true"},
        {"InsterstialAd", "true", "isinterstitialAd = bool true"},
    };
    FirebaseManager& fm = startController();
    // A fetch starts when the connection returns, so each pass ends by going offline for a frame.
    // Without that the next row would never be fetched.
    for (const Row& row : rows) {
        serverSends(std::string("{\"") + row.key + "\": " + row.json + "}");
        online(true);
        t.step(3);
        ASSERT_TRUE(FirebaseManager::isVariablesFetched) << row.key;
        // Starts from the defaults and not from the previous row, because a successful fetch puts
        // a field whose key is absent back to its default. After the first row sets adsPriority to
        // 7, the second expects 1 again.
        std::vector<std::string> want = kNoKeys;
        // Takes the text before the first space: "adsPriority = int 7" gives "adsPriority".
        const std::string name = std::string(row.field).substr(0, std::string(row.field).find(' '));
        // The " = " is part of the match because one field name can begin another: crossPromoImg
        // alone would also match crossPromoImgModeSelection.
        for (std::string& f : want)
            if (f.rfind(name + " = ", 0) == 0) f = row.field;
        EXPECT_EQ(fields(fm), want) << row.key;
        online(false);
        t.step();
    }
    // Keys differing only in case are other keys: the server's spellings are exact.
    serverSends(R"({"gameplayad": true, "gdpr": true, "adsPriority": 5, "InterstitialAd": true})");
    online(true);
    t.step(3);
    // The last row's value is gone as well: none of the four spellings is recognised, so every
    // field is back at its default and adsPriority is 1, not 5.
    EXPECT_EQ(fields(fm), kNoKeys);
}

TEST_F(RemoteControllerTest, ASuccessLogsInitialisationThenEveryLoggedValueInTableOrder) {
    // Needed for the "analytics: Game_is_Started" line in the list below.
    recorder();
    serverSends(R"({"AdsPriority": 2.9, "admobAds": true, "unityAds": false, "crossPromoImage": "http://i",
                    "ModernModeAd": true, "NativeAd": true, "TAP_TO_START": true, "GDPR": true})");
    startController();
    // Cleared after the controller has started, so that the list begins with what the returning
    // connection caused.
    t.log.clear();
    online(true);
    t.step(3);
    // AdsPriority is logged as the raw 2.9, not as the converted 2, and keys the server left out
    // are logged with their defaults, such as True for fbAds. TAP_TO_START and GDPR are sent as
    // true but have no line: after the True of NativeAd just two False lines follow.
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{
                  "Remote-Config Ready!", "Fetching Remote-Config Data...",
                  "Firebase Successfully Initialized...", "Game_is_Started", "analytics: Game_is_Started",
                  // AdsPriority as it came, then the switches and links that are logged
                  "2.9", "True", "False", "True", "http://i", "", "", "", "True", "True", "True", "False",
                  "False", "True", "False", "False", "Fetched Successfully..."}));
    EXPECT_TRUE(FirebaseManager::isInitialized);
    EXPECT_TRUE(FirebaseManager::isVariablesFetched);
}

TEST_F(RemoteControllerTest, AdsPriorityTruncatesTowardZeroClampsAndRejectsNaN) {
    struct Row {
        const char* json;
        int expected;
        const char* errorLine;  // "" when none
    };
    // The fraction is cut before the range is checked, so 32767.9 becomes 32767 without an error
    // while 40000 is clamped with one. The text "inf" is read as infinity and clamped, "NaN"
    // leaves the field alone, and text that is no number counts as 0 without an error.
    const Row rows[] = {
        {"2.9", 2, ""},
        {"-1.5", -1, ""},
        {"32767.9", 32767, ""},
        {"-32768.9", -32768, ""},
        {"40000", 32767, "AdsPriority 40000 is out of range; adsPriority is 32767"},
        {"-1e9", -32768, "AdsPriority -1e+09 is out of range; adsPriority is -32768"},
        {"\"inf\"", 32767, "AdsPriority inf is out of range"},
        {"\"NaN\"", 5, "AdsPriority is not a number; adsPriority stays 5"},
        {"\"five\"", 0, ""},
    };
    FirebaseManager& fm = startController();
    for (const Row& row : rows) {
        // Each row first fetches a 5. That makes "stays 5" for NaN distinguishable from the
        // default 1 and from the 0 of unreadable text.
        serverSends(R"({"AdsPriority": 5})");
        online(true);
        t.step(3);
        ASSERT_EQ(fm.adsPriority, 5);
        // The connection has to drop before the second value can be fetched.
        online(false);
        t.step();
        serverSends(std::string(R"({"AdsPriority": )") + row.json + "}");
        // Leaves just the second fetch in the log, so an error line can be put down to this row's
        // value.
        t.log.clear();
        online(true);
        t.step(3);
        EXPECT_TRUE(FirebaseManager::isVariablesFetched) << row.json;
        EXPECT_EQ(fm.adsPriority, row.expected) << row.json;
        // An empty errorLine means that no line at error level may appear at all, whatever its
        // text.
        if (*row.errorLine) {
            EXPECT_TRUE(t.log.contains(row.errorLine)) << row.json;
        } else {
            for (const LogLine& l : t.log.lines())
                EXPECT_NE(l.level, LogLevel::Error) << row.json << ": " << l.text;
        }
        online(false);
        t.step();
    }
}

TEST_F(RemoteControllerTest, EachFetchOutcomeLogsItsLineAndKeepsTheEarlierValues) {
    struct Row {
        const char* outcome;
        // Changes the scripted service after a first fetch has succeeded, so that there are
        // earlier values to keep.
        std::function<void(RemoteScript&)> arrange;
        const char* line;  // the completion's log line
        bool fetched;
    };
    const Row rows[] = {
        {"success", [](RemoteScript&) {}, "Fetched Successfully...", true},
        {"throttled",
         [](RemoteScript& s) {
             s.fail = FetchFailure::Throttled;
             // The clock is set to 09:30:00 before the fetch; 125 seconds are two minutes and five
             // seconds, which gives the 09:32:05 in the expected line.
             s.throttleSeconds = 125;
         },
         "Fetch Throttled Until 2026-05-04T09:32:05", false},
        {"error", [](RemoteScript& s) { s.fail = FetchFailure::Error; }, "Fetch Failed For Unknown Reason...",
         false},
        // A second fetch started while the first is still going: the first sees it pending.
        {"pending", [](RemoteScript& s) { s.delaySeconds = 0.5; }, "Latest Fetch Call Still Pending...",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outcome);
        // The flags are static and outlive the controller of the previous row, so they are reset
        // along with the script.
        ClassRegistry::global().resetClassState();
        *script = RemoteScript{};
        serverSends(R"({"GamePlayAd": true, "AdsPriority": 3})");
        FirebaseManager& fm = startController();
        online(true);
        t.step(3);
        ASSERT_TRUE(FirebaseManager::isVariablesFetched);
        online(false);
        t.step();
        // Both values differ from the first reply, so the fields tell which fetch they came from:
        // false and 4 after a success, true and 3 after any other outcome.
        serverSends(R"({"GamePlayAd": false, "AdsPriority": 4})");
        row.arrange(*script);
        t.engine.clock().set({2026, 5, 4, 9, 30, 0});
        t.log.clear();
        online(true);
        t.step(2);
        if (std::string(row.outcome) == "pending") {
            // The delay is 0.5 s. The second fetch starts about 0.25 s after the first, and 0.3 s
            // later the first is past its end while the second still has about 0.2 s to go. The
            // first completion therefore finds a fetch pending and leaves isVariablesFetched
            // false.
            t.simulate(0.25);
            fm.FetchRemoteConfigDataAsync();
            t.simulate(0.3);  // the first has ended, the second not yet
        } else {
            t.step(2);
        }
        EXPECT_EQ(count(row.line), 1);
        EXPECT_EQ(FirebaseManager::isVariablesFetched, row.fetched);
        // Initialisation does not depend on the fetch: the flag is set even when the fetch fails.
        EXPECT_TRUE(FirebaseManager::isInitialized);
        EXPECT_EQ(fm.isgameplayads, !row.fetched) << "a failed fetch keeps the earlier values";
        EXPECT_EQ(fm.adsPriority, row.fetched ? 4 : 3);
        // No new fetch until the connection drops and returns.
        t.step(60);
        // The pending row counts two because the test called FetchRemoteConfigDataAsync once
        // itself. The 60 frames before this line add none while the connection lasts.
        EXPECT_EQ(count("Fetching Remote-Config Data..."), std::string(row.outcome) == "pending" ? 2 : 1);
        // A controller that starts beside a live one removes itself, so this one has to go before
        // the next row starts its own.
        t.engine.destroy(fm.gameObject());
        t.step();
    }
}

TEST_F(RemoteControllerTest, WithoutAConnectionNothingStarts) {
    recorder();
    FirebaseManager& fm = startController();
    t.step(60);
    EXPECT_FALSE(FirebaseManager::isInitialized);
    EXPECT_FALSE(FirebaseManager::isVariablesFetched);
    EXPECT_FALSE(t.log.contains("Game_is_Started"));
    EXPECT_FALSE(t.log.contains("Fetching"));
    EXPECT_EQ(fm.adsPriority, 1);
    // False here although kNoKeys has it true: the defaults for absent keys arrive with a
    // successful fetch, not with the controller.
    EXPECT_FALSE(fm.admobAds);
    EXPECT_EQ(fm.crossPromoImg, "");
}

TEST_F(RemoteControllerTest, EveryReturnOfTheConnectionInitialisesOnceAndALossClearsTheFlagsAtOnce) {
    recorder();
    serverSends(R"({"GamePlayAd": true})");
    FirebaseManager& fm = startController();
    struct Step {
        bool online;
        int frames;
        bool initialized, fetched;
        // A running total, because the log is not cleared between steps.
        int starts;  // "Game_is_Started" so far
    };
    // The steps build on one another. One offline frame is enough to drop both flags, while one
    // online frame is too short to set them. The last entry just lets that connection go on, and
    // the total rises to 3.
    const Step steps[] = {
        {true, 30, true, true, 1},
        {false, 1, false, false, 1},
        {false, 20, false, false, 1},
        {true, 30, true, true, 2},
        {false, 1, false, false, 2},
        {true, 1, false, false, 2},  // started, the dependency check not yet back
        {true, 30, true, true, 3},
    };
    int i = 0;
    for (const Step& s : steps) {
        online(s.online);
        t.step(s.frames);
        EXPECT_EQ(FirebaseManager::isInitialized, s.initialized) << "step " << i;
        EXPECT_EQ(FirebaseManager::isVariablesFetched, s.fetched) << "step " << i;
        EXPECT_EQ(count("Game_is_Started"), s.starts) << "step " << i;
        EXPECT_EQ(count("Remote-Config Ready!"), s.starts) << "step " << i;
        EXPECT_TRUE(fm.isgameplayads || i == 0) << "a loss keeps the fields, step " << i;
        ++i;
    }
}

TEST_F(RemoteControllerTest, AFailedDependencyCheckLogsItsStatusAndWaitsForTheNextConnection) {
    script->dependencies = DependencyStatus::Outdated;
    startController();
    online(true);
    t.step(30);
    EXPECT_EQ(count("Could not resolve all Firebase dependencies: outdated"), 1);
    EXPECT_FALSE(FirebaseManager::isInitialized);
    EXPECT_FALSE(t.log.contains("Fetching"));
    script->dependencies = DependencyStatus::Available;
    // The service would now answer well, but the check is made once for each return of the
    // connection, so these 30 frames change nothing.
    t.step(30);
    EXPECT_FALSE(FirebaseManager::isInitialized) << "no retry while the connection lasts";
    online(false);
    t.step();
    online(true);
    t.step(3);
    EXPECT_TRUE(FirebaseManager::isInitialized);
    EXPECT_TRUE(FirebaseManager::isVariablesFetched);
}

TEST_F(RemoteControllerTest, TheFetchTaskCompletesAfterTheCompletionRan) {
    FirebaseManager& fm = startController();
    // Calls the fetch directly, without going online first. Even with no delay scripted the task
    // is still open when the call returns and completes in the next step, by which time the
    // completion's line is in the log.
    auto task = fm.FetchRemoteConfigDataAsync();
    EXPECT_FALSE(task->completed);
    t.step();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(t.log.contains("Fetched Successfully..."));
}

}  // namespace
