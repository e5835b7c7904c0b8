#include "remote_commands.h"

#include "platform/driver/scenario.h"
#include "platform/remote/remote_script.h"
#include "platform/remote/remote_value.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: remote set KEY VALUE | remote unset KEY | remote fail throttled S | remote fail error | remote ok | "
    "remote deps available|NAME | remote delay S";

/// A value as the backend would send it: quoted texts as written, true/false, or a number.
std::string valueArg(const ScriptToken& token) {
    if (token.quoted || token.text == "true" || token.text == "false") return token.text;
    if (!parseRemoteNumber(token.text))
        throw ScriptError{"remote set: \"" + token.text + "\" is not a number, true/false or a quoted text"};
    return token.text;
}

void remote(RemoteScript& script, const ScenarioRunner::Args& a) {
    const std::string verb = a.empty() ? "" : a[0].text;
    if (verb == "set" && a.size() == 3) {
        script.overrides[a[1].text] = valueArg(a[2]);
    } else if (verb == "unset" && a.size() == 2) {
        script.overrides[a[1].text] = std::nullopt;
    } else if (verb == "fail" && a.size() == 3 && a[1].text == "throttled") {
        script.fail = FetchFailure::Throttled;
        script.throttleSeconds = numberArg(a[2], 0, 366 * 86400.0, "S");
    } else if (verb == "fail" && a.size() == 2 && a[1].text == "error") {
        script.fail = FetchFailure::Error;
    } else if (verb == "ok" && a.size() == 1) {
        script.fail = FetchFailure::None;
    } else if (verb == "deps" && a.size() == 2) {
        auto status = parseDependencyStatus(a[1].text);
        if (!status) throw ScriptError{"remote deps: unknown status \"" + a[1].text + "\""};
        script.dependencies = *status;
    } else if (verb == "delay" && a.size() == 2) {
        script.delaySeconds = numberArg(a[1], 0, 3600, "S");
    } else {
        throw ScriptError{kUsage};
    }
}

}  // namespace

void addRemoteCommands(ScenarioRunner& runner, RemoteScript& script) {
    runner.addCommand("remote", [&script](ScenarioRunner::Context&, const ScenarioRunner::Args& a) { remote(script, a); });
}

}  // namespace platform
