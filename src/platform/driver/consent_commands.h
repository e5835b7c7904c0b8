#pragma once
// Driver commands for the consent service:
//   consent status unknown|notrequired|required|obtained   what every later update reports
//   consent form available|unavailable                    whether a form is available after an update
//   consent geography eea|other                           where the user is taken to be
//   consent answer accept|decline|dismiss                 how the next shown form is answered, in the
//                                                         frame after it shows (dismiss: closed
//                                                         without a choice and without an error);
//                                                         given again, the form after it, in order
// The settings carry across `start`, like `remote`.

namespace platform {

class ScenarioRunner;
struct ConsentScript;

/// `script` must outlive the runner (the runtime's, shared with every start's service).
void addConsentCommands(ScenarioRunner& runner, ConsentScript& script);

}  // namespace platform
