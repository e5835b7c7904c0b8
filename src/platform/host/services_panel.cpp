/*
 * Gathers the sections' text, fits a box around it and draws both, while a key press or a long
 * press flips whether the box is open. Once a frame sampleInput stores the real time, and touch
 * measures a press against that stored time, so a long press is timed in whole frames. The
 * geometry is worked out afresh from the screen size and the current text, which lets drawing and
 * hit testing agree without a cached layout.
 */
#include "platform/host/services_panel.h"

#include <algorithm>

#include "platform/render/renderer_2d.h"

namespace platform {

namespace {
constexpr float kLineSpacing = 1.25f;
/// Text size in pixels: readable on a phone held sideways, whatever the resolution.
float textSize(glm::ivec2 screen) {
    // The floor of 12 pixels holds up to a height of 504; above that the text grows with the
    // screen, so 1080 pixels give about 25.7.
    return std::max(12.0f, float(screen.y) / 42.0f);
}
/// The text size at which `lines` lines fit in 90% of the screen's height, at most textSize.
float fittedSize(glm::ivec2 screen, size_t lines) {
    // The extra line in the count leaves room for padding. With 40 lines at a height of 1080, 972
    // / (41 * 1.25) gives about 19, which wins over 25.7.
    return std::min(textSize(screen), float(screen.y) * 0.9f / ((float(lines) + 1.0f) * kLineSpacing));
}
}  // namespace

ServicesPanel::ServicesPanel(InputModule& input, std::string version)
    : input_(input), version_(std::move(version)) {}

// Both draw and boxRect come here, so one draw of the open panel runs each section's callback
// twice; callbacks should be cheap and change nothing.
std::vector<std::string> ServicesPanel::text() const {
    std::vector<std::string> out;
    for (const PanelSection& s : sections_) {
        out.push_back(s.title);
        for (std::string& line : s.lines()) out.push_back("  " + std::move(line));
    }
    return out;
}

UiRect ServicesPanel::versionRect(glm::ivec2 screen) const {
    const float size = textSize(screen);
    // An estimate from the byte count, 0.6 of the text size for each plus one size as margin,
    // since the font is not measured.
    const float width = size * 0.6f * float(version_.size()) + size;
    return {{0.0f, float(screen.y) - size * 2.0f}, {width, float(screen.y)}};
}

UiRect ServicesPanel::boxRect(glm::ivec2 screen) const {
    const size_t lines = text().size();
    const float size = fittedSize(screen, lines);
    const float height = (float(lines) + 1.0f) * size * kLineSpacing;
    const glm::vec2 at{float(screen.x) * 0.03f, float(screen.y) * 0.04f};
    return {at, at + glm::vec2(std::min(float(screen.x) * 0.94f, size * 46.0f), height)};
}

UiRect ServicesPanel::hitRegion(glm::ivec2 screen) const {
    return open_ ? boxRect(screen) : versionRect(screen);
}

void ServicesPanel::touch(const TouchPoint& touch) {
    if (touch.phase == TouchPhase::Began) pressedAt_ = now_;
    if (touch.phase == TouchPhase::Ended) {
        // Forgetting the press and returning before the check below means that letting go never
        // flips the panel.
        pressedAt_ = -1.0;
        return;
    }
    // Once per press: holding on does not flip it back and forth.
    if (pressedAt_ >= 0.0 && now_ - pressedAt_ >= kLongPressSeconds &&
        versionRect(input_.state().screen).contains(touch.position)) {
        open_ = !open_;
        pressedAt_ = -1.0;
    }
}

void ServicesPanel::sampleInput(Engine& engine) {
    now_ = engine.clocks().realTime;
    if (input_.state().keysReleased.count(kToggleKey)) open_ = !open_;
}

void ServicesPanel::draw(Renderer2D& renderer, glm::ivec2 screen) {
    // Without a font not even the box is drawn, though open_ can still change and hitRegion still
    // answers.
    if (!font_) return;
    const float size = textSize(screen);
    TextStyle style;
    style.font = font_;
    style.format.size = size * 0.8f;
    style.colour = {1.0f, 1.0f, 1.0f, 0.55f};
    style.anchor = TextAnchor::Bottom;
    renderer.drawText(version_, {size * 0.5f, float(screen.y) - size * 0.4f}, style);
    if (!open_) return;

    const std::vector<std::string> lines = text();
    const UiRect box = boxRect(screen);
    const float lineSize = fittedSize(screen, lines.size());
    RectStyle panel;
    panel.fill = {0.06f, 0.08f, 0.12f, 1.0f};
    panel.cornerRadius = size * 0.5f;
    panel.borderWidth = 2.0f;
    panel.borderColour = {0.35f, 0.75f, 1.0f, 0.9f};
    renderer.drawRect({box.min.x, box.min.y, box.size().x, box.size().y}, panel);
    renderer.pushClip({box.min.x, box.min.y, box.size().x, box.size().y});
    style.format.size = lineSize;
    style.anchor = TextAnchor::Top;
    float y = box.min.y + lineSize * 0.6f;
    for (const std::string& line : lines) {
        // The indent added by text() is all that tells lines from titles, so a title must not
        // begin with two spaces.
        const bool title = line.rfind("  ", 0) != 0;
        style.colour = title ? glm::vec4(0.45f, 0.8f, 1.0f, 1.0f) : glm::vec4(0.95f, 0.96f, 0.98f, 1.0f);
        renderer.drawText(line, {box.min.x + lineSize * 0.8f, y}, style);
        y += lineSize * kLineSpacing;
    }
    renderer.popClip();
}

}  // namespace platform
