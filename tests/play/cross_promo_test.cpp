// The play scene's sibling-game buttons: the same five operations as the menu's, each logging
// its event before the page opens; an empty link opens nothing.

#include "play/level_run_fixture.h"

// Swaps in a device service whose launcher only records, presses the five buttons in turn, then
// compares the logged events with the recorded pages.
TEST_F(LevelRun, SiblingButtonsLogTheirEventThenOpenTheirPage) {
    std::vector<std::string> opened;
    t.engine.setService<platform::DeviceService>(
        std::make_shared<platform::DeviceService>(t.log, [&opened](const std::vector<std::string>& argv) {
            // The link is the last launch argument. Returning success keeps a real browser out of
            // the test.
            opened.push_back(argv.back());
            return platform::LaunchResult{true, ""};
        }));
    play("city", 1);
    GameManager& g = gm();
    // Links go by position, in the order the buttons are pressed below. The third is empty, so
    // five events but four pages are expected.
    g.links.siblingStoreLinks = {"https://store.example.com/z", "https://store.example.com/q", "",
                                 "https://store.example.com/t", "https://store.example.com/w"};
    // Drops whatever starting the scene logged.
    analytics->clear();
    for (void (GameManager::*op)() : {&GameManager::AD_Zarnik, &GameManager::AD_Quolby, &GameManager::AD_Ferrand,
                                      &GameManager::AD_Tobbit, &GameManager::AD_Wexley})
        (g.*op)();
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"Cross_Promo_Zarnik", "Cross_Promo_Quolby", "Cross_Promo_Ferrand",
                                                            "Cross_Promo_Tobbit", "Cross_Promo_Wexley"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/z", "https://store.example.com/q",
                                                "https://store.example.com/t", "https://store.example.com/w"}));
}
