// The garage on the real menu scene: the arrows at both ends, buying with coins, unlocking by
// videos with its events and congratulation, the cars the price list or the seeding do not
// cover, the car handed to the play scene, and what the card beside the turntable shows.

#include <algorithm>
#include <functional>
#include <optional>

#include "menu_fixture.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/garage_card.h"

using namespace platform;

namespace {

/// The number of the one car model switched on; 0 when none or several are.
int carOnShow(const MenuManager& mm) {
    // Three outcomes share one integer: 0 while no active car was met, the car's number after the
    // first, and -1 once a second turns up. Any further active car keeps it at -1, since -1 counts
    // as non-zero in the test.
    int shown = 0;
    for (size_t i = 0; i < mm.cars.size(); ++i)
        if (mm.cars[i]->activeSelf()) shown = shown ? -1 : int(i + 1);
    // Folds the "several" marker into 0, so a garage showing cars 2 and 3 together can never equal
    // an expected car number.
    return std::max(shown, 0);
}

TEST(GarageArrows, StopAtBothEndsAndSwitchThemselvesOffThere) {
    MenuApp app;
    MenuManager& mm = app.start();
    EXPECT_FALSE(mm.leftKey->activeSelf());
    EXPECT_TRUE(mm.rightKey->activeSelf());
    struct Step {
        const char* press;
        int car;
        bool left, right;
    };
    // The rows run in order on one menu, each starting where the previous one ended. The first
    // presses "previous" on car 1 and must leave both the car and the arrows as they were.
    const Step steps[] = {
        {"previous at car 1", 1, false, true},
        {"next", 2, true, true},
        {"previous", 1, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        // The label picks the method: text starting with "next" calls nextCar(), and every other
        // label calls previousCar(). Rewording a row can therefore change what it presses.
        std::string(s.press).starts_with("next") ? mm.nextCar() : mm.previousCar();
        EXPECT_EQ(mm.carCounter, s.car);
        EXPECT_EQ(carOnShow(mm), s.car);
        EXPECT_EQ(mm.leftKey->activeSelf(), s.left);
        EXPECT_EQ(mm.rightKey->activeSelf(), s.right);
    }
    // The table ends on car 1, so 13 presses land exactly on car 14, the last one.
    for (int i = 0; i < 13; ++i) mm.nextCar();
    EXPECT_EQ(mm.carCounter, 14);
    EXPECT_FALSE(mm.rightKey->activeSelf());
    // The arrow is put back by hand so that the press at the last car has something to correct.
    // Otherwise the final check would pass on the state left by the earlier presses.
    mm.rightKey->setActive(true);
    mm.nextCar();  // at the last car
    EXPECT_EQ(mm.carCounter, 14);
    EXPECT_EQ(carOnShow(mm), 14);
    EXPECT_TRUE(mm.leftKey->activeSelf());
    EXPECT_FALSE(mm.rightKey->activeSelf());
}

TEST(GarageBuying, CoinsThatReachThePriceBuyTheCarAndFewerShowTheMessage) {
    struct Case {
        int32_t coins;
        bool bought;
        int32_t coinsAfter;
    };
    // Car 2 costs 500.
    for (const Case& c : {Case{500, true, 0}, Case{501, true, 1}, Case{12000, true, 11500},
                          Case{499, false, 499}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.coins);
        MenuApp app;
        // Stored before start() because the menu writes its own 1000 coins when the key is absent.
        // A stored 0 counts as present, so the last case really starts with no coins.
        app.store->setInt("playerCoins", c.coins);
        MenuManager& mm = app.start();
        mm.nextCar();
        ASSERT_EQ(mm.carPriceText->text, "500");
        EXPECT_TRUE(mm.buyBtn->activeSelf());
        app.analytics->clear();
        mm.purchaseCar();
        EXPECT_EQ(app.store->hasKey("unlockcarno2"), c.bought);
        EXPECT_EQ(app.store->getInt("playerCoins"), c.coinsAfter);
        EXPECT_EQ(mm.coinText->text, std::to_string(c.bought ? c.coinsAfter : c.coins));
        EXPECT_EQ(mm.buyBtn->activeSelf(), !c.bought);
        EXPECT_EQ(mm.notEnoughCoinsPanel->activeSelf(), !c.bought);
        EXPECT_TRUE(app.analytics->names().empty()) << "buying logs no event";
    }
}

TEST(GarageBuying, ACarThePriceListDoesNotCoverIsNotForSale) {
    MenuApp app;
    // Far more coins than any price here, so the refusal below cannot come from a lack of coins.
    // That is also why the not-enough-coins panel has to stay hidden.
    app.store->setInt("playerCoins", 1'000'000);
    MenuManager& mm = app.start();
    // The list begins at car 2, so car n has its price at index n - 2. With one entry left, car 2
    // finds index 0, while car 3 would need index 1.
    mm.carPrices.resize(1);  // a price list shorter than the garage: only car 2 has a price
    app.t.log.clear();
    mm.nextCar();
    mm.nextCar();
    EXPECT_EQ(mm.carPriceText->text, MenuManager::kNotForSale);
    EXPECT_EQ(app.linesWith("the garage has no price for car 3"), 1);
    mm.purchaseCar();
    EXPECT_FALSE(app.store->hasKey("unlockcarno3"));
    EXPECT_EQ(app.store->getInt("playerCoins"), 1'000'000);
    EXPECT_FALSE(mm.notEnoughCoinsPanel->activeSelf());
    EXPECT_EQ(app.linesWith("car 3 is not for sale"), 1);
    // Car 1 has no price either; asking to buy it (it is owned) changes nothing.
    mm.previousCar();
    mm.previousCar();
    mm.purchaseCar();
    EXPECT_EQ(app.store->getInt("playerCoins"), 1'000'000);
}

TEST(GarageVideos, CarThreeUnlocksOnItsSecondVideoAndKeepsOneWatched) {
    MenuApp app;
    MenuManager& mm = app.start();
    mm.nextCar();
    mm.nextCar();
    app.analytics->clear();
    // Car 3 needs two videos. The first one only raises the count, which both labels show as 1/2.
    mm.updateRewardedAdsToUnlockCar();
    EXPECT_EQ(mm.numOfAdsToUnlockCarText->text, "Unlock Car 1/2");
    EXPECT_EQ(mm.adtounlock->text, "Unlock Car 1/2");
    EXPECT_FALSE(app.store->hasKey("unlockcarno3"));
    EXPECT_FALSE(mm.carUnlockedCongPanel->activeSelf());
    mm.updateRewardedAdsToUnlockCar();
    // The comparison is exact: two videos leave two events, so the unlocking video does not add a
    // second Rewarded_Seen.
    EXPECT_EQ(app.analytics->names(),
              (std::vector<std::string>{"Rewarded_Seen_For_Car_3", "Car_3_Unlocked_With_Rewarded"}));
    EXPECT_EQ(app.store->getInt("unlockcarno3"), 1);
    // Despite its name the key counts videos watched, and the unlocking video is not written to
    // it. It stays at 1 rather than going to 2 or back to 0.
    EXPECT_EQ(app.store->getInt("videosLeftToUnlockCar3"), 1);
    EXPECT_TRUE(mm.carUnlockedCongPanel->activeSelf());
    EXPECT_FALSE(mm.buyBtn->activeSelf());
    mm.carUnlockPanelClose();
    EXPECT_FALSE(mm.carUnlockedCongPanel->activeSelf());
}

TEST(GarageVideos, ACarWithoutASeededTotalOnlyCountsItsVideos) {
    struct Case {
        const char* name;
        int car;
        std::optional<int32_t> storedTotal;  // before the menu starts
    };
    // All three cases guard against unlocking on "at least the total". Car 4, for example, starts
    // at 5 watched of 1, and a sixth video is past the total without ever meeting it, so the car
    // must stay locked.
    for (const Case& c : {Case{"above the garage", 15, std::nullopt}, Case{"a stored total of 0", 9, 0},
                          Case{"a stored count past its total", 4, 1}}) {
        SCOPED_TRACE(c.name);
        MenuApp app;
        if (c.storedTotal)
            app.store->setInt("totalVideosToUnlockCar" + std::to_string(c.car), *c.storedTotal);
        if (c.car == 4) app.store->setInt("videosLeftToUnlockCar4", 5);
        MenuManager& mm = app.start();
        EXPECT_EQ(app.store->hasKey("totalVideosToUnlockCar15"), false) << "nothing seeds car 15";
        // Set directly because the arrows stop at car 14 and could never reach 15. The video count
        // follows carCounter, not the model on show.
        mm.carCounter = c.car;
        for (int i = 0; i < 4; ++i) mm.updateRewardedAdsToUnlockCar();
        EXPECT_FALSE(app.store->hasKey("unlockcarno" + std::to_string(c.car)));
        EXPECT_FALSE(mm.carUnlockedCongPanel->activeSelf());
        const std::vector<std::string> events = app.analytics->names();
        // Counted by name, so other events in the journal do not matter; each of the four videos
        // must still be logged although none unlocks anything.
        EXPECT_EQ(std::count(events.begin(), events.end(), "Rewarded_Seen_For_Car_" + std::to_string(c.car)),
                  4);
    }
}

TEST(GarageVideos, AHugeStoredCountNeitherOverflowsNorUnlocks) {
    MenuApp app;
    app.store->setInt("videosLeftToUnlockCar5", INT32_MAX);
    MenuManager& mm = app.start();
    mm.carCounter = 5;
    mm.updateRewardedAdsToUnlockCar();
    // Adding one to INT32_MAX would be signed overflow, which is undefined behaviour in C++. The
    // count has to stay at the maximum instead of wrapping to a negative number.
    EXPECT_EQ(app.store->getInt("videosLeftToUnlockCar5"), INT32_MAX);
    EXPECT_FALSE(app.store->hasKey("unlockcarno5"));
}

TEST(GarageSelect, AnUnownedCarOnShowIsTheCarThePlaySceneGets) {
    MenuApp app;
    MenuManager& mm = app.start();
    for (int i = 0; i < 4; ++i) mm.nextCar();
    // Four presses from car 1 give car 5. If it were already owned, the test would say nothing
    // about unowned cars, so it stops here.
    ASSERT_FALSE(app.store->hasKey("unlockcarno5"));
    app.analytics->clear();
    mm.activePanel("modePanel");
    // The car is stored when the three-second loading screen ends, not when the panel is asked
    // for, hence 3.2 seconds.
    app.t.simulate(3.2);
    EXPECT_EQ(app.store->getInt("carNo"), 5);
    EXPECT_TRUE(app.analytics->contains("Car_Selected_5"));
    EXPECT_TRUE(mm.modeSelectionPanel->activeSelf());
}

TEST(GarageCard, FollowsTheCarOnShowItsOwnershipAndWhetherTheCoinsReach) {
    MenuApp app;
    app.store->setInt("playerCoins", 700);
    MenuManager& mm = app.start();
    mm.garagePanel->setActive(true);
    auto& card = *mm.garagePanel->getComponent<scenes::menu::GarageCard>();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* number;
        const char* name;
        bool owned, dimmed;
    };
    // The steps build on each other. Car 3 costs 1000: 700 coins dim the button, exactly 1000
    // light it again, and buying then leaves 0. The step adding coins touches only the store, so
    // the card must notice the change without any menu call.
    const Step steps[] = {
        {"car 1", [] {}, "CAR 1 / 14", "HATCHBACK", true, false},
        {"car 2, 500 of 700 coins", [&] { mm.nextCar(); }, "CAR 2 / 14", "SALOON", false, false},
        {"car 3, 1000 of 700 coins", [&] { mm.nextCar(); }, "CAR 3 / 14", "COUPE", false, true},
        {"300 coins more", [&] { app.store->setInt("playerCoins", 1000); }, "CAR 3 / 14", "COUPE", false,
         false},
        {"bought", [&] { mm.purchaseCar(); }, "CAR 3 / 14", "COUPE", true, false},
    };
    std::vector<float> speeds;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The card catches up during a frame, so checking straight after the action would still
        // see the previous state.
        app.t.step();
        EXPECT_EQ(card.number->text, s.number);
        EXPECT_EQ(card.name->text, s.name);
        EXPECT_EQ(card.owned->activeSelf(), s.owned);
        EXPECT_EQ(card.lock->activeSelf(), !s.owned);
        EXPECT_EQ(card.forSale->activeSelf(), !s.owned);
        if (!s.owned) {
            EXPECT_EQ(card.price->text, mm.carPriceText->text);
            EXPECT_EQ(card.buyFace->colour == kit::colour::accent, !s.dimmed);
        }
        speeds.push_back(card.bars[0]->size.x);
    }
    // The indices are steps, not cars: 0 is car 1 and 2 is the first step showing car 3.
    EXPECT_LT(speeds[0], speeds[2]) << "the coupe is faster than the hatchback";
    // The dimmed buy button still answers a tap: with the message panel.
    app.store->setInt("playerCoins", 0);
    mm.nextCar();
    app.t.step();
    ASSERT_NE(card.buyFace->colour, kit::colour::accent);
    // Clicks the real button instead of calling purchaseCar(), which shows that dimming changes
    // only the colour and leaves the button working.
    mm.buyBtn->findChild("Price")->getComponent<Button>()->click();
    app.t.step();
    EXPECT_TRUE(mm.notEnoughCoinsPanel->activeSelf());
}

}  // namespace
