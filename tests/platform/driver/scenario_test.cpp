// The scenario runner in-process: exit statuses, failure lines and script errors.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/driver/scenario.h"
#include "scenes/debug/sandbox.h"

namespace platform {
namespace {

struct Outcome {
    int status;
    std::string out;
};

class Scenario : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "scenario-test-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    Outcome run(const std::string& script) {
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = "Sandbox";
        o.echoLog = false;
        AppHost host(o, [](Engine& e) { scenes::registerSandbox(e); });
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        std::istringstream in(script);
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
         }) {
        Outcome r = run(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(Scenario, CommentsBlankLinesAndQuotesAreTokensAsWritten) {
    Outcome r = run("# a comment\n\n  start   # trailing comment\ncall SandboxCounter.setLabel \"a # b \\\"c\\\"\"\n"
                "expect SandboxCounter.label == \"a # b \\\"c\\\"\"\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Scenario, TheHashCoversTransformsFieldsAndTheStore) {
    auto hashOf = [&](const std::string& extra) {
        Outcome r = run("seed 3\nstart\nframes 2\n" + extra + "print hash\n");
        EXPECT_EQ(r.status, 0) << r.out;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return r.out;
    };
    std::string base = hashOf("");
    EXPECT_EQ(base, hashOf(""));
    EXPECT_NE(base, hashOf("call SandboxCounter.add 1\n"));
    EXPECT_NE(base, hashOf("store set k int 1\n"));
    EXPECT_NE(base, hashOf("call SandboxCounter.startWalking\nseconds 1\n"));
}

}  // namespace
}  // namespace platform
