#pragma once
// The GL side of a run: context, renderers, fonts, the mesh cache and the UI drawer. Members are
// declared so that everything made in the context is destroyed before the context itself.

#include <memory>

#include "platform/render/font.h"
#include "platform/render/graphics_context.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/renderer_3d.h"
#include "platform/render/scene_render.h"
#include "platform/ui/ui_drawer.h"

namespace platform {

struct Graphics {
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Renderer3D> renderer3d;
    std::unique_ptr<Renderer2D> renderer2d;
    std::unique_ptr<Font> regular, bold;
    std::unique_ptr<MeshCache> meshes;
    std::unique_ptr<UiDrawer> drawer;

    ~Graphics() {
        drawer.reset();
        meshes.reset();
        regular.reset();
        bold.reset();
        renderer2d.reset();
        renderer3d.reset();
        context.reset();
    }
};

}  // namespace platform
