#pragma once
// `screenshot FILE`: runs one frame with rendering (offscreen in headless runs) and writes it
// to FILE as PNG. FILE's folder must exist: a missing one fails the expectation, none is made.

namespace platform {

class ScenarioRunner;
class Runtime;

void addScreenshotCommand(ScenarioRunner& runner, Runtime& runtime);

}  // namespace platform
