// The scenario runner in-process: exit statuses, failure lines and script errors.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/temp_folder.h"
#include "platform/driver/scenario.h"
#include "platform/driver/screenshot_command.h"
#include "platform/driver/ui_commands.h"
#include "platform/host/runtime.h"
#include "platform/ui/ui_module.h"
#include "scenes/debug/register_debug.h"
#include "scenes/debug/sandbox.h"

namespace platform {
namespace {

// Feeds short text scripts to a scenario runner and checks the exit status together with the text
// it prints. The fixture builds a new host, runtime and runner for each script, while the data
// folder stays the same for the whole of one test. Status 0 means the script ran and its
// expectations held, 1 that an expectation failed, and 2 that a line could not be carried out.
// Failure messages start with the script name and line number, so the position of a line within a
// script string matters to the tests.
struct Outcome {
    int status;
    std::string out;
};

class Scenario : public ::testing::Test {
protected:
    TempFolder folder{"scenario-test"};
    // Refers into `folder`, so `folder` has to be declared first: members are initialised in the
    // order of their declaration.
    const std::filesystem::path& dir = folder.path();
    /// Runs `script` on the sandbox; with `withInput`, the app also has input and UI modules.
    Outcome run(const std::string& script, bool withInput = false) {
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = "Sandbox";
        o.echoLog = false;
        scenes::debug::registerClasses();
        // The lambda sets up the engine. A plain run stops after the sandbox, so scripts in such a
        // run meet an engine without the input and UI services.
        AppHost host(o, [withInput](Engine& e) {
            scenes::registerSandbox(e);
            if (!withInput) return;
            auto input = std::make_shared<InputModule>();
            e.setService<InputModule>(input);
            // The UI module is constructed from the input module, so the input module has to exist
            // by now.
            e.setService<UiModule>(std::make_shared<UiModule>(*input));
            e.addModule(*input);
        });
        // Screenshots are refused before anything is drawn, so the runtime needs no graphics.
        RuntimeOptions ro;
        ro.assetsDir = Runtime::defaultAssetsDir();
        ro.audioDevice = false;
        Runtime runtime(host.log(), ro);
        std::ostringstream out;
        // The runner works on the host, the stream and the runtime declared above it. Locals are
        // destroyed in reverse order, so it goes before them.
        ScenarioRunner runner(host, out);
        addUiCommands(runner);
        addScreenshotCommand(runner, runtime);
        std::istringstream in(script);
        // The name given here is only a label for messages, which is why the tests look for
        // "t.scn:LINE:"; the script itself comes from the string stream.
        int status = runner.run(in, "t.scn");
        return {status, out.str()};
    }
};

TEST_F(Scenario, FailedExpectationsPrintOneLineEachAndExitOne) {
    Outcome r = run("start\nexpect SandboxCounter.count == 3\nexpect scene Elsewhere\nexpect store x == 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "FAIL t.scn:2: expected SandboxCounter.count == 3 but found 0\n"
              "FAIL t.scn:3: expected scene \"Elsewhere\" but found scene \"Sandbox\"\n"
              "FAIL t.scn:4: expected store x == 1 but found absent\n");
}

TEST_F(Scenario, ScriptFaultsStopTheRunWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {
             Case{"start\nfly away\nexpect scene Nowhere\n", "t.scn:2: unknown command \"fly\""},
             Case{"call Nobody.add 1\n", "t.scn:1: no class named Nobody"},
             Case{"call SandboxCounter.jump\n", "t.scn:1: SandboxCounter has no operation jump"},
             Case{"expect SandboxCounter.height == 1\n", "t.scn:1: SandboxCounter has no field height"},
             Case{"call SandboxCounter.add many\n", "t.scn:1: add needs an int argument"},
             Case{"frames -3\n", "t.scn:1: N must be a whole number"},
             Case{"expect SandboxCounter.label == \"open\n", "t.scn:1: unterminated quote"},
             Case{"store set k int 1.5\n", "t.scn:1: not a 32-bit int"},
             Case{"clock 2026-02-30T00:00:00\n", "t.scn:1: not a date and time"},
             Case{"start Nowhere\n", "t.scn:1: no scene named \"Nowhere\""},
             // Run lengths are bounded before any conversion, so none runs for ever or wraps to 0.
             Case{"frames 9223372036854775807\n", "t.scn:1: N must be at most 1000000"},
             Case{"frames 99999999999999999999\n", "t.scn:1: N must be a whole number"},
             Case{"frames 1000001\n", "t.scn:1: N must be at most 1000000"},
             Case{"seconds 1e12\n", "t.scn:1: S of 1e+12 s is more than 1000000 frames"},
             Case{"seconds 1e300\n", "t.scn:1: S of 1e+300 s is more than 1000000 frames"},
             Case{"dt 10\nseconds 1e308\n", "t.scn:2: S of 1e+308 s is more than 1000000 frames"},
             Case{"seconds -1\n", "t.scn:1: S must be a number of seconds >= 0"},
             Case{"seconds nan\n", "t.scn:1: S must be a number of seconds >= 0"},
             Case{"dt 1e-300\n", "t.scn:1: the frame time must be from 0.0001 to 10 s"},
             Case{"dt 0\n", "t.scn:1: the frame time must be from"},
             Case{"dt 11\n", "t.scn:1: the frame time must be from"},
             Case{"dt inf\n", "t.scn:1: the frame time must be from"},
             Case{"dt 0.0001\nseconds 101\n", "t.scn:2: S of 101 s is more than 1000000 frames"},
             // A key no keyboard has, or a name with a control character in it.
             Case{"key press NOTAKEY\n", "t.scn:1: no key named \"NOTAKEY\""},
             Case{"key down \"\"\n", "t.scn:1: no key named \"\""},
             Case{"key up \"\x01\"\n", "t.scn:1: no key named"},
             Case{"key down ab\n", "t.scn:1: no key named \"ab\""},
             // Numbers the store cannot hold as they are written.
             Case{"store set k float 1e300\n", "t.scn:1: not a finite 32-bit float: 1e300"},
             Case{"store set k float -3.5e38\n", "t.scn:1: not a finite 32-bit float"},
             Case{"store set k float inf\n", "t.scn:1: not a number: \"inf\""},
             Case{"store set k float nan\n", "t.scn:1: not a number: \"nan\""},
             Case{"store set k int 2147483648\n", "t.scn:1: not a 32-bit int"},
         }) {
        // These runs have no input module, so a bad key name has to be reported as such even where
        // no keyboard input exists.
        Outcome r = run(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        // Looks for a fragment, since some cases give only the start of the message.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(Scenario, PadCommandsTakeSdlNamesAndValuesInTheirRange) {
    // Covers both ends of the stick range, -1 and 1, and the low end of the trigger range, 0. The
    // closing frame runs the engine with these values set.
    Outcome ok = run("start\npad button start down\npad button start up\npad axis leftx -1\n"
                     "pad axis righty 1\npad axis righttrigger 0.5\npad axis lefttrigger 0\nframes 1\n",
                     true);
    EXPECT_EQ(ok.status, 0) << ok.out;
    struct Case {
        const char* script;
        const char* message;
    };
    // Pad names are matched by case: "A" is unknown, while "a" passes the name check and fails
    // only on the word "press". Triggers refuse the negative values that sticks accept.
    for (const Case& c : {
             Case{"pad button A down\n", "t.scn:1: no gamepad button named \"A\""},
             Case{"pad button triangle up\n", "no gamepad button named \"triangle\""},
             Case{"pad button a press\n", "usage: pad button NAME down|up"},
             Case{"pad axis nostick 0\n", "no gamepad axis named \"nostick\""},
             Case{"pad axis leftx 1.5\n", "VALUE must be a number from -1 to 1, not \"1.5\""},
             Case{"pad axis lefttrigger -0.2\n", "VALUE must be a number from 0 to 1"},
             Case{"pad axis leftx far\n", "VALUE must be a number"},
             Case{"pad axis leftx\n", "usage: pad"},
             Case{"pad stick leftx 0\n", "usage: pad"},
         }) {
        Outcome r = run(c.script, true);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(Scenario, RunsAtTheBoundsAndTakesKeysInAnyCaseOfTheirName) {
    // 3600 s at 10 s a frame is 360 frames, and 0.01 s at 0.0001 s a frame adds 100, giving 460.
    // 3.4e38 lies just under the largest 32-bit float, and 1e-300 is accepted although it is too
    // small for one. "LEFT" and "left" name the same key, and "keypad 5" needs quotes for its
    // space.
    Outcome r = run("start\ndt 10\nseconds 3600\nexpect SandboxCounter.frames == 360\n"
                    "dt 0.0001\nseconds 0.01\nexpect SandboxCounter.frames == 460\n"
                    "store set big float 3.4e38\nstore set tiny float 1e-300\nexpect store big > 3e38\n"
                    "key press Space\nkey down LEFT\nkey up left\nkey press \"keypad 5\"\n",
                    true);
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Scenario, AScreenshotIntoAMissingFolderFailsAndMakesNoFolder) {
    const std::filesystem::path missing = dir / "no" / "such";
    Outcome r = run("start\nscreenshot " + (missing / "shot.png").string() + "\n");
    // A screenshot that cannot be written counts as a failed expectation, status 1, and not as a
    // script fault.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("expected the screenshot written to " + (missing / "shot.png").string() + " but found no folder"),
              std::string::npos)
        << r.out;
    // Checks the upper of the two missing levels, so creating either of them would be noticed.
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(Scenario, CommentsBlankLinesAndQuotesAreTokensAsWritten) {
    // With the C++ escapes removed, the label is written "a # b \"c\"" in the script. The hash
    // inside the quotes must not start a comment, and the escaped quotes must not end the token.
    Outcome r = run("# a comment\n\n  start   # trailing comment\ncall SandboxCounter.setLabel \"a # b \\\"c\\\"\"\n"
                "expect SandboxCounter.label == \"a # b \\\"c\\\"\"\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Scenario, TheHashCoversTransformsFieldsAndTheStore) {
    // Runs the same seed and frame count each time, with `extra` placed just before the hash is
    // printed, so a different result comes from `extra` alone.
    auto hashOf = [&](const std::string& extra) {
        Outcome r = run("seed 3\nstart\nframes 2\n" + extra + "print hash\n");
        EXPECT_EQ(r.status, 0) << r.out;
        // Empties the data folder so that nothing saved by one run can change the hash of the
        // next.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return r.out;
    };
    std::string base = hashOf("");
    // Two equal runs must agree first; otherwise the differences checked below would prove
    // nothing.
    EXPECT_EQ(base, hashOf(""));
    EXPECT_NE(base, hashOf("call SandboxCounter.add 1\n"));
    EXPECT_NE(base, hashOf("store set k int 1\n"));
    // Walking shows only as time passes, hence the extra second of frames.
    EXPECT_NE(base, hashOf("call SandboxCounter.startWalking\nseconds 1\n"));
}

}  // namespace
}  // namespace platform
