// The class registry: fields and operations by name and by member, class-wide state reset, and
// the build error of a behaviour whose class was never registered.

#include <gtest/gtest.h>

#include "platform/core/class_registry.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Registers one behaviour class and then uses it through the registry: fields are read as
// variants, operations are called by name or by member pointer, and class-wide state is reset.
// Shop has fields of several kinds and operations with different arguments, and it lists its own
// calls so that a test can see what really ran. Every test registers it first, then builds a scene
// holding it. The registry is global, while the engine is new in each test.
enum class Mode { City, Modern };

// The calls list is left out of the registration; it is there for the tests to read directly.
struct Shop : Behaviour {
    static Handle<Shop> instance;
    static bool open;
    int coins = 5;
    float price = 1.5f;
    std::string label = "hi";
    Mode mode = Mode::Modern;
    Handle<GameObject> panel;
    std::vector<std::string> calls;
    // The most recently created Shop becomes the class-wide one, which the registry hands out
    // through classWide().
    void onCreate() override { instance = this; }
    void reset() { calls.push_back("reset"); }
    void buy(int n) { calls.push_back("buy " + std::to_string(n)); }
    void show(std::string name) { calls.push_back("show " + name); }
    // Kept out of defineShop on purpose, to provoke the error for an unregistered member.
    void unlisted() { calls.push_back("unlisted"); }
    Routine restock() {
        calls.push_back("restock");
        co_return;
    }
};
Handle<Shop> Shop::instance;
bool Shop::open = false;

// Each test calls this so that it can also run alone. In a full run the same name is defined
// repeatedly, which the registry has to accept.
void defineShop() {
    ClassRegistry::global().define<Shop>("Shop", [](ClassDef<Shop>& c) {
        INSTANCE(c, instance);
        STATIC_FIELD(c, open);
        FIELD(c, coins);
        FIELD(c, price);
        FIELD(c, label);
        FIELD(c, mode);
        FIELD(c, panel);
        OP(c, reset);
        OP(c, buy);
        OP(c, show);
        OP(c, restock);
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
    // Values arrive in a few wide kinds: int as int64_t, float as double. Asking std::get for the
    // member's own type would not match.
    EXPECT_EQ(std::get<int64_t>(info->field("coins")->get(shop)), 5);
    EXPECT_DOUBLE_EQ(std::get<double>(info->field("price")->get(shop)), 1.5);
    EXPECT_EQ(std::get<std::string>(info->field("label")->get(shop)), "hi");
    // An enum reads as its number; Modern is the second enumerator, so 1.
    EXPECT_EQ(std::get<int64_t>(info->field("mode")->get(shop)), 1);
    EXPECT_EQ(std::get<ObjectRef>(info->field("panel")->get(shop)).object->name(), "Panel");
    // The field is static, so no object is needed to read it.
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
    // An argument must be present exactly when the operation takes one, and it is converted where
    // possible: the text "12" becomes 12 for buy and the number 7 becomes "7" for show, but "x1"
    // is refused.
    for (const Case& c : {Case{"reset", {}, true}, Case{"reset", 3, false}, Case{"buy", 3, true},
                          Case{"buy", std::string("12"), true}, Case{"buy", std::string("x1"), false},
                          Case{"buy", {}, false}, Case{"show", std::string("pausePanel"), true},
                          Case{"show", 7, true}, Case{"show", {}, false}}) {
        // An empty string means success; otherwise it is the reason for the refusal.
        std::string err = ClassRegistry::invoke(*shop, *info->op(c.op), c.arg);
        EXPECT_EQ(err.empty(), c.ok) << c.op << ": " << err;
    }
    // Five of the nine cases are valid and leave five lines, so a refused call never reached its
    // method.
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"reset", "buy 3", "buy 12", "show pausePanel", "show 7"}));
}

TEST(Registry, MembersResolveToTheOperationsRegisteredForThem) {
    defineShop();
    TestEngine t;
    Shop* shop = nullptr;
    t.start("s", [&](Engine& e) { shop = &e.createObject("Shop").addComponent<Shop>(); });
    std::string err;
    for (auto [ref, name] : {std::pair{OpRef(&Shop::buy), "buy"}, std::pair{OpRef(&Shop::reset), "reset"},
                             std::pair{OpRef(&Shop::restock), "restock"}}) {
        const OpInfo* op = ref.resolve(*shop, err);
        ASSERT_NE(op, nullptr) << name << ": " << err;
        EXPECT_EQ(op->name, name);
    }
    // A sequence operation starts the sequence on its target.
    EXPECT_EQ(ClassRegistry::invoke(*shop, *OpRef(&Shop::restock).resolve(*shop, err), {}), "");
    // No step was made, so the sequence began inside invoke.
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"restock"}));

    // A member the class never registered: the error says which line named it.
    EXPECT_EQ(OpRef(&Shop::unlisted).resolve(*shop, err), nullptr);
    EXPECT_NE(err.find("not a registered operation"), std::string::npos) << err;
    // The reference remembers where it was written, so the message can point to this source file.
    EXPECT_NE(err.find("registry_test.cpp:"), std::string::npos) << err;
    // A member of another class than the target's.
    err.clear();
    // The error text was emptied first, so what the previous failure wrote cannot satisfy the
    // check below.
    EXPECT_EQ(OpRef(&Probe::onTick).resolve(*shop, err), nullptr);
    EXPECT_NE(err.find("not one of Shop"), std::string::npos) << err;
}

TEST(Registry, ObjectFieldsCanBePointedAtAnObject) {
    defineShop();
    TestEngine t;
    Shop* shop = nullptr;
    GameObject* panel = nullptr;
    t.start("s", [&](Engine& e) {
        shop = &e.createObject("Shop").addComponent<Shop>();
        panel = &e.createObject("Panel");
    });
    const ClassInfo* info = ClassRegistry::global().find("Shop");
    // The setter exists only on object fields, so it has to be tested before it is called.
    ASSERT_TRUE(info->field("panel")->setObject);
    info->field("panel")->setObject(*shop, panel);
    EXPECT_EQ(shop->panel.get(), panel);
    EXPECT_FALSE(info->field("coins")->setObject) << "only object fields take an object";
}

TEST(Registry, AnUnregisteredBehaviourIsABuildErrorNamingItsClass) {
    struct Stray : Behaviour {};
    defineShop();
    TestEngine t;
    t.start("s", [&](Engine& e) {
        e.createObject("Shop").addComponent<Shop>();
        e.createObject("Lost").addComponent<Stray>();
    });
    // Only Stray counts; the registered Shop in the same scene adds no error.
    EXPECT_EQ(t.engine.buildErrors(), 1);
    EXPECT_TRUE(t.log.contains("behaviour class")) << "the error line names the class";
    EXPECT_TRUE(t.log.contains("Stray on \"Lost\" is not registered"));
    t.engine.registerScene("clean", [](Engine& e) { e.createObject("Shop").addComponent<Shop>(); });
    t.engine.loadScene("clean");
    t.step(1);
    EXPECT_EQ(t.engine.buildErrors(), 0) << "every build counts its own errors";
}

TEST(Registry, AFreshStartRestoresClassWideState) {
    defineShop();
    TestEngine t;
    t.start("s", [&](Engine& e) { e.createObject("Shop").addComponent<Shop>(); });
    Shop::open = true;
    ASSERT_TRUE(Shop::instance);
    // The engine and its Shop are still alive here, so it is the reset that empties the handle,
    // not the end of the object.
    ClassRegistry::global().resetClassState();
    EXPECT_FALSE(Shop::open);
    EXPECT_FALSE(Shop::instance);
}

}  // namespace
}  // namespace platform::testing
