/*
 * Registers the `remote` script command, which edits a shared RemoteScript or waits for a fetch to
 * end. Each call reaches one dispatcher that picks a branch by the verb and the number of words.
 * Apart from `wait`, the branches only write to the script and run no frames; `wait` runs frames
 * and watches the fetch counters of the engine's RemoteSettings service. A faulty line throws
 * ScriptError, while a wait that runs out of time is recorded as a failed expectation and the
 * script goes on.
 */
#include "remote_commands.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/driver/scenario.h"
#include "platform/remote/remote_script.h"
#include "platform/remote/remote_settings.h"
#include "platform/remote/remote_value.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: remote set KEY VALUE | remote unset KEY | remote fail throttled S | remote fail error | remote "
    "ok | "
    "remote deps available|NAME | remote delay S | remote wait S";

/// A value as the backend would send it: quoted texts as written, true/false, or a number.
std::string valueArg(const ScriptToken& token) {
    // Quoting skips the number check, so 12abc is accepted in quotes but refused bare. The result
    // is text in every case, and the quotes leave no trace in it.
    if (token.quoted || token.text == "true" || token.text == "false") return token.text;
    if (!parseRemoteNumber(token.text))
        throw ScriptError{"remote set: \"" + token.text + "\" is not a number, true/false or a quoted text"};
    return token.text;
}

const char* statusName(FetchStatus s) {
    return s == FetchStatus::Success ? "success" : s == FetchStatus::Failure ? "failure" : "pending";
}

void wait(ScenarioRunner::Context& c, double limitSeconds) {
    using Clock = std::chrono::steady_clock;
    auto* remote = c.host.engine().service<RemoteSettings>();
    if (!remote) throw ScriptError{"this app has no remote-settings service"};
    const uint64_t started = remote->fetchesStarted(), ended = remote->fetchesEnded();
    const Clock::time_point limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(limitSeconds));
    // Set after the first frame that raised the started count. The end is tested in the same pass,
    // so a fetch that starts and ends within one frame reports about 0 ms. A limit of 0 skips the
    // loop and fails with "no fetch started".
    std::optional<Clock::time_point> sent;
    while (Clock::now() < limit) {
        c.runFrames(1);
        if (!sent && remote->fetchesStarted() > started) sent = Clock::now();
        if (sent && remote->fetchesEnded() > ended) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - *sent).count();
            c.out << "remote: fetch ended after " << std::llround(ms) << " ms ("
                  << statusName(remote->lastFetch().status) << ")\n";
            c.out.flush();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    c.fail("a fetch that ends within " + remoteNumberText(limitSeconds) + " s",
           sent ? "it was still going" : "no fetch started");
}

void remote(ScenarioRunner::Context& c, RemoteScript& script, const ScenarioRunner::Args& a) {
    const std::string verb = a.empty() ? "" : a[0].text;
    if (verb == "set" && a.size() == 3) {
        script.overrides[a[1].text] = valueArg(a[2]);
    } else if (verb == "unset" && a.size() == 2) {
        // The entry stays in the map without a value, which tells a key to be withheld from one no
        // command has named.
        script.overrides[a[1].text] = std::nullopt;
    } else if (verb == "fail" && a.size() == 3 && a[1].text == "throttled") {
        script.fail = FetchFailure::Throttled;
        script.throttleSeconds = numberArg(a[2], 0, 366 * 86400.0, "S");
    } else if (verb == "fail" && a.size() == 2 && a[1].text == "error") {
        script.fail = FetchFailure::Error;
    } else if (verb == "ok" && a.size() == 1) {
        // Only the failure mode is reset; overrides, dependencies and delay keep their values.
        script.fail = FetchFailure::None;
    } else if (verb == "deps" && a.size() == 2) {
        auto status = parseDependencyStatus(a[1].text);
        if (!status) throw ScriptError{"remote deps: unknown status \"" + a[1].text + "\""};
        script.dependencies = *status;
    } else if (verb == "delay" && a.size() == 2) {
        script.delaySeconds = numberArg(a[1], 0, 3600, "S");
    } else if (verb == "wait" && a.size() == 2) {
        wait(c, numberArg(a[1], 0, 600, "S"));
    } else {
        throw ScriptError{kUsage};
    }
}

}  // namespace

void addRemoteCommands(ScenarioRunner& runner, RemoteScript& script) {
    runner.addCommand("remote", [&script](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        remote(c, script, a);
    });
}

}  // namespace platform
