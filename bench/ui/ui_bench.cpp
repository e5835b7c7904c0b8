// UI layout and hit testing of 200 elements (nested panels of buttons and texts), headless, and
// the UI's share of frames in which four fingers tap buttons.

#include <benchmark/benchmark.h>

#include "platform/ui/ui_module.h"

namespace {

using namespace platform;

struct UiScene {
    Log log{false};
    Engine engine{log};
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);

    UiScene() {
        engine.setService<InputModule>(input);
        engine.setService<UiModule>(ui);
        input->setScreenSize({1920, 1080});
        engine.registerScene("ui", [](Engine& e) {
            GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<Canvas>();
            // 10 panels of 19 children each, plus the panels and the canvas: about 200 elements.
            for (int p = 0; p < 10; ++p) {
                GameObject& panel = canvas.createChild("Panel");
                panel.addComponent<RectTransform>().place({0.1f * float(p), 0.5f}, {180, 900});
                panel.addComponent<ImageView>();
                for (int i = 0; i < 19; ++i) {
                    GameObject& b = panel.createChild("Button");
                    b.addComponent<RectTransform>().place({0.5f, 0.05f * float(i)}, {160, 40});
                    b.addComponent<ImageView>();
                    b.addComponent<Button>();
                    if (i % 2) b.addComponent<TextView>().text = "Label";
                }
            }
        });
        engine.addModule(*input);
        engine.addModule(*ui);
        engine.startFirstScene("ui");
    }
};

void LayoutOf200Elements(benchmark::State& state) {
    UiScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->layout(s.engine));
}
BENCHMARK(LayoutOf200Elements)->Unit(benchmark::kMicrosecond);

void HitTestOver200Elements(benchmark::State& state) {
    UiScene s;
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(s.ui->elementsAt(s.engine, {x, 540}));
    }
}
BENCHMARK(HitTestOver200Elements)->Unit(benchmark::kMicrosecond);

// Two frames: four fingers land on buttons, then lift (every press and release is hit tested).
void TapFramesOver200Elements(benchmark::State& state) {
    UiScene s;
    auto all = [&](RawInput::Kind kind) {
        for (int f = 0; f < 4; ++f)
            s.input->push({kind, f + 1, {96.0f + 192.0f * float(f), 540.0f}, "", 0.0f});
    };
    for (auto _ : state) {
        all(RawInput::Kind::PointerDown);
        s.engine.runFrame(1.0 / 60.0);
        all(RawInput::Kind::PointerUp);
        s.engine.runFrame(1.0 / 60.0);
    }
}
BENCHMARK(TapFramesOver200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
