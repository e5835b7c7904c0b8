// Analytics events: both forms of LogCustomEvent reach the recorder in sending order, with the
// debug log line first, and the driver's commands read them back.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/temp_folder.h"
#include "platform/driver/analytics_commands.h"
#include "platform/driver/scenario.h"
#include "services_fixture.h"

using namespace platform;

namespace {

// Copies the text of each log line in log order and leaves the level out, so that a test can
// compare a whole log with one list of strings.
std::vector<std::string> logTexts(const Log& log) {
    std::vector<std::string> out;
    for (const LogLine& l : log.lines()) out.push_back(l.text);
    return out;
}

TEST_F(ServicesTest, BothFormsAreLoggedThenSentInOrderWhateverTheServicesState) {
    AnalyticsRecorder& events = recorder();
    // The scene callback just creates the controller. Its start hook runs in the step after it and
    // fills FirebaseManager::Instance, which is dereferenced below, so both calls are needed.
    t.start("Loading", [&](Engine&) { controller("Firebase"); });
    t.step();
    ASSERT_FALSE(FirebaseManager::isInitialized);  // nothing started: events go out all the same
    // Drops the start-up lines, because the log is compared as a whole at the end and has to hold
    // nothing but the four calls below.
    t.log.clear();
    FirebaseManager& fm = *FirebaseManager::Instance;
    fm.LogCustomEvent("City_Level_Start_12");
    // This form joins its three arguments with underscores into one event name: "city",
    // "Level_Failed" and 12 give "city_Level_Failed_12". An empty first argument keeps its
    // underscore, as in "_Level_Complete_7".
    fm.LogCustomEvent("city", "Level_Failed", 12);
    fm.LogCustomEvent("", "Level_Complete", 7);  // no saved mode: the empty name leads
    fm.LogCustomEvent("modern", "Level_Complete", 30);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"City_Level_Start_12", "city_Level_Failed_12",
                                                        "_Level_Complete_7", "modern_Level_Complete_30"}));
    // Mode and level number travel inside the name, so neither form leaves parameters on the
    // event.
    for (const AnalyticsEvent& e : events.events()) EXPECT_TRUE(e.parameters.empty()) << e.name;
    // Each call leaves two lines, the bare name and then the recorder's line with its "analytics:
    // " prefix. Four calls give eight lines, and the pairing shows that the log line is written
    // before the event is sent.
    EXPECT_EQ(logTexts(t.log), (std::vector<std::string>{
                                   "City_Level_Start_12", "analytics: City_Level_Start_12",
                                   "city_Level_Failed_12", "analytics: city_Level_Failed_12",
                                   "_Level_Complete_7", "analytics: _Level_Complete_7",
                                   "modern_Level_Complete_30", "analytics: modern_Level_Complete_30"}));
}

TEST_F(ServicesTest, WithoutARecorderAnEventIsOnlyLogged) {
    t.start("Loading", [&](Engine&) { controller("Firebase"); });
    t.step();
    t.log.clear();
    // recorder() is not called in this test, so the bare name is the one line expected; the call
    // still has to return normally.
    FirebaseManager::Instance->LogCustomEvent("Game_is_Started");
    EXPECT_EQ(logTexts(t.log), std::vector<std::string>{"Game_is_Started"});
}

TEST(AnalyticsRecorder, KeepsParametersAndForgetsEverythingOnClear) {
    Log log(false);
    // The recorder writes to this log, so the log is declared first and is destroyed after it.
    AnalyticsRecorder r(log);
    r.logEvent("Car_Selected_3", {{"coins", "1150"}, {"mode", "city"}});
    r.logEvent("Play_Button_Pressed");
    EXPECT_TRUE(r.contains("Play_Button_Pressed"));
    // A lookup compares the whole name: "Play_Button" is a prefix of a recorded event and still
    // does not match.
    EXPECT_FALSE(r.contains("Play_Button"));
    EXPECT_EQ(r.events()[0].parameters, (std::vector<AnalyticsParameter>{{"coins", "1150"}, {"mode", "city"}}));
    // Parameters follow the name as name=value pairs in the order they were passed.
    EXPECT_TRUE(log.contains("analytics: Car_Selected_3 coins=1150 mode=city"));
    r.clear();
    EXPECT_TRUE(r.events().empty());
    EXPECT_FALSE(r.contains("Play_Button_Pressed"));
    EXPECT_TRUE(log.contains("analytics: Play_Button_Pressed")) << "the log keeps its lines";
}

// --- the driver's commands ---------------------------------------------------------------------

struct Outcome {
    // 0 when every expectation held, 1 when some failed but the script ran on, 2 when a malformed
    // line stopped it.
    int status;
    std::string out;
};

class AnalyticsScenario : public ::testing::Test {
protected:
    TempFolder folder{"analytics-scenario"};
    // Initialised from folder, and members are initialised in declaration order, so folder has to
    // stay above this line.
    const std::filesystem::path& dir = folder.path();
    void SetUp() override { registerServices(); }
    // Plays a script held in a string against a new host and returns the runner's status with all
    // it printed. The host callback supplies the recorder and the scene, and the analytics
    // commands are added before the script is read.
    Outcome run(const std::string& script, bool withRecorder = true) {
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = "Loading";
        o.echoLog = false;
        // One recorder for the whole process, as the game's runtime keeps it.
        std::shared_ptr<AnalyticsRecorder> events;
        // The callback captures events by reference, so events is declared before the host and
        // outlives it. If the callback runs again, the same recorder goes to the next engine with
        // its events still in it.
        AppHost host(o, [&](Engine& e) {
            if (withRecorder) {
                if (!events) events = std::make_shared<AnalyticsRecorder>(e.log());
                e.setService<AnalyticsRecorder>(events);
            }
            e.registerScene("Loading", [](Engine& b) { b.createObject("Firebase").addComponent<FirebaseManager>(); });
        });
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        addAnalyticsCommands(runner);
        std::istringstream in(script);
        // The script name serves as the label in messages, as in "t.scn:5:".
        int status = runner.run(in, "t.scn");
        return {status, out.str()};
    }
};

TEST_F(AnalyticsScenario, EventsAreExpectedSinceTheLastClearAndPrintedInOrder) {
    // "Early" is sent before the clear, so the empty expectation passes only if the clear dropped
    // it. The double space in the later list shows that names are split on runs of blanks. The
    // last two lines check that other forms of expect and print still work beside the analytics
    // ones.
    Outcome r = run(
        "start\nframes 1\n"
        "call FirebaseManager.LogCustomEvent Early\n"
        "events clear\n"
        "expect events \"\"\n"
        "call FirebaseManager.LogCustomEvent Play_Button_Pressed\n"
        "call FirebaseManager.LogCustomEvent City_Mode_Selected\n"
        "expect event City_Mode_Selected\n"
        "expect events \"Play_Button_Pressed  City_Mode_Selected\"\n"
        "print events\n"
        "expect scene Loading\n"
        "print FirebaseManager.adsPriority\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // Expectations that hold print nothing, so the output is just that of the two print commands.
    EXPECT_EQ(r.out, "Play_Button_Pressed\nCity_Mode_Selected\nFirebaseManager.adsPriority = 1\n");
}

TEST_F(AnalyticsScenario, MissingOrMisorderedEventsFailWithWhatWasSent) {
    Outcome r = run(
        "start\nframes 1\n"
        "call FirebaseManager.LogCustomEvent A\n"
        "call FirebaseManager.LogCustomEvent B\n"
        "expect event C\n"
        "expect events \"B A\"\n"
        "expect events \"A\"\n"
        "expect event A\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "FAIL t.scn:5: expected event \"C\" but found events \"A B\"\n"
              "FAIL t.scn:6: expected events \"B A\" but found events \"A B\"\n"
              "FAIL t.scn:7: expected events \"A\" but found events \"A B\"\n");
}

TEST_F(AnalyticsScenario, MalformedLinesStopTheRun) {
    struct Case {
        // Each script is a single line without "start", so the message has to come without the
        // scene having been started.
        const char* script;
        bool withRecorder;
        const char* message;
    };
    for (const Case& c : {
             Case{"events wipe\n", true, "t.scn:1: usage: events clear"},
             Case{"expect event\n", true, "t.scn:1: usage: expect event NAME"},
             Case{"expect events A B\n", true, "t.scn:1: usage: expect events \"A B C\""},
             Case{"expect event A\n", false, "t.scn:1: this app has no analytics recorder"},
             Case{"expect\n", true, "t.scn:1: usage: expect WHAT"},
             Case{"print\n", true, "t.scn:1: usage: print"},
         }) {
        Outcome r = run(c.script, c.withRecorder);
        EXPECT_EQ(r.status, 2) << c.script;
        // Searches for the message instead of comparing the whole output, so usage texts may go on
        // after the part given here.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << r.out;
    }
}

}  // namespace
