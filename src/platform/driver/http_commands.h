#pragma once
// Driver commands for a real HTTP server on 127.0.0.1 inside the driver, for scenarios that
// fetch pictures, settings or uploads over the network:
//   http serve PATH FILE [TYPE]   answers GET PATH with FILE (relative to the scenario's folder;
//                                 read when the line runs) as TYPE (default from the extension)
//   http status PATH CODE         answers PATH with status CODE (100-599) and an empty body
//   http delay PATH S             waits S seconds (0-60) before answering PATH
//   http clear                    forgets every path: all answer 404
// The server starts with the first `http` line and lives for the whole run, across `start`;
// from then on "{http}" in any later line stands for its base address ("http://127.0.0.1:PORT").

namespace platform {

class ScenarioRunner;

/// Adds the `http` command to `runner`; the server belongs to the runner's run.
void addHttpCommands(ScenarioRunner& runner);

}  // namespace platform
