// The dashboard in a real browser: the collector binary runs on loopback, the played history is
// uploaded through platform/net, headless Chromium loads the page and runs its script, and the
// numbers in the resulting DOM are compared with the history's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <regex>

#include "collector_fixture.h"
#include "platform/net/http_client.h"

// POSIX leaves this declaration to the program; it is passed on so the child gets this process's
// environment.
extern char** environ;

namespace {

// The collector binary with its stdout on a pipe; stopped with SIGTERM when the test ends.
class CollectorProcess {
  public:
    explicit CollectorProcess(const std::string& db) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {CARPARK_COLLECTOR, "--db", db, "--port", "0"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, CARPARK_COLLECTOR, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // If this copy of the write end stayed open, fgets would never see the end of the output
        // when the child exits without printing, and would wait forever.
        close(out[1]);
        stdout_ = fdopen(out[0], "r");
        // "carpark-collector: listening on http://127.0.0.1:PORT/ (...)"
        char line[512];
        // Blocks until the first line, so a filled base_ also means that the collector has
        // announced its address. It was asked for port 0, so the real port is known only from this
        // line.
        if (pid_ > 0 && fgets(line, sizeof line, stdout_)) {
            std::cmatch m;
            if (std::regex_search(line, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)")))
                base_ = "http://127.0.0.1:" + m[1].str();
        }
    }
    ~CollectorProcess() {
        if (pid_ > 0) {
            // The read end stays open until the child has exited, so output written during its
            // shutdown still has a reader.
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (stdout_) fclose(stdout_);
    }
    /// "http://127.0.0.1:PORT", or "" when it did not start.
    const std::string& base() const { return base_; }

  private:
    pid_t pid_ = -1;
    FILE* stdout_ = nullptr;
    std::string base_;
};

// Gives what the command wrote to stdout. The exit status is dropped and a failed popen gives an
// empty string, so callers judge by the text alone.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Gives the first group of the first match. A pattern without a group gives an empty string on a
// match, still different from "(missing)". A dot does not match a line break, so .*? works only
// within one line of the page.
std::string textOf(const std::string& html, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(html, m, std::regex(pattern)) ? m[1].str() : "(missing)";
}

TEST(DashboardInBrowser, ShowsThePlayedNumbers) {
    const std::string chromium = run("command -v chromium");
    ASSERT_FALSE(chromium.empty()) << "chromium is not installed: scripts/deps.sh chromium";

    collector_test::TempFolder folder;
    // Declared after the folder, so the process is stopped before the folder with its database
    // goes.
    CollectorProcess collector(folder / "events.db");
    ASSERT_FALSE(collector.base().empty()) << "the collector did not start";

    // Upload the history in three batches, and the second one twice.
    const auto names = collector_test::playedEvents();
    // The history has 64 events, so the batches hold 21, 21 and 22. Each has a session of its own,
    // and they start an hour apart.
    const std::size_t third = names.size() / 3;
    const std::vector<std::string> bodies = {
        collector_test::batchBody("a", {names.begin(), names.begin() + third}, 0),
        collector_test::batchBody("b", {names.begin() + third, names.begin() + 2 * third}, 0, 1766624400000),
        collector_test::batchBody("c", {names.begin() + 2 * third, names.end()}, 0, 1766628000000),
    };
    platform::MainThreadQueue queue;
    platform::Log log(false);
    platform::HttpClient http(queue, log);
    int answered = 0;
    for (const auto* body : {&bodies[0], &bodies[1], &bodies[1], &bodies[2]}) {
        platform::HttpRequest request;
        request.method = platform::HttpMethod::Post;
        request.url = collector.base() + "/v1/batches";
        request.body = *body;
        http.send(request, [&](const platform::HttpResponse& r) {
            EXPECT_EQ(r.status, 200) << r.body << httpErrorName(r.error);
            ++answered;
        });
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The callbacks are run by draining the queue here, and the 20-second limit keeps a lost
    // answer from hanging the test.
    while (answered < 4 && std::chrono::steady_clock::now() < end) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answered, 4);

    // --dump-dom prints the page after its script has run, with 5000 ms of virtual time to do so.
    // The profile lies in the scratch folder, and timeout ends a browser that hangs.
    const std::string dom =
        run("timeout 90 chromium --headless --no-sandbox --disable-gpu --no-first-run "
            "--user-data-dir=" +
            (folder / "chromium").string() + " --virtual-time-budget=5000 --dump-dom " + collector.base() +
            "/ 2>/dev/null");
    ASSERT_NE(dom.find("collector live"), std::string::npos) << dom.substr(0, 4000);

    for (const auto& l : collector_test::playedLevels()) {
        // The lazy group stops at the first closing tag, so the lookups below see this row alone.
        // modern 2 had no events but still needs a row, as modern 3 was played; its rate is a
        // dash, there being no starts to divide by.
        const std::string row = textOf(dom, "<tr data-mode=\"" + std::string(l.mode) + "\" data-level=\"" +
                                                std::to_string(l.level) + "\">(.*?)</tr>");
        SCOPED_TRACE(std::string(l.mode) + " " + std::to_string(l.level) + ": " + row);
        EXPECT_EQ(textOf(row, R"(class="starts">([^<]*)<)"), std::to_string(l.starts));
        EXPECT_EQ(textOf(row, R"(class="completes">([^<]*)<)"), std::to_string(l.completes));
        EXPECT_EQ(textOf(row, R"(class="fails">([^<]*)<)"), std::to_string(l.fails));
        EXPECT_EQ(textOf(row, R"(<span>([^<]*)</span>)"), l.failRate);
    }
    EXPECT_EQ(textOf(dom, R"(data-level="4")"), "(missing)") << "levels past the last played one";
    const auto kpi = [&](const char* id) {
        return textOf(dom, "id=\"kpi-" + std::string(id) + "\">.*?class=\"value\">([^<]*)<");
    };
    EXPECT_EQ(kpi("events"), std::to_string(names.size()));
    // Four uploads were answered, but the repeated one must not count.
    EXPECT_EQ(kpi("batches"), "3");
    EXPECT_EQ(kpi("sessions"), "3");
    EXPECT_EQ(kpi("starts"), "25");
    EXPECT_EQ(kpi("completes"), "10");
    // Fails are 3 + 4 + 0 + 5 = 12, and 12 / 25 starts is 48.0%. Counting _Level_Failed_3 as well
    // would give 13 / 25, or 52.0%.
    EXPECT_EQ(kpi("failrate"), "48.0%");
    const auto topCount = [&](const std::string& name) {
        return textOf(dom, "<tr data-event=\"" + name +
                               "\"><td class=\"name\">[^<]*</td>"
                               "<td class=\"count\">([^<]*)<");
    };
    // The pattern contains a closing parenthesis followed by a quote, which would end a plain raw
    // string, hence the re delimiter. The most frequent event must come first: 12 against 10 for
    // City_Level_Start_1.
    EXPECT_EQ(textOf(dom, R"re(<tbody><tr data-event="([^"]*)")re"), "Play_Button_Pressed");
    EXPECT_EQ(topCount("Play_Button_Pressed"), "12");
    EXPECT_EQ(topCount("Game_is_Started"), "4");
    EXPECT_NE(dom.find("id=\"chart-city\""), std::string::npos);
    EXPECT_NE(dom.find("id=\"chart-timeline\""), std::string::npos);
}

}  // namespace
