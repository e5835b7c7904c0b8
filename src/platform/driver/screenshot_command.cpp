#include "screenshot_command.h"

#include "platform/driver/scenario.h"
#include "platform/host/runtime.h"

namespace platform {

void addScreenshotCommand(ScenarioRunner& runner, Runtime& runtime) {
    runner.addCommand("screenshot", [&runtime](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (a.size() != 1) throw ScriptError{"usage: screenshot FILE"};
        auto picture = runtime.renderOneFrame(c.host.engine(), c.dt());
        if (!picture) return c.fail("a rendered frame", "no graphics (see the log)");
        RenderStatus written = writePng(*picture, a[0].text);
        if (!written.ok()) c.fail("the screenshot written to " + a[0].text, written.error);
    });
}

}  // namespace platform
