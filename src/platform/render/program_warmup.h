#pragma once
// The renderers' shader programs compiled ahead of their first use, one a call, so that a
// loading screen spreads their cost over its frames instead of a scene's first frame paying for
// all of them. Whatever is still missing, a renderer compiles when it first draws with it.

#include "platform/render/render_result.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/renderer_3d.h"

namespace platform {

class ProgramWarmup {
  public:
    /// Both renderers must outlive it.
    ProgramWarmup(Renderer2D& ui, Renderer3D& scene) : ui_(ui), scene_(scene) {}

    /// Programs there are to compile, both renderers together.
    static constexpr int kProgramCount = Renderer2D::kProgramCount + Renderer3D::kProgramCount;

    /// Compiles the next program: the UI's first (a loading screen draws with them), then the
    /// 3D renderer's. Does nothing after kProgramCount calls; a failure carries the driver's
    /// message (the renderer then leaves out what that program draws).
    RenderStatus compileNext() {
        const int step = done_++;
        if (step < Renderer2D::kProgramCount) return ui_.compileNextProgram();
        if (step < kProgramCount) return scene_.compileNextProgram();
        return {};
    }

  private:
    Renderer2D& ui_;
    Renderer3D& scene_;
    int done_ = 0;
};

}  // namespace platform
