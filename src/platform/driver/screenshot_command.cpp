/*
 * Turns a one-argument script command into one rendered engine frame saved as a PNG, and reports
 * each failure through the script context.
 */
#include "screenshot_command.h"

#include <filesystem>

#include "platform/driver/scenario.h"
#include "platform/host/runtime.h"

namespace platform {

void addScreenshotCommand(ScenarioRunner& runner, Runtime& runtime) {
    runner.addCommand("screenshot", [&runtime](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (a.size() != 1) throw ScriptError{"usage: screenshot FILE"};
        // A script writes where it is told, into a folder that exists; it makes none.
        const std::filesystem::path file(a[0].text), folder = file.parent_path();
        std::error_code ec;
        // Checked before rendering, so a bad path does not advance the engine by a frame. A bare
        // name such as shot.png has an empty parent path and skips the check.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return c.fail("the screenshot written to " + a[0].text, "no folder " + folder.string());
        auto picture = runtime.renderOneFrame(c.host.engine(), c.dt());
        if (!picture) return c.fail("a rendered frame", "no graphics (see the log)");
        RenderStatus written = writePng(*picture, a[0].text);
        if (!written.ok()) c.fail("the screenshot written to " + a[0].text, written.error);
    });
}

}  // namespace platform
