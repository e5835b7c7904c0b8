#pragma once
// The UI system as a frame module: it lays out every canvas, answers which elements lie under a
// screen point, turns the frame's touches into button clicks and slider drags (their listeners
// run in the control-callback phase), and draws the canvases and the immediate-mode pass when a
// drawer is attached (windowed and offscreen runs; headless runs only lay out and hit test).
//
// The UI is laid out once a frame and every question of the frame reads that layout. A drawn
// frame lays out its final state for drawing, and that layout also answers the next frame's
// touches, so a finger lands on what the player saw. A frame that is not drawn lays out at its
// first question. Questions asked between frames (the driver, tests) are answered from the UI as
// it is then. All pixels have their origin at the top-left.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_layout.h"

namespace platform {

class UiDrawer;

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

    FrameLayer layer() const override { return FrameLayer::Ui; }
    void sampleInput(Engine& engine) override;
    void render(Engine& engine) override;
    void endFrame(Engine& engine) override;

    /// Attaches the drawer of a GL context (not owned; nullptr detaches and drops the layout).
    void setDrawer(UiDrawer* drawer);

    /// This frame's layout (see above): every active element in draw order (canvases by sort
    /// order, then pre-order). Valid until the next call into the module.
    const std::vector<LaidOutElement>& layout(Engine& engine);
    /// Raycast-target elements under `pixel` (origin top-left), top-most first.
    std::vector<GameObject*> elementsAt(Engine& engine, glm::vec2 pixel);
    /// The element's rectangle on screen this frame, if it is laid out (active, under a canvas).
    std::optional<UiRect> screenRect(Engine& engine, GameObject& object);
    /// Whether a touch at `pixel` (origin top-left) would land on the UI or on a shown overlay
    /// (for cameras that ignore such touches).
    bool isOverUi(Engine& engine, glm::vec2 pixel) {
        const auto* overlay = engine.service<OverlayModule>();
        return (overlay && overlay->claims(pixel)) || !elementsAt(engine, pixel).empty();
    }

    /// The immediate-mode press-and-hold picture button: true while a touch holds it.
    bool repeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture);
    const std::vector<ImmediateButton>& immediateButtons() const { return immediate_; }

private:
    struct Press {
        Handle<Component> control;  // a Button or a Slider
    };
    Component* controlAt(Engine& engine, glm::vec2 pixel);
    void drag(Engine& engine, Slider& slider, glm::vec2 pixel);
    void relayout(Engine& engine, bool forDrawing);

    InputModule& input_;
    UiDrawer* drawer_ = nullptr;
    std::vector<LaidOutElement> laid_;
    bool fresh_ = false;             // laid_ answers this frame's questions
    bool drawn_ = false;             // laid_ is what the last drawn frame showed
    bool inFrame_ = false;           // between this module's first and last phase of a frame
    glm::ivec2 laidOutFor_{0, 0};    // the screen size laid_ was made for
    std::map<int64_t, Press> presses_;
    std::vector<ImmediateButton> immediate_;
};

/// The immediate-mode pass, as game code calls it from onGui.
struct Gui {
    /// A picture button at `pixels` (origin top-left) that answers true every frame it is held;
    /// always false in a run without a UI module.
    static bool RepeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture) {
        UiModule* ui = Engine::current().serviceFor<UiModule>("UI module");
        return ui && ui->repeatButton(pixels, std::move(picture));
    }
};

}  // namespace platform
