/*
 * Checks each `consent` line and stores its value in a shared ConsentScript, without touching the
 * engine or running a frame.
 */
#include "platform/driver/consent_commands.h"

#include "platform/consent/consent_script.h"
#include "platform/driver/scenario.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: consent status unknown|notrequired|required|obtained | consent form available|unavailable | "
    "consent geography eea|other | consent answer accept|decline|dismiss";

// A word that fits no branch throws before anything is stored, so a mistyped line leaves the
// script as it was.
void consent(ConsentScript& script, const ScenarioRunner::Args& a) {
    if (a.size() != 2) throw ScriptError{kUsage};
    const std::string& verb = a[0].text;
    const std::string& value = a[1].text;
    if (verb == "status") {
        // Parsed into a local first, so an unknown status is refused while the previous one still
        // stands.
        auto status = parseConsentStatus(value);
        if (!status) throw ScriptError{kUsage};
        script.status = *status;
    } else if (verb == "form" && (value == "available" || value == "unavailable")) {
        script.formAvailable = value == "available";
    } else if (verb == "geography" && (value == "eea" || value == "other")) {
        script.geography = value == "eea" ? Geography::Eea : Geography::Other;
    } else if (verb == "answer" && value == "accept") {
        // Answers are appended where the other settings are overwritten: `accept` followed by
        // `decline` queues two answers in that order.
        script.answers.push_back(ScriptedAnswer::Accept);
    } else if (verb == "answer" && value == "decline") {
        script.answers.push_back(ScriptedAnswer::Decline);
    } else if (verb == "answer" && value == "dismiss") {
        script.answers.push_back(ScriptedAnswer::Dismiss);
    } else {
        throw ScriptError{kUsage};
    }
}

}  // namespace

void addConsentCommands(ScenarioRunner& runner, ConsentScript& script) {
    runner.addCommand("consent", [&script](ScenarioRunner::Context&, const ScenarioRunner::Args& a) {
        consent(script, a);
    });
}

}  // namespace platform
