#pragma once
// The scenario driver: runs a line-based script against an AppHost, headless, with a fixed frame
// time. Commands of other engine parts plug in with addCommand, so the language grows without
// renaming what exists. Exit status: 0 when every expectation held, 1 after printing one FAIL
// line per failed expectation, 2 when a line is malformed, unknown or names a missing member.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/format/line_format.h"
#include "platform/core/class_registry.h"
#include "platform/host/app_host.h"

namespace platform {

/// One word of a script line, in the game files' line format.
using ScriptToken = content::Word;

/// A fault in the script itself; stops the run with status 2.
struct ScriptError {
    std::string message;
};

/// Most frames one command may run: about 4.6 hours of game time at 60 frames a second.
inline constexpr long kMaxFramesPerCommand = 1'000'000;
/// Shortest and longest fixed frame time a script may set, seconds.
inline constexpr double kMinFrameTime = 1e-4, kMaxFrameTime = 10.0;

class ScenarioRunner {
public:
    struct Context;
    using Args = std::vector<ScriptToken>;
    using Command = std::function<void(Context&, const Args&)>;

    /// What a command sees: the host, the output stream, and the ways to report.
    struct Context {
        ScenarioRunner& runner;
        AppHost& host;
        std::ostream& out;
        /// Records a failed expectation: "FAIL file:line: expected <what> but found <what>".
        void fail(const std::string& expected, const std::string& found);
        /// Runs `frames` frames at the fixed frame time.
        void runFrames(long frames);
        /// Fixed frame time, seconds, in [kMinFrameTime, kMaxFrameTime].
        double dt() const;
        /// Frames that cover `seconds` (>= 0, finite) at the fixed frame time, rounded up; a
        /// ScriptError naming `what` when that is more than kMaxFramesPerCommand.
        long framesFor(double seconds, const char* what) const;
    };

    ScenarioRunner(AppHost& host, std::ostream& out);

    /// Adds or replaces a command (the first token of a line).
    void addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
    /// The command registered under `name`, or an empty function: lets a command set extend one.
    Command command(const std::string& name) const {
        auto it = commands_.find(name);
        return it == commands_.end() ? Command{} : it->second;
    }
    /// Runs the whole script; `name` is used in messages and, as a path, gives `scriptFolder()`.
    int run(std::istream& script, const std::string& name);
    /// From the next line on, every `key` in a line's text stands for `value` ("{http}").
    void substitute(const std::string& key, const std::string& value) { substitutions_[key] = value; }
    /// The folder of the running script (the working folder for standard input): where the
    /// files that a script names are looked up.
    std::filesystem::path scriptFolder() const;

    /// Resolves CLASS to its class-wide instance, else the first live behaviour of the class.
    static Behaviour* resolve(Engine& engine, const ClassInfo& info);
    /// Splits "CLASS.MEMBER"; throws ScriptError when malformed or the class is unknown.
    static std::pair<const ClassInfo*, std::string> member(const std::string& token);
    /// Reads CLASS.FIELD (class-wide or on the resolved instance); throws ScriptError if missing.
    static FieldValue readField(Engine& engine, const std::string& token);
    static std::string describe(const FieldValue& v);

private:
    void addCoreCommands();
    void expect(Context& c, const Args& a);
    void print(Context& c, const Args& a);

    AppHost& host_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::map<std::string, std::string> substitutions_;
    std::string file_;
    int line_ = 0;
    int failures_ = 0;
    double dt_ = 1.0 / 60.0;
};

/// The number in `token`, which must lie in [lo, hi]; a ScriptError naming `what` otherwise.
double numberArg(const ScriptToken& token, double lo, double hi, const char* what);

/// One 64-bit hash of every transform, every live behaviour's registered fields and the store.
uint64_t stateHash(AppHost& host);

}  // namespace platform
