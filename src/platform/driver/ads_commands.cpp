/*
 * Turns script lines into settings in a shared AdsScript and into checks of the AdJournal. Most
 * `ads` verbs just store a value in the script; `ads close` acts on the running engine's AdSandbox
 * instead, and `ads clear` empties the journal. `expect` and `print` are wrapped: their ad forms
 * are answered from the journal, and other forms go to the command registered before under the
 * same name. A malformed line throws ScriptError, while an expectation that does not hold is
 * reported through Context::fail.
 */
#include "ads_commands.h"

#include <cmath>
#include <sstream>

#include "platform/ads/ad_journal.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/driver/scenario.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: ads fill primary|video FORMAT yes|no | ads init primary|video ok|fail | ads latency "
    "primary|video S | "
    "ads finish complete|skip|fail | ads close | ads clear";

// The result is also an array index: ads() casts it to size_t to pick the network's slot in fill,
// initOk and latency, so an unknown word has to throw rather than yield a default.
AdNetworkId networkArg(const ScriptToken& t) {
    if (t.text == "primary") return AdNetworkId::Primary;
    if (t.text == "video") return AdNetworkId::Video;
    throw ScriptError{"ads: unknown network \"" + t.text + "\" (primary or video)"};
}

bool choice(const ScriptToken& t, const char* yes, const char* no) {
    if (t.text == yes) return true;
    if (t.text == no) return false;
    throw ScriptError{"ads: \"" + t.text + "\" is neither " + yes + " nor " + no};
}

std::string quotedList(const std::vector<std::string>& keys) {
    std::string out = "\"";
    for (size_t i = 0; i < keys.size(); ++i) out += (i ? " " : "") + keys[i];
    return out + "\"";
}

// A missing sandbox is a script error, because the app cannot run this command at all; a missing
// ad or close button is a failed expectation about the game's state.
void close(ScenarioRunner::Context& c) {
    auto* sandbox = c.host.engine().service<AdSandbox>();
    if (!sandbox) throw ScriptError{"this app has no sandbox ad networks"};
    if (!sandbox->fullScreenOnScreen()) return c.fail("a full-screen ad on screen", "none");
    // Read before the attempt, so that a refusal can say how long the button still takes.
    const double wait = sandbox->closeIn();
    if (!sandbox->closeFullScreen()) {
        // Rounds up to a tenth of a second so the printed wait is not shorter than the real one:
        // 2.31 becomes ceil(23.1) / 10 = 2.4.
        std::ostringstream in;
        in << "its close button appears in " << std::ceil(wait * 10) / 10 << " s";
        c.fail("a close button on the full-screen ad", in.str());
    }
}

void ads(ScenarioRunner::Context& c, AdsScript& script, AdJournal& journal, const ScenarioRunner::Args& a) {
    const std::string verb = a.empty() ? "" : a[0].text;
    if (verb == "fill" && a.size() == 4) {
        bool known = false;
        for (const char* f : kAdFormats) known = known || a[2].text == f;
        if (!known) throw ScriptError{"ads fill: unknown format \"" + a[2].text + "\""};
        // The right side of an assignment is evaluated first, so a last word other than yes or no
        // throws before the format's entry is touched.
        script.fill[size_t(networkArg(a[1]))][a[2].text] = choice(a[3], "yes", "no");
    } else if (verb == "init" && a.size() == 3) {
        script.initOk[size_t(networkArg(a[1]))] = choice(a[2], "ok", "fail");
    } else if (verb == "latency" && a.size() == 3) {
        script.latency[size_t(networkArg(a[1]))] = numberArg(a[2], 0, 3600, "S");
    } else if (verb == "finish" && a.size() == 2) {
        if (a[1].text == "complete")
            script.finish = AdFinish::Complete;
        else if (a[1].text == "skip")
            script.finish = AdFinish::Skip;
        else if (a[1].text == "fail")
            script.finish = AdFinish::Fail;
        else
            throw ScriptError{"ads finish: complete, skip or fail"};
    } else if (verb == "close" && a.size() == 1) {
        close(c);
    } else if (verb == "clear" && a.size() == 1) {
        journal.clear();
    } else {
        throw ScriptError{kUsage};
    }
}

// Reads a[0] without a size check: the wrapper in addAdsCommands calls this after it has seen `ad`
// or `ads` as the first word.
void expectAds(ScenarioRunner::Context& c, const AdJournal& journal, const ScenarioRunner::Args& a) {
    if (a[0].text == "ad") {
        // A key has three parts and so exactly two colons; `primary:banner` is refused as a usage
        // error instead of being reported as an absent entry.
        if (a.size() != 2 || std::count(a[1].text.begin(), a[1].text.end(), ':') != 2)
            throw ScriptError{"usage: expect ad NETWORK:FORMAT:ACTION"};
        if (!journal.contains(a[1].text)) c.fail("ad " + a[1].text, "ads " + quotedList(journal.keys()));
        return;
    }
    if (a.size() != 2) throw ScriptError{"usage: expect ads \"E1 E2 ...\""};
    std::istringstream in(a[1].text);
    std::vector<std::string> want;
    for (std::string key; in >> key;) want.push_back(key);
    // Comparing the vectors covers order, length and repeats: a key wanted twice must be in the
    // journal twice, and "" matches an empty journal.
    if (want != journal.keys()) c.fail("ads " + quotedList(want), "ads " + quotedList(journal.keys()));
}

}  // namespace

void addAdsCommands(ScenarioRunner& runner, AdsScript& script, AdJournal& journal) {
    runner.addCommand("ads", [&script, &journal](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        ads(c, script, journal, a);
    });
    // Fetched before the name is registered again, and copied into the lambda. Fetched afterwards,
    // it would be the wrapper itself, which would then forward to itself without end.
    ScenarioRunner::Command expect = runner.command("expect");
    runner.addCommand("expect",
                      [expect, &journal](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
                          // A quoted first word is not treated as a keyword, so such a line goes
                          // on to the earlier command.
                          if (!a.empty() && !a[0].quoted && (a[0].text == "ad" || a[0].text == "ads"))
                              return expectAds(c, journal, a);
                          if (!expect) throw ScriptError{"usage: expect WHAT ..."};
                          expect(c, a);
                      });
    ScenarioRunner::Command print = runner.command("print");
    runner.addCommand("print", [print, &journal](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (a.size() == 1 && !a[0].quoted && a[0].text == "ads") {
            for (const AdJournalEntry& e : journal.entries())
                c.out << e.key() << (e.unit.empty() ? "" : " " + e.unit) << "\n";
            c.out.flush();
            return;
        }
        if (!print) throw ScriptError{"usage: print ads|..."};
        print(c, a);
    });
}

}  // namespace platform
