#pragma once
// The UI system as a frame module: it lays out every canvas, answers which elements lie under a
// screen point, turns the frame's touches into button clicks and slider drags (their listeners
// run in the control-callback phase), and draws the canvases and the immediate-mode pass when a
// drawer is attached (windowed and offscreen runs; headless runs only lay out and hit test).

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_elements.h"

namespace platform {

class UiDrawer;

/// One element laid out for this frame, in draw order.
struct LaidOutElement {
    GameObject* object = nullptr;
    UiRect pixels;      ///< screen pixels, origin top-left
    float scale = 1.0f; ///< pixels per canvas unit
};

/// A press-and-hold picture button of the immediate-mode pass, drawn after the canvases.
struct ImmediateButton {
    UiRect pixels;
    std::shared_ptr<const Image> picture;
    bool held = false;
};

class UiModule : public FrameModule {
public:
    explicit UiModule(InputModule& input) : input_(input) {}
    ~UiModule() override;

    void sampleInput(Engine& engine) override;
    void render(Engine& engine) override;

    /// Attaches the drawer of a GL context (not owned; nullptr detaches).
    void setDrawer(UiDrawer* drawer) { drawer_ = drawer; }

    /// Every active element in draw order (canvases by sort order, then pre-order).
    std::vector<LaidOutElement> layout(Engine& engine) const;
    /// Raycast-target elements under `pixel` (origin top-left), top-most first.
    std::vector<GameObject*> elementsAt(Engine& engine, glm::vec2 pixel) const;
    /// The element's rectangle on screen this frame, if it is laid out (active, under a canvas).
    std::optional<UiRect> screenRect(Engine& engine, GameObject& object) const;
    /// Whether a touch at `pixel` (origin top-left) would land on the UI (for cameras that ignore it).
    bool isOverUi(Engine& engine, glm::vec2 pixel) const { return !elementsAt(engine, pixel).empty(); }

    /// The immediate-mode press-and-hold picture button: true while a touch holds it.
    bool repeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture);
    const std::vector<ImmediateButton>& immediateButtons() const { return immediate_; }

    static UiModule& current() { return *Engine::current().service<UiModule>(); }

private:
    struct Press {
        Handle<Component> control;  // a Button or a Slider
    };
    Component* controlAt(Engine& engine, glm::vec2 pixel) const;
    void drag(Engine& engine, Slider& slider, glm::vec2 pixel);

    InputModule& input_;
    UiDrawer* drawer_ = nullptr;
    std::map<int64_t, Press> presses_;
    std::vector<ImmediateButton> immediate_;
};

/// The immediate-mode pass, as game code calls it from onGui.
struct Gui {
    /// A picture button at `pixels` (origin top-left) that answers true every frame it is held.
    static bool RepeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture) {
        return UiModule::current().repeatButton(pixels, std::move(picture));
    }
};

}  // namespace platform
