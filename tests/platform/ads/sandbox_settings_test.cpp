// The sandbox's settings file and the driver's settings over it.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/sandbox_settings.h"
#include "platform/store/store_test_support.h"

namespace platform {
namespace {

TEST(SandboxSettings, TheFileSetsEachNetworkAndTheDriverOverridesIt) {
    store_test::TempFolder folder;
    const auto file = folder / "ads.json";
    store_test::writeBytes(file, R"({"primary": {"latency": 1.5, "fill": {"banner": false}},
                                     "video": {"init": "fail"}, "rewardedSeconds": 30})");
    Log log(false);
    const SandboxSettings s = loadSandboxSettings(file, log);
    AdsScript script;
    EffectiveAdSettings in{s, script};
    EXPECT_DOUBLE_EQ(in.latency(AdNetworkId::Primary), 1.5);
    EXPECT_DOUBLE_EQ(in.latency(AdNetworkId::Video), 0.5);
    EXPECT_FALSE(in.fills(AdNetworkId::Primary, "banner"));
    EXPECT_TRUE(in.fills(AdNetworkId::Primary, "mrec"));
    EXPECT_FALSE(in.initOk(AdNetworkId::Video));
    EXPECT_DOUBLE_EQ(s.rewardedSeconds, 30);
    // `in` was built before these changes, so it has to look at the script on each call and not
    // copy it.
    script.fill[0]["banner"] = true;
    script.initOk[1] = true;
    script.latency[0] = 0;
    EXPECT_TRUE(in.fills(AdNetworkId::Primary, "banner"));
    EXPECT_TRUE(in.initOk(AdNetworkId::Video));
    EXPECT_DOUBLE_EQ(in.latency(AdNetworkId::Primary), 0);
}

TEST(SandboxSettings, AMalformedFileGivesTheDefaultsAndSaysWhy) {
    // One mistake each: a negative latency, an unknown format, an unknown init word, and text that
    // is not JSON.
    for (const char* text : {R"({"primary": {"latency": -1}})", R"({"video": {"fill": {"poster": true}}})",
                             R"({"primary": {"init": "maybe"}})", "{not json"}) {
        SCOPED_TRACE(text);
        store_test::TempFolder folder;
        store_test::writeBytes(folder / "ads.json", text);
        Log log(false);
        const SandboxSettings s = loadSandboxSettings(folder / "ads.json", log);
        EXPECT_TRUE(s.enabled);
        EXPECT_DOUBLE_EQ(s.primary.latency, 0.5);
        EXPECT_TRUE(s.video.fill.empty());
        // Exactly one error, so a bad file is neither silent nor reported twice.
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const LogLine& l) { return l.level == LogLevel::Error; }),
                  1);
    }
}

}  // namespace
}  // namespace platform
