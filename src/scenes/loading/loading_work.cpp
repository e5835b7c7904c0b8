#include "scenes/loading/loading_work.h"

#include "content/sounds/clip_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/program_warmup.h"
#include "progress/keys.h"
#include "scenes/kit/content_cache.h"

namespace scenes::loading {

using platform::Engine;

std::vector<WorkStep> loadingWork(Engine& engine) {
    std::vector<WorkStep> steps;
    // The shaders first: the menu draws with them from its first frame. A run without a
    // screen has none to compile.
    for (int i = 0; i < platform::ProgramWarmup::kProgramCount; ++i)
        steps.push_back({"Polishing the paintwork", [&engine] {
                             if (auto* warmup = engine.service<platform::ProgramWarmup>())
                                 if (platform::RenderStatus s = warmup->compileNext(); !s.ok()) engine.log().error(s.error);
                         }});
    steps.push_back({"Tuning the engines", [&engine] {
                         // A run without a sound device plays nothing, so there is nothing to make.
                         if (auto* audio = engine.service<platform::AudioService>())
                             content::gameClips(audio->mixer().sampleRate());
                     }});
    steps.push_back({"Opening the garage", [&engine] { gameCatalogue(engine); }});
    for (std::string_view m : {progress::kModeCity, progress::kModeModern}) {
        const std::string mode(m);
        const std::string caption = "Painting the " + mode + " car parks";
        for (int n = 1; n <= progress::kLevelsPerMode; ++n)
            steps.push_back({caption, [&engine, mode, n] { gameLevel(engine, mode, n, gameCarRoom(engine)); }});
    }
    return steps;
}

}  // namespace scenes::loading
