/*
 * Lets a script inspect, clear and deliver the analytics events of the running app. Name checks
 * and printing read the AnalyticsRecorder, while delivery and the queued and uploaded counts go
 * through the AnalyticsService; both are looked up in the engine when a line runs, so no pointer
 * is kept between lines. `expect` and `print` wrap the commands registered earlier under those
 * names and pass unknown forms to delegate(). A check of `uploaded` belongs after `analytics
 * flush`, which waits for the answers.
 */
#include "analytics_commands.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/analytics/analytics_recorder.h"
#include "platform/analytics/analytics_service.h"
#include "platform/driver/scenario.h"

namespace platform {

namespace {

AnalyticsRecorder& recorder(ScenarioRunner::Context& c) {
    auto* r = c.host.engine().service<AnalyticsRecorder>();
    if (!r) throw ScriptError{"this app has no analytics recorder"};
    return *r;
}

AnalyticsService& service(ScenarioRunner::Context& c) {
    auto* s = c.host.engine().service<AnalyticsService>();
    if (!s) throw ScriptError{"this app has no analytics service"};
    return *s;
}

/// Delivers everything now and runs frames until the answers are in (15 s of wall time at most):
/// the collector answers on its own threads, however fast the frames go.
void flush(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 1 || a[0].text != "flush") throw ScriptError{"usage: analytics flush"};
    Engine& engine = c.host.engine();
    service(c).flush(engine.clocks().realTime);
    // The limit is wall time because frames may run faster than real time, so a frame count would
    // not bound the wait. When it passes, the loop ends without reporting a failure; a script that
    // depends on the delivery follows with `expect queued` or `expect uploaded`.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The service and the engine's clock are asked afresh on each pass, since runFrames moves the
    // engine on in between.
    while (service(c).status(engine.clocks().realTime).sending && std::chrono::steady_clock::now() < deadline) {
        // Leaves the collector's threads time to answer; without the pause the loop would spin
        // through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        c.runFrames(1);
    }
}

// `a` is the count found and `b` the one in the script, so the operator reads as written there:
// `queued >= 3` with 5 queued tests 5 >= 3 and holds.
bool holds(const std::string& op, int64_t a, int64_t b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    throw ScriptError{"OP must be one of == != < <= > >="};
}

/// `expect queued OP N` and `expect uploaded OP N`.
void expectCount(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 3) throw ScriptError{"usage: expect " + a[0].text + " OP N"};
    // Whole numbers up to 1e12 are exact in a double and fit an int64_t, so the cast loses nothing
    // but a fraction.
    const auto want = static_cast<int64_t>(numberArg(a[2], 0, 1e12, "N"));
    AnalyticsService& s = service(c);
    // The wrapper lets two words through to here, so anything other than `queued` means
    // `uploaded`.
    const int64_t have = a[0].text == "queued" ? s.queued() : s.totals().uploaded;
    if (!holds(a[1].text, have, want))
        c.fail(a[0].text + " " + a[1].text + " " + std::to_string(want), a[0].text + " " + std::to_string(have));
}

/// The names joined by single spaces, in quotes: how both sides of a failure are shown.
std::string quotedList(const std::vector<std::string>& names) {
    std::string out = "\"";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? " " : "") + names[i];
    return out + "\"";
}

// Splits on runs of whitespace, so extra spaces yield no empty names and "" gives an empty list,
// which is how a script expects no events.
std::vector<std::string> splitNames(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string name; in >> name;) out.push_back(name);
    return out;
}

void expectEvents(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    AnalyticsRecorder& r = recorder(c);
    if (a[0].text == "event") {
        if (a.size() != 2) throw ScriptError{"usage: expect event NAME"};
        if (!r.contains(a[1].text)) c.fail("event \"" + a[1].text + "\"", "events " + quotedList(r.names()));
        return;
    }
    if (a.size() != 2) throw ScriptError{"usage: expect events \"A B C\""};
    std::vector<std::string> want = splitNames(a[1].text);
    std::vector<std::string> have = r.names();
    // Order and repeats count: wanting "A B" fails when the recorder holds A, B, B.
    if (want != have) c.fail("events " + quotedList(want), "events " + quotedList(have));
}

/// `fallback` as registered before; a ScriptError if there was none.
void delegate(const ScenarioRunner::Command& fallback, ScenarioRunner::Context& c, const ScenarioRunner::Args& a,
              const char* usage) {
    if (!fallback) throw ScriptError{std::string("usage: ") + usage};
    fallback(c, a);
}

}  // namespace

void addAnalyticsCommands(ScenarioRunner& runner) {
    runner.addCommand("analytics", flush);
    runner.addCommand("events", [](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (a.size() != 1 || a[0].text != "clear") throw ScriptError{"usage: events clear"};
        recorder(c).clear();
    });
    // The earlier command must be taken before the name is registered again; the lambda keeps the
    // copy for the forms it does not know.
    ScenarioRunner::Command expect = runner.command("expect");
    runner.addCommand("expect", [expect](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (!a.empty() && !a[0].quoted && (a[0].text == "event" || a[0].text == "events")) return expectEvents(c, a);
        if (!a.empty() && !a[0].quoted && (a[0].text == "queued" || a[0].text == "uploaded")) return expectCount(c, a);
        delegate(expect, c, a, "expect WHAT ...");
    });
    ScenarioRunner::Command print = runner.command("print");
    runner.addCommand("print", [print](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (a.size() == 1 && !a[0].quoted && a[0].text == "events") {
            for (const AnalyticsEvent& e : recorder(c).events()) c.out << AnalyticsRecorder::describe(e) << "\n";
            c.out.flush();
            return;
        }
        delegate(print, c, a, "print events|...");
    });
}

}  // namespace platform
