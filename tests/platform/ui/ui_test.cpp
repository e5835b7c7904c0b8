// UI layout, hit testing and touch dispatch (no GL: layout and input only), and the one layout
// a frame that every question of the frame reads.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/class_registry.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_module.h"

namespace platform {
namespace {

// Runs a live engine whose only scene holds one bare canvas. At 1920 x 1080 the canvas scale is 1,
// so touch points in the tests follow directly from anchors, sizes and offsets. `canvas` stays
// null until startFirstScene runs the scene callback, so elements can only be added after SetUp.
struct UiFixture : ::testing::Test {
    Log log{false};
    Engine engine{log};
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);
    GameObject* canvas = nullptr;

    void SetUp() override {
        engine.setService<InputModule>(input);
        engine.setService<UiModule>(ui);
        engine.addModule(*input);
        engine.addModule(*ui);
        input->setScreenSize({1920, 1080});  // one pixel per canvas unit
        engine.registerScene("ui", [&](Engine& e) {
            canvas = &e.createObject("Canvas");
            canvas->addComponent<Canvas>();
        });
        engine.startFirstScene("ui");
    }
    // Adds the rectangle only; each test then adds the image, button or slider it needs. Anchors
    // run from {0, 0} at the top left to {1, 1} at the bottom right.
    GameObject& element(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 offset = {0, 0}) {
        GameObject& o = parent.createChild(name);
        o.addComponent<RectTransform>().place(anchor, size, offset);
        return o;
    }
    // Press and release go into separate frames, so the press is handled before the release
    // arrives. The move is queued ahead of the release in the same frame, which lets a test end
    // the tap somewhere else. One more frame runs so that a click left for later has happened
    // before the caller counts.
    void tap(glm::vec2 at, glm::vec2 releaseAt) {
        input->push({RawInput::Kind::PointerDown, 0, at, "", 0});
        engine.runFrame(1.0 / 60);
        input->push({RawInput::Kind::PointerMove, 0, releaseAt, "", 0});
        input->push({RawInput::Kind::PointerUp, 0, releaseAt, "", 0});
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
    }
};

TEST_F(UiFixture, AnchorsPivotAndOffsetPlaceElementsInTheirParent) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, size, offset;
        UiRect expected;
    };
    UiRect parent{{100, 100}, {500, 300}};  // 400 x 200
    for (const Case& c : {
             // The size is added to the span between the anchors, and the pivot says which point
             // of the element sits on the anchored spot. With both anchors at the centre the span
             // is zero: the spot is (300, 200), and 100 x 50 around it gives (250, 175) to (350,
             // 225). With anchors {0, 0} and {1, 1} the span is the parent's 400 x 200, so a size
             // of -20 leaves 380 x 180, a margin of 10 on each side.
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{250, 175}, {350, 225}}},
             Case{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{110, 120}, {210, 170}}},
             Case{{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {{390, 240}, {490, 290}}},
             Case{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {{110, 110}, {490, 290}}},
             Case{{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {{100, 240}, {500, 300}}},
         }) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.size = c.size;
        rt.offset = c.offset;
        UiRect r = rt.layout(parent);
        EXPECT_EQ(r.min, c.expected.min);
        EXPECT_EQ(r.max, c.expected.max);
    }
}

TEST_F(UiFixture, CanvasScaleFollowsTheScreenBetweenWidthAndHeight) {
    Canvas c;
    EXPECT_FLOAT_EQ(c.scaleFor({1920, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(c.scaleFor({960, 540}), 0.5f);
    // Width asks for 2400 / 1920 = 1.25 and height for 1. The default blend is their geometric
    // mean, about 1.118; a plain average would give 1.125 and fail at this tolerance.
    EXPECT_NEAR(c.scaleFor({2400, 1080}), std::sqrt(2400.0f / 1920.0f), 1e-5);  // a 20:9 phone
    // At 1 only the height counts, so the extra width no longer enlarges anything.
    c.matchHeight = 1.0f;
    EXPECT_FLOAT_EQ(c.scaleFor({2400, 1080}), 1.0f);
}

// One element laid out alone lands exactly where the whole layout puts it, through plain objects
// without a rectangle and a canvas nested in another (laid out by the outer one), at a screen
// shape that scales the canvas; inactive, marked and canvas-less objects have no place.
TEST_F(UiFixture, OneElementLaidOutAloneLandsWhereTheWholeLayoutPutsIt) {
    // Passed straight to both layout calls, so the size set on the input module plays no part
    // here.
    const glm::ivec2 screen{2400, 1080};
    GameObject& panel = element("Panel", *canvas, {1, 0}, {600, 400}, {-40, 30});
    GameObject& plain = panel.createChild("Plain");  // no rectangle: its children use the panel's
    GameObject& button = element("Button", plain, {0.5f, 1}, {200, 80}, {0, -20});
    GameObject& nested = element("Nested", panel, {0, 0}, {300, 100}, {10, 10});
    nested.addComponent<Canvas>();
    GameObject& inner = element("Inner", nested, {1, 1}, {50, 50});
    GameObject& off = element("Off", panel, {0, 0}, {10, 10});
    off.setActive(false);
    GameObject& offChild = element("OffChild", off, {0, 0}, {5, 5});
    GameObject& gone = element("Gone", panel, {0, 0}, {10, 10});
    GameObject& loose = engine.createObject("Loose");
    loose.addComponent<RectTransform>();
    // Marks the object without freeing it: `gone` is still read in the last check, so no frame may
    // run in between.
    engine.destroy(gone);

    const auto all = layOut(engine, screen);
    // Keeps the comparison below from passing on an empty or nearly empty list.
    ASSERT_GT(all.size(), 5u);
    for (const LaidOutElement& e : all) {
        // The comparison is exact, not approximate, so both routes must come to the same floats.
        // The assertion on `alone` ends the test before an empty result could be dereferenced.
        const auto alone = layOutOne(*e.object, screen);
        ASSERT_TRUE(alone) << e.object->name();
        EXPECT_EQ(alone->pixels.min, e.pixels.min) << e.object->name();
        EXPECT_EQ(alone->pixels.max, e.pixels.max) << e.object->name();
        EXPECT_EQ(alone->scale, e.scale) << e.object->name();
    }
    // Names the two hardest paths outright, as the loop above would not notice an element absent
    // from the whole layout: one parent without a rectangle, one nested canvas.
    for (GameObject* o : {&button, &inner})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const LaidOutElement& e) { return e.object.get() == o; }));
    // Four separate reasons for having no place: inactive itself, under an inactive parent, marked
    // for destruction, and outside any canvas.
    for (GameObject* o : {&off, &offChild, &gone, &loose}) EXPECT_FALSE(layOutOne(*o, screen)) << o->name();
}

TEST_F(UiFixture, HitTestingAnswersTopMostFirstAndSkipsInactiveAndNonTargets) {
    GameObject& back = element("Back", *canvas, {0.5f, 0.5f}, {400, 400});
    back.addComponent<ImageView>();
    GameObject& front = element("Front", back, {0.5f, 0.5f}, {100, 100});
    front.addComponent<ImageView>();
    // Covers Front exactly, so it would come first at the centre if text counted as a target.
    GameObject& label = element("Label", front, {0.5f, 0.5f}, {100, 100});
    label.addComponent<TextView>().text = "not a target";
    GameObject& top = engine.createObject("Overlay");
    top.addComponent<Canvas>().sortOrder = 5;
    GameObject& corner = element("Corner", top, {0, 0}, {50, 50}, {0, 0});
    corner.addComponent<ImageView>();
    auto names = [&](glm::vec2 p) {
        std::vector<std::string> n;
        for (GameObject* o : ui->elementsAt(engine, p)) n.push_back(o->name());
        return n;
    };
    // Back spans (760, 340) to (1160, 740) and Front (910, 490) to (1010, 590). The centre lies in
    // both, and the child comes before its parent; (800, 400) lies in Back alone.
    EXPECT_EQ(names({960, 540}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(names({800, 400}), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(names({5, 5}), (std::vector<std::string>{"Corner"}));
    front.setActive(false);
    EXPECT_EQ(names({960, 540}), (std::vector<std::string>{"Back"}));
    // Inside the canvas but outside each image: the canvas itself is not an answer.
    EXPECT_TRUE(names({1900, 1000}).empty());
}

TEST_F(UiFixture, ATapThatEndsOnTheButtonClicksItInTheCallbackPhase) {
    GameObject& o = element("Pause", *canvas, {1, 0}, {120, 120}, {-20, 20});  // top-right corner
    // Hangs the button by its own top-right corner, so it covers x 1780 to 1900 and y 20 to 140,
    // with (1840, 80) at its middle. The first tap shifts by 10 pixels and still ends inside.
    o.getComponent<RectTransform>()->pivot = {1, 0};
    o.addComponent<ImageView>();
    Button& b = o.addComponent<Button>();
    int clicks = 0;
    b.addListener([&] { ++clicks; });
    tap({1840, 80}, {1850, 90});
    EXPECT_EQ(clicks, 1);
    tap({1840, 80}, {900, 500});  // dragged off before release: no click
    EXPECT_EQ(clicks, 1);
    b.interactable = false;
    tap({1840, 80}, {1840, 80});
    EXPECT_EQ(clicks, 1);
    b.interactable = true;
    // Created after the button under the same canvas, so it lies above it. It has no button of its
    // own or above it in the tree, so the tap stops there.
    GameObject& cover = element("Cover", *canvas, {0.5f, 0.5f}, {1920, 1080});
    cover.addComponent<ImageView>();  // a full-screen panel on top blocks the button
    tap({1840, 80}, {1840, 80});
    EXPECT_EQ(clicks, 1);
    cover.setActive(false);
    tap({1840, 80}, {1840, 80});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ALabelOnAButtonPassesTheTapToTheButton) {
    GameObject& o = element("Next", *canvas, {0.5f, 0.5f}, {300, 100});
    o.addComponent<ImageView>();
    int clicks = 0;
    o.addComponent<Button>().addListener([&] { ++clicks; });
    // The icon is the topmost hit at the centre but has no Button, so the tap has to climb to its
    // parent. A cover beside the button, unlike a child of it, has no such parent to pass to.
    GameObject& icon = element("Icon", o, {0.5f, 0.5f}, {50, 50});
    icon.addComponent<ImageView>();
    tap({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DraggingASliderSetsItsValueAndListenersRunOnlyOnChange) {
    GameObject& o = element("Volume", *canvas, {0.5f, 0.5f}, {1000, 40});  // x from 460 to 1460
    // No image is added: the slider takes touches by itself.
    Slider& s = o.addComponent<Slider>();
    std::vector<float> heard;
    s.addListener([&](float v) { heard.push_back(v); });
    input->push({RawInput::Kind::PointerDown, 0, {710, 540}, "", 0});
    engine.runFrame(1.0 / 60);
    // (710 - 460) / 1000 = 0.25: the press alone sets the value, before any move.
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    // The point is beyond the slider's rectangle, yet the drag still belongs to it: (2000 - 460) /
    // 1000 = 1.54, held to 1.
    input->push({RawInput::Kind::PointerMove, 0, {2000, 540}, "", 0});  // past the end clamps
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);  // held still: no change, no listener
    input->push({RawInput::Kind::PointerUp, 0, {2000, 540}, "", 0});
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    // Setting the value it already has must stay silent, just like a finger held still.
    s.setValue(1.0f);
    EXPECT_EQ(heard.size(), 2u);
}

// The rectangle is handed in with each call, so no scene element is involved. Pointer 4 shows that
// the answer is not tied to pointer 0.
TEST_F(UiFixture, TheRepeatButtonAnswersTrueWhileHeld) {
    UiRect rect{{0, 0}, {100, 100}};
    EXPECT_FALSE(ui->repeatButton(rect, nullptr));
    input->push({RawInput::Kind::PointerDown, 4, {50, 50}, "", 0});
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(ui->repeatButton(rect, nullptr));
    EXPECT_FALSE(ui->repeatButton({{200, 200}, {300, 300}}, nullptr));
    input->push({RawInput::Kind::PointerUp, 4, {50, 50}, "", 0});
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(ui->repeatButton(rect, nullptr));
}

/// Asks the UI what lies at a point during its frame tick.
class Asker : public Behaviour {
public:
    glm::vec2 at{0.0f};
    // One list for each tick, so a test can tell which frame gave which answer.
    std::vector<std::vector<std::string>> answers;

protected:
    void onTick() override {
        std::vector<std::string> names;
        for (GameObject* o : engine().service<UiModule>()->elementsAt(engine(), at)) names.push_back(o->name());
        answers.push_back(names);
    }
};

TEST_F(UiFixture, TheFramesLayoutNeverReachesObjectsGoneSinceItWasMade) {
    element("Old", *canvas, {0.5f, 0.5f}, {400, 400}).addComponent<ImageView>();
    ClassRegistry::global().define<Asker>("Asker");
    Asker* asker = nullptr;
    // Runs during the swap, not here, so `asker` is null until a frame has carried out the load.
    engine.registerScene("next", [&](Engine& e) {
        GameObject& c = e.createObject("Canvas");
        c.addComponent<Canvas>();
        element("New", c, {0.5f, 0.5f}, {400, 400}).addComponent<ImageView>();
        asker = &c.addComponent<Asker>();
        asker->at = {960, 540};
    });
    engine.loadScene("next");
    // The touch is hit tested before the swap frees the old scene; the tick after it asks again.
    input->push({RawInput::Kind::PointerDown, 1, {960, 540}, "", 0});
    engine.runFrame(1.0 / 60);
    ASSERT_NE(asker, nullptr);
    // The new scene already ticks in the frame that swaps it in, and it reads the layout made for
    // the touch while the old scene was alive.
    ASSERT_EQ(asker->answers.size(), 1u);
    EXPECT_TRUE(asker->answers[0].empty());  // "Old" is gone, and "New" was not laid out yet
    input->push({RawInput::Kind::PointerUp, 1, {960, 540}, "", 0});
    engine.runFrame(1.0 / 60);
    // The second frame makes its layout from the new scene, so the same question now finds the new
    // image.
    EXPECT_EQ(asker->answers.back(), (std::vector<std::string>{"New"}));
}

}  // namespace
}  // namespace platform
