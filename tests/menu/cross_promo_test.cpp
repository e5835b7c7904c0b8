// The menu's cross-promotion on the real menu scene: the five sibling buttons and the two
// pictures log their event before their page opens (and an empty link opens nothing), and a
// picture's address is the one held at scene start while its link is the one current once the
// services have started.

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "menu/GetImageFromURL.h"
#include "menu/menu_fixture.h"
#include "platform/image/picture_service.h"
#include "platform/net/loopback_server.h"

namespace {

using Op = void (MenuManager::*)();

const struct {
    Op op;
    const char* event;
    const char* link;
} kSiblings[] = {
    {&MenuManager::AD_Zarnik, "Cross_Promo_Zarnik", "https://store.example.com/apps/zarnik"},
    {&MenuManager::AD_Quolby, "Cross_Promo_Quolby", "https://store.example.com/apps/quolby"},
    {&MenuManager::AD_Ferrand, "Cross_Promo_Ferrand", "https://store.example.com/apps/ferrand"},
    {&MenuManager::AD_Tobbit, "Cross_Promo_Tobbit", "https://store.example.com/apps/tobbit"},
    {&MenuManager::AD_Wexley, "Cross_Promo_Wexley", "https://store.example.com/apps/wexley"},
};

}  // namespace

TEST(CrossPromo, EachSiblingButtonLogsItsEventThenOpensItsStorePage) {
    MenuApp app;
    MenuManager& mm = app.start();
    for (const auto& s : kSiblings) {
        app.analytics->clear();
        app.opened.clear();
        (mm.*s.op)();
        EXPECT_EQ(app.analytics->names(), std::vector<std::string>{s.event});
        EXPECT_EQ(app.opened, std::vector<std::string>{s.link}) << s.event;
    }
    // Without the build's links the events still go, and nothing is asked of the device.
    mm.links = {};
    app.opened.clear();
    for (const auto& s : kSiblings) (mm.*s.op)();
    EXPECT_TRUE(app.opened.empty());
    EXPECT_EQ(app.linesWith("device: not opening"), 0);
}

TEST(CrossPromo, ThePicturesLogTheirEventAndOpenTheirLinks) {
    MenuApp app;
    app.start();
    GetImageFromURL& promo = *app.t.engine.findObjectOfType<GetImageFromURL>();
    promo.crossPromoLink = "https://store.example.com/apps/crane";
    promo.crossPromoLinkModeSelection = "";
    app.analytics->clear();
    promo.OpenStore();
    promo.OpenStoreModeSelection();
    EXPECT_EQ(app.analytics->names(), (std::vector<std::string>{"Cross_Promo_Main_Menu", "Cross_Promo_Mode_Selection"}));
    EXPECT_EQ(app.opened, std::vector<std::string>{"https://store.example.com/apps/crane"});
}

TEST(CrossPromo, TheAddressIsTakenAtSceneStartAndTheLinkAfterTheWait) {
    nettest::LoopbackServer server;
    std::atomic<int> first{0}, second{0};
    server.http.Get("/first.png", [&](const httplib::Request&, httplib::Response& res) {
        ++first;
        std::ifstream in(std::string(CARPARK_SOURCE_ASSETS) + "/ads/icon_crane.png", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "image/png");
    });
    server.http.Get("/second.png", [&](const httplib::Request&, httplib::Response& res) {
        ++second;
        res.status = 500;
    });
    server.start();
    MenuApp app;
    app.t.engine.setService<platform::PictureService>(
        std::make_shared<platform::PictureService>(app.t.engine.mainThread(), app.t.log, std::filesystem::path()));
    app.t.engine.startFirstScene("Loading");
    app.t.step();
    // The settings of an earlier fetch, and no services started yet in this period.
    FirebaseManager& fm = app.remote();
    fm.setEnabled(false);
    FirebaseManager::isInitialized = false;
    fm.crossPromoImg = server.url("/first.png");
    fm.imgLink = "https://store.example.com/apps/first";
    app.t.engine.loadScene("Main Menu");
    app.t.step(2);
    GetImageFromURL& promo = *app.t.engine.findObjectOfType<GetImageFromURL>();
    app.t.step(30);
    EXPECT_EQ(first + second, 0) << "nothing is fetched before the services start";
    EXPECT_EQ(promo.crossPromoLink, "");

    // A later fetch brings other values, then the services report started.
    fm.crossPromoImg = server.url("/second.png");
    fm.imgLink = "https://store.example.com/apps/second";
    FirebaseManager::isInitialized = true;
    // The download and the decode run on workers: on a loaded machine under the sanitizers that
    // can take seconds of wall time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp && !(promo.rawImage && promo.rawImage->gameObject().activeSelf())) {
        app.t.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(promo.rawImage->gameObject().activeSelf());
    EXPECT_EQ(promo.rawImage->picture()->width, 192);
    EXPECT_EQ(promo.crossPromoLink, "https://store.example.com/apps/second");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The mode selection's address was empty at scene start: an error line, its view left off.
    EXPECT_EQ(app.linesWith("bad address"), 2);  // the transfer's line and the behaviour's
    EXPECT_FALSE(promo.rawImageModeSelection->gameObject().activeSelf());
    // Once shown, a picture stays shown.
    app.t.step(60);
    EXPECT_TRUE(promo.rawImage->gameObject().activeSelf());
}
