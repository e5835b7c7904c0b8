#pragma once
// Driver commands for the sandbox ad networks and their journal:
//   ads fill primary|video FORMAT yes|no   whether loads of FORMAT (banner, mrec, interstitial,
//                                          onetime, rewarded, rewardedinterstitial, appopen,
//                                          native) fill; "no" fails them with no fill
//   ads init primary|video ok|fail         the result of the next initialisations
//   ads latency primary|video S            seconds of real time from a request to its answer
//   ads finish complete|skip|fail          how the next shown full-screen ad ends by itself:
//                                          watched to the end (a rewarded one pays) and closed,
//                                          skipped at its skip button, or failing to show
//   ads close                              the player's close button on the full-screen ad
//                                          (fails when none is on screen or its button is not
//                                          there yet)
//   ads clear                              starts a new journal window
//   expect ad NETWORK:FORMAT:ACTION        the journal holds that entry
//   expect ads "E1 E2 ..."                 the journal holds exactly these, in order
//   print ads                              the journal, one entry a line with its unit
// The settings carry across `start`, like `net` and `remote`.

namespace platform {

class ScenarioRunner;
struct AdsScript;
class AdJournal;

/// `script` and `journal` must outlive the runner (the runtime's).
void addAdsCommands(ScenarioRunner& runner, AdsScript& script, AdJournal& journal);

}  // namespace platform
