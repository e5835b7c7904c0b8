// Frame modules run by their layers, whatever order they were added in; modules of one layer
// keep the order they were added in.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

/// Writes "name:phase" for every module call it receives.
struct Recorder : FrameModule {
    Recorder(Journal& j, std::string n, FrameLayer l) : journal(j), name(std::move(n)), at(l) {}
    Journal& journal;
    std::string name;
    FrameLayer at;
    FrameLayer layer() const override { return at; }
    void sampleInput(Engine&) override { journal.add(name + ":input"); }
    void fixedStep(Engine&, double, std::vector<PhysicsEvent>&) override { journal.add(name + ":step"); }
    void animate(Engine&, double) override { journal.add(name + ":animate"); }
    void render(Engine&) override { journal.add(name + ":render"); }
    void endFrame(Engine&) override { journal.add(name + ":end"); }
};

TEST(ModuleOrder, ModulesRunByLayerAndTiesKeepTheirAddingOrder) {
    TestEngine t(1.0 / 60.0);
    Journal& j = t.journal;
    Recorder commit(j, "commit", FrameLayer::StoreCommit), overlay(j, "overlay", FrameLayer::Overlay),
        ui(j, "ui", FrameLayer::Ui), render(j, "render", FrameLayer::Render), anim(j, "anim", FrameLayer::Animation),
        physics(j, "physics", FrameLayer::Physics), game(j, "game", FrameLayer::Simulation),
        input(j, "input", FrameLayer::Input), secondUi(j, "ui2", FrameLayer::Ui);
    // Added backwards, with a second UI module between the others.
    for (Recorder* m : {&commit, &overlay, &ui, &render, &secondUi, &anim, &physics, &game, &input})
        t.engine.addModule(*m);
    t.engine.addModule(ui);  // a second add changes nothing
    const std::vector<std::string> names = {"input", "game", "physics", "anim", "render", "ui", "ui2", "overlay", "commit"};
    std::vector<std::string> order;
    for (FrameModule* m : t.engine.modules()) order.push_back(static_cast<Recorder*>(m)->name);
    EXPECT_EQ(order, names);

    t.start("s", [](Engine&) {});
    j.lines.clear();
    t.step(1);
    auto phase = [&](const std::string& which) {
        std::vector<std::string> seen;
        for (const std::string& line : j.lines)
            if (line.ends_with(":" + which)) seen.push_back(line.substr(0, line.find(':')));
        return seen;
    };
    for (const char* which : {"input", "step", "animate", "render", "end"}) EXPECT_EQ(phase(which), names) << which;
    // Phases stay in frame order: every module's input before any step, every render before any end.
    EXPECT_LT(j.indexOf("commit:input"), j.indexOf("input:step"));
    EXPECT_LT(j.indexOf("commit:render"), j.indexOf("input:end"));

    t.engine.removeModule(ui);
    t.engine.addModule(ui);  // back in its layer, after the module of that layer still there
    order.clear();
    for (FrameModule* m : t.engine.modules()) order.push_back(static_cast<Recorder*>(m)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "game", "physics", "anim", "render", "ui2", "ui", "overlay", "commit"}));
}

}  // namespace
}  // namespace platform::testing
