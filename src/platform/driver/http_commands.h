#pragma once
// Driver commands for a real HTTP server on 127.0.0.1 inside the driver, for scenarios that
// fetch pictures, settings or uploads over the network:
//   http serve PATH FILE [TYPE]   answers GET PATH with FILE (relative to the scenario's folder;
//                                 read when the line runs) as TYPE (default from the extension)
//   http status PATH CODE         answers PATH with status CODE (100-599) and an empty body
//   http delay PATH S             waits S seconds (0-60) before answering PATH
//   http redirect PATH TARGET     answers PATH with 302 and Location TARGET
//   http bytes PATH N             answers PATH with N zero bytes (up to 200 MB), made in memory
//   http drip PATH B              sends PATH's body at B bytes a second (1-1000000)
//   http wait S                   runs frames until a picture download has started and none is
//                                 left (at most S s of
//                                 wall time; a failed expectation after that)
//   http clear                    forgets every path and its count: all answer 404
//   expect http PATH N            PATH was asked for N times since the last `http clear`
// A served body carries an ETag and a Last-Modified header; a request whose If-None-Match names
// that ETag is answered 304 with no body.
// The server starts with the first `http` line and lives for the whole run, across `start`;
// from then on "{http}" in any later line stands for its base address ("http://127.0.0.1:PORT").

namespace platform {

class ScenarioRunner;

/// Adds the `http` command to `runner`; the server belongs to the runner's run.
void addHttpCommands(ScenarioRunner& runner);

}  // namespace platform
