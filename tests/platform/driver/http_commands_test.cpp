// The driver's loopback HTTP server: what `http serve|status|delay|clear` make it answer, and
// "{http}" standing for its address in later lines.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "platform/core/temp_folder.h"
#include "platform/driver/http_commands.h"
#include "platform/driver/scenario.h"
#include "scenes/debug/register_debug.h"
#include "scenes/debug/sandbox.h"

namespace platform {
namespace {

// Each run writes a script, plays it on a fresh host and returns the exit status with the printed
// text, so server settings have to be made within the script that relies on them.
class HttpCommands : public ::testing::Test {
protected:
    TempFolder folder{"http-commands"};
    // Refers into folder, so it has to be declared after it: members are initialised in
    // declaration order.
    const std::filesystem::path& dir = folder.path();
    // The content is plain text, so the image/png expected later cannot come from looking at the
    // bytes.
    void SetUp() override { std::ofstream(dir / "a.png", std::ios::binary) << "hello picture"; }

    /// Runs `script` (written as t.scn in the test's folder) with the http commands and a test
    /// command `get URL` that prints "STATUS TYPE BODY" as a client sees it.
    std::pair<int, std::string> run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before it is opened for reading below.
        std::ofstream(dir / "t.scn") << script;
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = "Sandbox";
        o.echoLog = false;
        scenes::debug::registerClasses();
        AppHost host(o, [](Engine& e) { scenes::registerSandbox(e); });
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        addHttpCommands(runner);
        runner.addCommand("get", [](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
            const std::string url = a.at(0).text;
            const auto slash = url.find('/', std::string("http://").size());
            httplib::Client client(url.substr(0, slash));
            // One second is shorter than the two-second delay the script sets, which is what turns
            // that request into "no answer".
            client.set_read_timeout(1, 0);
            auto res = client.Get(url.substr(slash).c_str());
            // The result is empty when no response arrived at all. A 404 or 500 is still a
            // response and is printed with its status.
            if (!res) c.out << "no answer\n";
            else c.out << res->status << " " << res->get_header_value("Content-Type") << " " << res->body << "\n";
        });
        std::ifstream in(dir / "t.scn");
        const int status = runner.run(in, (dir / "t.scn").string());
        return {status, out.str()};
    }
};

TEST_F(HttpCommands, ServesFilesStatusesAndDelaysAtItsAddress) {
    // Settings build on each other: the status replaces the file already served at /a.png, and the
    // delay applies to the existing /data. After the clear, /data is unknown and gives 404 at
    // once, so its delay is gone too.
    const auto [status, out] = run(
        "http serve /a.png a.png\n"
        "get {http}/a.png\n"
        "http serve /data a.png text/plain\n"
        "get {http}/data\n"
        "http status /a.png 500\n"
        "get {http}/a.png\n"
        "get {http}/missing\n"
        "http delay /data 2\n"
        "get {http}/data\n"
        "http clear\n"
        "get {http}/data\n");
    EXPECT_EQ(status, 0) << out;
    // A status without type or body leaves both separators, hence the two spaces after 500 and
    // 404.
    EXPECT_EQ(out,
              "200 image/png hello picture\n"
              "200 text/plain hello picture\n"
              "500  \n"
              "404  \n"
              "no answer\n"
              "404  \n");
}

TEST_F(HttpCommands, BadLinesAreScriptFaults) {
    // In turn: a file that does not exist, a path without its leading slash, a status of 99, a
    // delay of 61 and an unknown subcommand. Each gets its own run, as the first fault ends a
    // script with status 2.
    for (const char* line : {"http serve /a.png missing.png\n", "http serve a.png a.png\n", "http status /a 99\n",
                             "http delay /a 61\n", "http restart\n"}) {
        const auto [status, out] = run(line);
        EXPECT_EQ(status, 2) << line << out;
    }
}

}  // namespace
}  // namespace platform
