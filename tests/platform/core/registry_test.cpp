// The class registry: fields and operations by name, class-wide state reset.

#include <gtest/gtest.h>

#include "platform/core/class_registry.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

enum class Mode { City, Modern };

struct Shop : Behaviour {
    static Handle<Shop> instance;
    static bool open;
    int coins = 5;
    float price = 1.5f;
    std::string label = "hi";
    Mode mode = Mode::Modern;
    Handle<GameObject> panel;
    std::vector<std::string> calls;
    void onCreate() override { instance = this; }
    void reset() { calls.push_back("reset"); }
    void buy(int n) { calls.push_back("buy " + std::to_string(n)); }
    void show(std::string name) { calls.push_back("show " + name); }
};
Handle<Shop> Shop::instance;
bool Shop::open = false;

void defineShop() {
    ClassRegistry::global().define<Shop>("Shop", [](ClassDef<Shop>& c) {
        c.instance(&Shop::instance)
            .staticField("open", &Shop::open)
            .field("coins", &Shop::coins)
            .field("price", &Shop::price)
            .field("label", &Shop::label)
            .field("mode", &Shop::mode)
            .field("panel", &Shop::panel)
            .op("reset", &Shop::reset)
            .op("buy", &Shop::buy)
            .op("show", &Shop::show);
    });
}

TEST(Registry, FieldsReadByNameInTheirKinds) {
    defineShop();
    TestEngine t;
    Shop* shop = nullptr;
    t.start("s", [&](Engine& e) {
        shop = &e.createObject("Shop").addComponent<Shop>();
        shop->panel = &e.createObject("Panel");
    });
    const ClassInfo* info = ClassRegistry::global().find("Shop");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(shop->className(), "Shop");
    EXPECT_EQ(info->classWide(), shop);
    EXPECT_EQ(std::get<int64_t>(info->field("coins")->get(shop)), 5);
    EXPECT_DOUBLE_EQ(std::get<double>(info->field("price")->get(shop)), 1.5);
    EXPECT_EQ(std::get<std::string>(info->field("label")->get(shop)), "hi");
    EXPECT_EQ(std::get<int64_t>(info->field("mode")->get(shop)), 1);
    EXPECT_EQ(std::get<ObjectRef>(info->field("panel")->get(shop)).object->name(), "Panel");
    EXPECT_FALSE(std::get<bool>(info->field("open")->get(nullptr)));
    EXPECT_EQ(info->field("nothing"), nullptr);
}

TEST(Registry, OperationsCheckAndConvertTheirArgument) {
    defineShop();
    TestEngine t;
    Shop* shop = nullptr;
    t.start("s", [&](Engine& e) { shop = &e.createObject("Shop").addComponent<Shop>(); });
    const ClassInfo* info = ClassRegistry::global().find("Shop");
    struct Case {
        const char* op;
        OpArg arg;
        bool ok;
    };
    for (const Case& c : {Case{"reset", {}, true}, Case{"reset", 3, false}, Case{"buy", 3, true},
                          Case{"buy", std::string("12"), true}, Case{"buy", std::string("x1"), false},
                          Case{"buy", {}, false}, Case{"show", std::string("pausePanel"), true},
                          Case{"show", 7, true}, Case{"show", {}, false}}) {
        std::string err = ClassRegistry::invoke(*shop, *info->op(c.op), c.arg);
        EXPECT_EQ(err.empty(), c.ok) << c.op << ": " << err;
    }
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"reset", "buy 3", "buy 12", "show pausePanel", "show 7"}));
}

TEST(Registry, AFreshStartRestoresClassWideState) {
    defineShop();
    TestEngine t;
    t.start("s", [&](Engine& e) { e.createObject("Shop").addComponent<Shop>(); });
    Shop::open = true;
    ASSERT_TRUE(Shop::instance);
    ClassRegistry::global().resetClassState();
    EXPECT_FALSE(Shop::open);
    EXPECT_FALSE(Shop::instance);
}

}  // namespace
}  // namespace platform::testing
