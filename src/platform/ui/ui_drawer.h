#pragma once
// Draws laid-out UI elements through the GL UI renderer: image views as rounded rectangles,
// texts, pictures (uploaded again when they change), sliders and the immediate-mode buttons.

#include <map>
#include <memory>
#include <vector>

#include "platform/render/renderer_2d.h"
#include "platform/ui/ui_module.h"

namespace platform {

class UiDrawer {
public:
    /// Fonts must outlive the drawer; both are needed (bold texts use the second).
    UiDrawer(Renderer2D& renderer, const Font& regular, const Font& bold)
        : renderer_(renderer), regular_(regular), bold_(bold) {}

    /// Draws one frame of UI over what is already in the back buffer.
    void draw(const std::vector<LaidOutElement>& elements, const std::vector<ImmediateButton>& immediate,
              glm::ivec2 screen);

private:
    void drawElement(const LaidOutElement& e);
    const Texture* textureFor(const void* owner, const std::shared_ptr<const Image>& picture, uint64_t version);

    struct CachedTexture {
        uint64_t version = 0;
        const Image* source = nullptr;
        std::unique_ptr<Texture> texture;
        bool seen = false;
    };
    Renderer2D& renderer_;
    const Font& regular_;
    const Font& bold_;
    std::map<const void*, CachedTexture> textures_;
};

}  // namespace platform
