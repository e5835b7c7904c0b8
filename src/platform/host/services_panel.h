#pragma once
// The services panel for testers: a hidden overlay that shows, section by section, where the
// outside services stand (the connection, the remote settings and their sources, the analytics
// queue and its uploads). It opens and closes with the F2 key, or with a long press
// (1 s) on the version text that it keeps in the bottom-left corner. While open it takes the
// touches over its box, so a tap on it never reaches the game beneath. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/overlay.h"

namespace platform {

class Font;

/// One titled block of lines, read afresh every frame the panel is open.
struct PanelSection {
    std::string title;
    std::function<std::vector<std::string>()> lines;
};

class ServicesPanel : public OverlayElement, public FrameModule {
  public:
    /// Key that opens and closes the panel (lower-case key name).
    static constexpr const char* kToggleKey = "f2";
    /// Real seconds the version text must be held to open or close the panel.
    static constexpr double kLongPressSeconds = 1.0;

    /// `version` is the text in the corner; `input` must outlive the panel.
    ServicesPanel(InputModule& input, std::string version);

    /// Adds a section below the ones added before.
    void addSection(PanelSection section) { sections_.push_back(std::move(section)); }
    bool open() const { return open_; }
    /// The lines the panel shows now: per section its title, then its lines indented.
    std::vector<std::string> text() const;
    /// The font texts are drawn with (not owned; nullptr draws nothing).
    void setFont(const Font* font) { font_ = font; }

    // OverlayElement
    bool shown() const override { return true; }  // the version text is always there
    UiRect hitRegion(glm::ivec2 screen) const override;
    void touch(const TouchPoint& touch) override;
    void draw(Renderer2D& renderer, glm::ivec2 screen) override;

    // FrameModule: reads the toggle key and the time once a frame.
    FrameLayer layer() const override { return FrameLayer::Overlay; }
    void sampleInput(Engine& engine) override;

  private:
    UiRect versionRect(glm::ivec2 screen) const;
    UiRect boxRect(glm::ivec2 screen) const;

    InputModule& input_;
    std::string version_;
    std::vector<PanelSection> sections_;
    const Font* font_ = nullptr;
    bool open_ = false;
    double now_ = 0.0;
    double pressedAt_ = -1.0;  // real time the version text was pressed; < 0 when not held
};

}  // namespace platform
