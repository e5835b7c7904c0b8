#pragma once
// Driver commands for the remote-settings service (what its backend sends, how fetches end):
//   remote set KEY VALUE          from the next fetch on the backend sends VALUE for KEY: a
//                                 number, true/false, or a quoted text
//   remote unset KEY              from the next fetch on the backend sends nothing for KEY
//   remote fail throttled S       the next fetches fail as throttled for S seconds from each
//   remote fail error             the next fetches fail with an error
//   remote ok                     fetches go to the backend again
//   remote deps available|NAME    what the next dependency checks report (NAME a failure status:
//                                 missing, disabled, invalid, permission, outdated, updating, other)
//   remote delay S                fetches complete S seconds of real time after they start
//   remote wait S                 runs frames (each after a millisecond's pause) until a fetch
//                                 started and ended, at most S seconds of wall time, and prints
//                                 "remote: fetch ended after N ms (STATUS)": the wall time from
//                                 the frame that sent it to the frame its completion ran in
// The settings carry across `start`, like `net`.

namespace platform {

class ScenarioRunner;
struct RemoteScript;

/// `script` must outlive the runner (the runtime's, shared with every start's service).
void addRemoteCommands(ScenarioRunner& runner, RemoteScript& script);

}  // namespace platform
