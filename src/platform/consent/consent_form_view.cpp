/*
 * Lays out, draws and hit-tests a modal consent card with two faces, chosen by managing_: the
 * plain question, and a page with one switch per purpose. Control positions come from rectOf,
 * which drawing, touch and press share, so what is seen and what reacts stay together. A touch
 * goes through controlAt to press, which flips a switch, turns the card, opens the policy or ends
 * in answer, where the form hides and hands both choices to the callback given to open. touch
 * receives no screen size, so it relies on the one draw or hitRegion last left in screen_.
 */
#include "platform/consent/consent_form_view.h"

#include <algorithm>
#include <string>

#include "platform/render/renderer_2d.h"

namespace platform {

namespace {

// The game's palette, so the form looks like the rest of the game (sRGB 0..1).
constexpr glm::vec4 kPaper{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMuted{0.80f, 0.85f, 0.95f, 1.0f};
constexpr glm::vec4 kPanelTop{0.20f, 0.27f, 0.45f, 0.98f};
constexpr glm::vec4 kPanelBottom{0.12f, 0.16f, 0.30f, 0.98f};
constexpr glm::vec4 kScrim{0.03f, 0.05f, 0.10f, 0.62f};
constexpr glm::vec4 kInfo{0.20f, 0.56f, 0.96f, 1.0f};
constexpr glm::vec4 kInfoDark{0.11f, 0.36f, 0.78f, 1.0f};
constexpr glm::vec4 kOn{0.16f, 0.72f, 0.35f, 1.0f};
constexpr glm::vec4 kOff{0.35f, 0.40f, 0.52f, 1.0f};
constexpr glm::vec4 kLink{0.55f, 0.82f, 1.0f, 1.0f};

constexpr const char* kPurpose =
    "We and our partners use data from this device to show you ads and to learn how the game is "
    "played, so it can stay free and get better. You can change your choice at any time in Settings.";

struct Purpose {
    ConsentControl control;
    const char* title;
    const char* blurb;
};
// Each row ties a switch to its texts. A further purpose also needs a rect in rectOf, a place in
// controlAt's list, a case in press and a flag of its own, since draw shows analytics_ for any
// control other than AdsSwitch.
constexpr Purpose kPurposes[] = {
    {ConsentControl::AdsSwitch, "Ads personalisation", "Ads picked from how you use this and other apps"},
    {ConsentControl::AnalyticsSwitch, "Analytics", "How the game is played, to make it better"},
};

/// Pixels per unit of the 1920 x 1080 reference screen, whatever the aspect.
float unit(glm::ivec2 screen) {
    // The smaller ratio wins, so the card fits whichever side is tight: 2400 x 1080 gives
    // min(1.25, 1.0) = 1.0, and 1280 x 720 gives 0.667.
    return std::min(float(screen.x) / 1920.0f, float(screen.y) / 1080.0f);
}

// At 1920 x 1080 the card runs from (380, 110) to (1540, 970).
UiRect card(glm::ivec2 screen) {
    const float u = unit(screen);
    const glm::vec2 size = glm::vec2(1160.0f, 860.0f) * u, centre = glm::vec2(screen) * 0.5f;
    return {centre - size * 0.5f, centre + size * 0.5f};
}

/// A rect of `size` reference units whose centre is `at` units from the card's top-centre.
UiRect onCard(glm::ivec2 screen, glm::vec2 at, glm::vec2 size) {
    const float u = unit(screen);
    const UiRect c = card(screen);
    // On a 1920 x 1080 screen {-240, 630} becomes the centre (720, 740), and a 440 x 112 button
    // there covers x 500 to 940 and y 684 to 796.
    const glm::vec2 centre{c.centre().x + at.x * u, c.min.y + at.y * u};
    return {centre - size * u * 0.5f, centre + size * u * 0.5f};
}

ScreenRect screenRect(const UiRect& r) {
    return {r.min.x, r.min.y, r.size().x, r.size().y};
}

}  // namespace

// A callback left from an earlier open that was closed without an answer is replaced here and
// never runs.
void ConsentFormView::open(bool ads, bool analytics, Answer answered) {
    shown_ = true;
    managing_ = false;
    ads_ = ads;
    analytics_ = analytics;
    answered_ = std::move(answered);
}

UiRect ConsentFormView::rectOf(ConsentControl control, glm::ivec2 screen) const {
    // Both answers of a card share one size and one style: neither is the easy way out.
    const glm::vec2 button{440.0f, 112.0f};
    // Shared by both faces, so the two answers stay in place when the card turns. Their centres
    // are 480 units apart and each is 440 wide, which leaves a gap of 40.
    const float row = 630.0f;
    if (!managing_) {
        switch (control) {
            case ConsentControl::Policy: return onCard(screen, {0, 470}, {520, 64});
            case ConsentControl::Decline: return onCard(screen, {-240, row}, button);
            case ConsentControl::Accept: return onCard(screen, {240, row}, button);
            case ConsentControl::Manage: return onCard(screen, {0, 770}, {440, 72});
            // press and controlAt recognise a control that is not on the current face by this
            // empty rect.
            default: return {};
        }
    }
    switch (control) {
        case ConsentControl::AdsSwitch: return onCard(screen, {430, 250}, {150, 76});
        case ConsentControl::AnalyticsSwitch: return onCard(screen, {430, 410}, {150, 76});
        case ConsentControl::DeclineAll: return onCard(screen, {-240, row}, button);
        case ConsentControl::SaveChoices: return onCard(screen, {240, row}, button);
        case ConsentControl::Back: return onCard(screen, {0, 770}, {440, 72});
        default: return {};
    }
}

void ConsentFormView::press(ConsentControl control) {
    // screen_ starts at 1280 x 720, so this test also works before the first draw.
    if (!shown_ || rectOf(control, screen_).size().x <= 0.0f) return;
    switch (control) {
        // Accept ignores the switches, even ones flipped before Back was pressed; only SaveChoices
        // passes them on.
        case ConsentControl::Accept: return answer(true, true);
        case ConsentControl::Decline:
        case ConsentControl::DeclineAll: return answer(false, false);
        case ConsentControl::SaveChoices: return answer(ads_, analytics_);
        case ConsentControl::Manage: managing_ = true; return;
        case ConsentControl::Back: managing_ = false; return;
        case ConsentControl::AdsSwitch: ads_ = !ads_; return;
        case ConsentControl::AnalyticsSwitch: analytics_ = !analytics_; return;
        case ConsentControl::Policy:
            // Following the link leaves the form open and its switches as they are.
            if (openPolicy_) openPolicy_();
            return;
    }
}

void ConsentFormView::answer(bool ads, bool analytics) {
    shown_ = false;
    // The callback is moved out before it runs, so it may call open again without its new callback
    // being wiped, and it cannot run twice for one open.
    Answer done = std::exchange(answered_, {});
    if (done) done(ads, analytics);
}

UiRect ConsentFormView::hitRegion(glm::ivec2 screen) const {
    screen_ = screen;
    return {{0.0f, 0.0f}, glm::vec2(screen)};
}

bool ConsentFormView::controlAt(glm::vec2 pixel, glm::ivec2 screen, ConsentControl& out) const {
    // Rects on one face do not overlap, so the order of this list decides nothing. A control left
    // out of it could be drawn but never touched.
    for (ConsentControl c : {ConsentControl::Accept, ConsentControl::Decline, ConsentControl::Manage,
                             ConsentControl::Policy, ConsentControl::AdsSwitch, ConsentControl::AnalyticsSwitch,
                             ConsentControl::SaveChoices, ConsentControl::DeclineAll, ConsentControl::Back}) {
        const UiRect r = rectOf(c, screen);
        if (r.size().x > 0.0f && r.contains(pixel)) return out = c, true;
    }
    return false;
}

void ConsentFormView::touch(const TouchPoint& t) {
    ConsentControl at{};
    const bool on = controlAt(t.position, screen_, at);
    if (t.phase == TouchPhase::Began) {
        // On a miss `at` is still Accept, the enum's first value, so pressed_ means nothing unless
        // pressing_ is true.
        pressing_ = on;
        pressed_ = at;
    } else if (t.phase == TouchPhase::Ended) {
        // Both ends must fall on the same control, but the finger may leave it and return in
        // between. A touch begun on Decline and ended on Accept does nothing.
        if (pressing_ && on && at == pressed_) press(at);
        pressing_ = false;
    }
}

void ConsentFormView::draw(Renderer2D& r, glm::ivec2 screen) {
    screen_ = screen;
    const float u = unit(screen);
    RectStyle dim;
    dim.fill = kScrim;
    r.drawRect({0, 0, float(screen.x), float(screen.y)}, dim);
    RectStyle panel;
    panel.fill = kPanelTop;
    panel.fillBottom = kPanelBottom;
    panel.cornerRadius = 36 * u;
    panel.borderWidth = 3 * u;
    panel.borderColour = {1, 1, 1, 0.18f};
    panel.shadow = {{0, 14 * u}, 30 * u, {0, 0, 0, 0.45f}};
    r.drawRect(screenRect(card(screen)), panel);
    // Without both fonts drawing stops at the scrim and the bare panel, buttons included. Layout
    // and touch do not depend on the fonts.
    if (!regular_ || !bold_) return;

    TextStyle text;
    text.font = bold_;
    text.colour = kPaper;
    text.anchor = TextAnchor::Middle;
    text.format.align = TextAlign::Centre;
    text.format.size = 58 * u;
    text.shadow.colour = {0, 0, 0, 0.35f};
    const UiRect c = card(screen);
    r.drawText(managing_ ? "Manage options" : "Your privacy", {c.centre().x, c.min.y + 96 * u}, text);

    const auto pill = [&](ConsentControl control, const char* label, bool solid) {
        const UiRect b = rectOf(control, screen);
        RectStyle s;
        // Half the height rounds the ends fully: 56 units on a 112-unit button.
        s.cornerRadius = b.size().y * 0.5f;
        if (solid) {
            s.fill = kInfo;
            s.fillBottom = kInfoDark;
            s.shadow = {{0, 6 * u}, 10 * u, {0, 0, 0, 0.35f}};
        } else {
            s.fill = {1, 1, 1, 0.12f};
            s.borderWidth = 3 * u;
            s.borderColour = {1, 1, 1, 0.55f};
        }
        r.drawRect(screenRect(b), s);
        TextStyle t = text;
        t.format.size = (solid ? 44 : 34) * u;
        r.drawText(label, b.centre() + glm::vec2(0, -2 * u), t);
    };

    TextStyle body = text;
    body.font = regular_;
    body.colour = kMuted;
    body.format.size = 36 * u;
    // 980 of the card's 1160 units leaves 90 on either side, the same margin the switch texts use
    // below.
    body.format.wrapWidth = 980 * u;
    body.format.lineSpacing = 1.2f;
    if (!managing_) {
        body.anchor = TextAnchor::Top;
        r.drawText(kPurpose, {c.centre().x, c.min.y + 170 * u}, body);
        const UiRect link = rectOf(ConsentControl::Policy, screen);
        TextStyle l = body;
        l.colour = kLink;
        l.anchor = TextAnchor::Middle;
        const ScreenRect drawn = r.drawText("Read our privacy policy", link.centre(), l);
        RectStyle underline;
        underline.fill = kLink;
        // The underline follows the rect drawText returned, not the 520-unit-wide touch area.
        r.drawRect({drawn.x, drawn.y + drawn.height + 2 * u, drawn.width, 3 * u}, underline);
        pill(ConsentControl::Decline, "Decline", true);
        pill(ConsentControl::Accept, "Accept", true);
        pill(ConsentControl::Manage, "Manage options", false);
        return;
    }
    for (const Purpose& p : kPurposes) {
        const UiRect sw = rectOf(p.control, screen);
        const bool on = p.control == ConsentControl::AdsSwitch ? ads_ : analytics_;
        const float left = c.min.x + 90 * u, y = sw.centre().y;
        TextStyle title = text;
        title.format.align = TextAlign::Left;
        title.format.size = 42 * u;
        r.drawText(p.title, {left, y - 24 * u}, title);
        TextStyle blurb = body;
        blurb.format.align = TextAlign::Left;
        blurb.format.size = 30 * u;
        // Replaces the 980-unit wrap width copied from body.
        blurb.format.wrapWidth = 0;
        blurb.anchor = TextAnchor::Middle;
        r.drawText(p.blurb, {left, y + 28 * u}, blurb);
        RectStyle track;
        track.fill = on ? kOn : kOff;
        track.cornerRadius = sw.size().y * 0.5f;
        r.drawRect(screenRect(sw), track);
        // On a 150 x 76 switch the knob is 64 units wide with 6 above and below. Its left edge
        // sits 6 units in when off and 150 - 6 - 64 = 80 when on.
        const float knob = sw.size().y - 12 * u;
        RectStyle k;
        k.fill = kPaper;
        k.cornerRadius = knob * 0.5f;
        k.shadow = {{0, 3 * u}, 6 * u, {0, 0, 0, 0.35f}};
        const float kx = on ? sw.max.x - 6 * u - knob : sw.min.x + 6 * u;
        r.drawRect({kx, sw.min.y + 6 * u, knob, knob}, k);
    }
    pill(ConsentControl::DeclineAll, "Decline all", true);
    pill(ConsentControl::SaveChoices, "Save choices", true);
    pill(ConsentControl::Back, "Back", false);
}

}  // namespace platform
