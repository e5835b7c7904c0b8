#pragma once
// Driver commands for the analytics events the game sends:
//   events clear             forget the events sent so far (a new window for the expectations)
//   print events             one event a line, oldest first
//   expect event NAME        an event named exactly NAME was sent since the last `events clear`
//   expect events "A B C"    exactly these events, in this order, were sent since then
//                            ("" expects none)
//   analytics flush          deliver every queued event now; runs frames until the answers are in
//   expect queued OP N       the events waiting for delivery (OP one of == != < <= > >=)
//   expect uploaded OP N     the events delivered since the process began, over every start
// Every other `expect` and `print` form is left to the commands registered before these.

namespace platform {

class ScenarioRunner;

/// Adds the commands above; call it after the core commands exist (any time after construction).
void addAnalyticsCommands(ScenarioRunner& runner);

}  // namespace platform
