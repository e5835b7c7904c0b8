// The driver's ads commands against the sandbox networks of a real runtime: latency, fill and
// finish settings that carry across `start`, the player's close, the journal's expectations and
// print, and the app going to the background. A test command stands in for the ad controller.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ads/ad_journal.h"
#include "platform/ads/primary_network.h"
#include "platform/driver/ads_commands.h"
#include "platform/driver/device_commands.h"
#include "platform/driver/scenario.h"
#include "scenes/debug/register_debug.h"
#include "scenes/debug/sandbox.h"
#include "support/test_app.h"

namespace platform {
namespace {

struct Outcome {
    int status;
    std::string out;
};

/// `controller interstitial`: loads one and shows it once loaded; `controller appstate`: prints
/// each app-state change. Both as the ad controller would ask the primary network.
void controller(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    auto* net = c.host.engine().service<PrimaryAdNetwork>();
    if (a.at(0).text == "interstitial")
        net->loadInterstitial(kTestInterstitialId, {{"unity-admob"}, {}},
                              [](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
                                  if (ad) ad->show();
                              });
    else
        net->subscribeAppState([&out = c.out](AppState s) { out << "app: " << appStateName(s) << "\n"; });
}

Outcome run(const std::string& script) {
    std::ostringstream out;  // outlives the app: its quit is a last trip to the background
    scenes::debug::registerClasses();
    testing::TestAppOptions o;
    o.firstScene = "Sandbox";
    o.scenes = scenes::registerSandbox;
    testing::TestApp app(o);
    ScenarioRunner runner(app.host(), out);
    addDeviceCommands(runner);
    addAdsCommands(runner, app.runtime().adsScript(), app.runtime().adJournal());
    runner.addCommand("controller", controller);
    std::istringstream in(script);
    Outcome r;
    r.status = runner.run(in, "t.scn");
    r.out = out.str();
    return r;
}

TEST(AdsCommands, DriveTheSandboxAndReadItsJournal) {
    const Outcome r = run(R"(start
ads latency primary 1
controller interstitial
seconds 0.9
expect ads "primary:interstitial:load"
seconds 0.2
expect ads "primary:interstitial:load primary:interstitial:loaded primary:interstitial:show"
ads close
seconds 3
ads close
expect ad primary:interstitial:closed
expect ad primary:banner:load
ads clear
ads fill primary interstitial no
start
controller interstitial
seconds 1.1
expect ads "primary:interstitial:load primary:interstitial:failed"
ads close
print ads
ads finish complete
ads fill primary interstitial yes
controller interstitial
seconds 7
expect ad primary:interstitial:closed
)");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "FAIL t.scn:8: expected a close button on the full-screen ad but found its close button "
              "appears in 2.9 s\n"
              "FAIL t.scn:12: expected ad primary:banner:load but found ads \"primary:interstitial:load "
              "primary:interstitial:loaded primary:interstitial:show primary:interstitial:closed\"\n"
              "FAIL t.scn:19: expected a full-screen ad on screen but found none\n"
              "primary:interstitial:load ca-app-pub-3940256099942544/1033173712\n"
              "primary:interstitial:failed ca-app-pub-3940256099942544/1033173712\n");
}

TEST(AdsCommands, TheAppStateReachesTheNotifierOncePerChange) {
    const Outcome r = run("start\ncontroller appstate\napp background\nframes 2\napp foreground\nframes 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "app: Background\napp: Foreground\n");
}

TEST(AdsCommands, MalformedLinesStopTheRun) {
    for (const char* line :
         {"ads fill primary poster yes", "ads fill tertiary banner yes", "ads init video maybe",
          "ads latency primary -1", "ads finish later", "expect ad primary:banner", "expect ads", "ads"}) {
        const Outcome r = run(std::string(line) + "\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.out.find("t.scn:1:"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace platform
