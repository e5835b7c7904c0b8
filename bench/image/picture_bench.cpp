// A 1024 x 1024 promotion PNG: its decode (the worker's part) and the menu frame that sets it
// into the main menu's promotion picture, whose draw uploads the texture, beside a menu frame
// that sets nothing, at 1280 x 720 offscreen and waited for on the GPU. The frame that sets the
// picture is the one the player could feel; the decode never runs on the frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "menu/GetImageFromURL.h"
#include "platform/host/graphics.h"
#include "platform/image/picture_decoder.h"
#include "play_run.h"

namespace {

using namespace platform;

/// A 1024 x 1024 picture with the detail of key art (gradients and hard edges), as a PNG.
std::string promoPng() {
    const int side = 1024;
    std::vector<unsigned char> px(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &px[(size_t(y) * side + x) * 4];
            const bool stripe = ((x / 64) + (y / 48)) % 3 == 0;
            p[0] = static_cast<unsigned char>(stripe ? 240 : x / 4);
            p[1] = static_cast<unsigned char>(stripe ? 180 : y / 4);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
            p[3] = 255;
        }
    std::string out;
    stbi_write_png_to_func([](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), size_t(n)); },
                           &out, side, side, 4, px.data(), side * 4);
    return out;
}

void DecodePromoPng(benchmark::State& state) {
    const std::string png = promoPng();
    for (auto _ : state) {
        auto decoded = decodePicture(png);
        if (!decoded.picture) state.SkipWithError(decoded.error.c_str());
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["png_kB"] = double(png.size()) / 1024;
}
BENCHMARK(DecodePromoPng)->Unit(benchmark::kMillisecond);

/// range(0): 1 sets the picture in every measured frame (a texture upload each), 0 sets nothing.
void MenuFrameSettingPicture(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto decoded = decodePicture(promoPng());
    auto picture = std::make_shared<Image>();
    picture->width = decoded.picture->width;
    picture->height = decoded.picture->height;
    picture->rgba = decoded.picture->rgba;
    bench::PlayRun run("city", 1);
    Engine& engine = run.host->engine();
    engine.loadScene("Main Menu");
    engine.runFrame(1.0 / 60);
    if (!run.runtime->drawEveryFrame(engine)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto* promo = engine.findObjectOfType<GetImageFromURL>();
    PictureView* view = promo ? promo->rawImage.get() : nullptr;
    if (!view) {
        state.SkipWithError("the menu has no promotion picture");
        return;
    }
    view->setPicture(picture);
    view->gameObject().setActive(true);
    Graphics* g = run.runtime->graphics();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);  // shadow map and uploads settle
    for (auto _ : state) {
        if (state.range(0) == 1) view->setPicture(picture);  // a new version: the next draw uploads
        engine.runFrame(1.0 / 60);
        g->context->finish();
        g->context->present();
    }
}
BENCHMARK(MenuFrameSettingPicture)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
