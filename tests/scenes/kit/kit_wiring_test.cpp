// The kit's wiring by member and its panels from rows: a control reaches the registered operation
// its member names, and what the registry does not know fails the scene's build, naming it.

#include <gtest/gtest.h>

#include "scenes/kit/panel_rows.h"
#include "scenes/kit/register_kit.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Records the operations that reach it, so the tests can compare what a click called with what was
// wired. Its members are registered by defineScreen(), which each test runs before building a
// scene; the scene then wires a button directly or builds a panel from okRow(), and the test
// clicks, steps a frame and reads the calls. Refused wirings are seen through the engine's count
// of build errors and the log text.
struct Screen : Behaviour {
    Handle<GameObject> menu, okButton;
    int offside = 0;
    std::vector<std::string> calls;
    void go() { calls.push_back("go"); }
    void pick(int n) { calls.push_back("pick " + std::to_string(n)); }
    void open(std::string name) { calls.push_back("open " + name); }
    void unlisted() { calls.push_back("unlisted"); }
};

void defineScreen() {
    kit::registerClasses();  // the panels' own behaviours
    // The operation unlisted is left out on purpose, to give the wiring test a member the registry
    // does not know. The field offside is registered but is an int, which the last test needs.
    ClassRegistry::global().define<Screen>("KitScreen", [](ClassDef<Screen>& c) {
        FIELD(c, menu);
        FIELD(c, okButton);
        FIELD(c, offside);
        OP(c, go);
        OP(c, pick);
        OP(c, open);
    });
}

struct WireCase {
    const char* what;
    OpRef op;
    OpArg arg;
    const char* call;   // what a tap calls, "" when the wiring is refused
    const char* error;  // a fragment of the build error, "" for none
};

TEST(KitWire, MembersReachTheirOperationsAndTheRestFailTheBuild) {
    defineScreen();
    // The unregistered member's row expects this source file's name in the error, so renaming the
    // file means changing that row.
    const WireCase cases[] = {
        {"no argument", &Screen::go, {}, "go", ""},
        {"an int", &Screen::pick, 3, "pick 3", ""},
        {"a text", &Screen::open, std::string("shop"), "open shop", ""},
        {"an unregistered member", &Screen::unlisted, {}, "", "kit_wiring_test.cpp:"},
        {"an argument too many", &Screen::go, 5, "", "go takes no argument"},
        {"an argument missing", &Screen::pick, {}, "", "pick needs an argument"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case keeps the error count and the log from carrying over into
        // the next.
        TestEngine t;
        Screen* screen = nullptr;
        Button* button = nullptr;
        t.start("s", [&](Engine& e) {
            screen = &e.createObject("Screen").addComponent<Screen>();
            button = &kit::button(kit::canvas(e, "UI"), "Tap", "TAP", kit::Style::Primary, {});
            kit::wire(*button, *screen, c.op, c.arg);
        });
        // The button is clicked in the refused cases too, to show that a failed wiring leaves
        // nothing behind to call.
        button->click();
        t.step(1);
        // An empty error fragment marks a row whose wiring must succeed.
        const bool refused = *c.error != '\0';
        EXPECT_EQ(t.engine.buildErrors(), refused ? 1 : 0);
        EXPECT_EQ(screen->calls, refused ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        if (refused) {
            EXPECT_TRUE(t.log.contains("cannot wire \"Tap\"") && t.log.contains(c.error));
        }
    }
}

kit::PanelRow okRow(const std::string& name, const std::string& buttonField) {
    // The OK button carries two calls, pick with 2 and then go, so a test can check their order.
    // The close button gives no calls and names no field.
    return {.name = name,
            .title = "MENU",
            .card = {{0.5f, 0.5f}, {600, 500}, {0, 0}},
            .hero = kit::Hero::Badge,
            .heroAt = {{0.5f, 0}, {140, 140}, {0, 80}},
            .blurb = "Pick one.",
            .blurbTop = 240,
            .buttons = {{"OkButton", "OK", kit::Icon::Play, kit::Style::Primary, {{0.5f, 1}, {360, 110}, {0, -40}},
                         {{&Screen::pick, 2}, {&Screen::go}}, {}, true, buttonField},
                        {"CloseButton", "", kit::Icon::Close, kit::Style::Danger, kit::kCloseCorner}}};
}

TEST(KitPanels, ARowBuildsASwitchedOffPanelBoundToTheFieldOfItsName) {
    defineScreen();
    TestEngine t;
    Screen* screen = nullptr;
    t.start("s", [&](Engine& e) {
        screen = &e.createObject("Screen").addComponent<Screen>();
        // The row's name serves twice: it names the panel object, found at UI/menu, and the Screen
        // field that receives it.
        kit::panelsFromRows(kit::canvas(e, "UI"), *screen, {okRow("menu", "okButton")});
    });
    EXPECT_EQ(t.engine.buildErrors(), 0);
    ASSERT_TRUE(screen->menu);
    EXPECT_FALSE(screen->menu->activeSelf());
    // The panel is still switched off here, so these lookups also rely on findPath reaching
    // inactive objects.
    for (const char* part : {"UI/menu/Scrim", "UI/menu/Card/Ribbon", "UI/menu/Card/Badge", "UI/menu/Card/Blurb",
                             "UI/menu/Card/CloseButton"})
        EXPECT_NE(t.engine.findPath(part), nullptr) << part;
    GameObject* ok = t.engine.findPath("UI/menu/Card/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(screen->okButton.get(), ok);

    // Without switching the panel on first, the last check would pass even if the click closed
    // nothing.
    screen->menu->setActive(true);
    ok->getComponent<Button>()->click();
    t.step(1);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"pick 2", "go"})) << "the calls run in the row's order";
    EXPECT_FALSE(screen->menu->activeSelf()) << "a closing button switches its panel off";
}

TEST(KitPanels, AFieldTheControllerDoesNotRegisterFailsTheBuild) {
    defineScreen();
    // Each row has one bad name: no field is called settings, and offside exists but holds no
    // object. The other name in the row is valid, hence exactly one build error.
    for (auto [panel, button, missing] : {std::tuple{"settings", "okButton", "settings"},
                                          std::tuple{"menu", "offside", "offside"}}) {
        TestEngine t;
        t.start("s", [&](Engine& e) {
            Screen& screen = e.createObject("Screen").addComponent<Screen>();
            kit::panelFromRow(kit::canvas(e, "UI"), screen, okRow(panel, button));
        });
        EXPECT_EQ(t.engine.buildErrors(), 1) << missing;
        EXPECT_TRUE(t.log.contains(std::string("no registered object field named ") + missing)) << missing;
    }
}

}  // namespace
}  // namespace platform::testing
