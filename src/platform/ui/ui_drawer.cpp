/*
 * Turns the laid-out elements, then the immediate buttons, into renderer calls between one begin
 * and end, so later items paint over earlier ones. Within an element its components draw in their
 * order on the object, sharing one rectangle and, except for sliders, one tint, both set by the
 * button's state. Uploaded pictures are cached by an owner address: draw() clears the marks,
 * textureFor() sets them as pictures are asked for, and entries left unmarked are dropped at the
 * end.
 */
#include "ui_drawer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

namespace {
ScreenRect toScreen(const UiRect& r) { return {r.min.x, r.min.y, r.size().x, r.size().y}; }

// Scales about the centre: at factor 0.94 a 200-pixel width becomes 188, losing 6 pixels on each
// side.
UiRect shrink(const UiRect& r, float factor) {
    glm::vec2 c = r.centre(), half = r.size() * 0.5f * factor;
    return {c - half, c + half};
}
}  // namespace

// Null when there is no picture or its upload fails, so callers need a fallback. The cache owns
// the returned texture.
const Texture* UiDrawer::textureFor(const void* owner, const std::shared_ptr<const Image>& picture, uint64_t version) {
    if (!picture) return nullptr;
    CachedTexture& cached = textures_[owner];
    cached.seen = true;
    // The version catches a picture set again at the same address; the source address catches a
    // change when the version stands still.
    if (!cached.texture || cached.version != version || cached.source != picture.get()) {
        if (cached.texture) {
            if (!cached.texture->update(*picture).ok()) return nullptr;
        } else {
            auto made = Texture::create(*picture);
            if (!made) return nullptr;
            cached.texture = std::move(made.object);
        }
        // Recorded only after a successful upload, so a failed one is tried again at the next
        // draw.
        cached.version = version;
        cached.source = picture.get();
    }
    return cached.texture.get();
}

void UiDrawer::draw(const std::vector<LaidOutElement>& elements, const std::vector<ImmediateButton>& immediate,
                    glm::ivec2 screen) {
    for (auto& [_, t] : textures_) t.seen = false;
    renderer_.begin(screen);
    for (const LaidOutElement& e : elements) drawElement(e);
    for (const ImmediateButton& b : immediate) {
        UiRect r = b.held ? shrink(b.pixels, 0.94f) : b.pixels;
        // The key is the address of the button's own picture field. With the version fixed at 0, a
        // different image address is what causes a new upload.
        if (const Texture* tex = textureFor(&b.picture, b.picture, 0)) {
            ImageStyle style;
            if (b.held) style.tint = {0.8f, 0.8f, 0.8f, 1.0f};
            renderer_.drawImage(*tex, toScreen(r), style);
        } else {
            RectStyle style;
            style.fill = b.held ? glm::vec4(0.8f, 0.8f, 0.8f, 0.9f) : glm::vec4(1, 1, 1, 0.9f);
            style.cornerRadius = 12.0f;
            renderer_.drawRect(toScreen(r), style);
        }
    }
    renderer_.end();
    // Pictures that were not drawn this frame free their GPU copies.
    std::erase_if(textures_, [](const auto& kv) { return !kv.second.seen; });
}

void UiDrawer::drawElement(const LaidOutElement& e) {
    GameObject& o = *e.object.get();
    const float s = e.scale;
    auto* button = o.getComponent<Button>();
    glm::vec4 tint{1.0f};
    UiRect rect = e.pixels;
    if (button) {
        // Disabled wins over pressed, and only pressed shrinks the rectangle. Every component
        // below uses that rectangle, but font size, corners and borders follow the scale alone and
        // do not shrink.
        if (!button->interactable) tint = button->disabledTint;
        else if (button->pressed()) {
            tint = button->pressedTint;
            rect = shrink(rect, button->pressedScale);
        }
    }
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (auto* img = dynamic_cast<ImageView*>(c)) {
            RectStyle style;
            style.fill = img->colour * tint;
            if (img->colourBottom) style.fillBottom = *img->colourBottom * tint;
            style.cornerRadius = img->cornerRadius * s;
            style.borderWidth = img->borderWidth * s;
            // Border and shadow take only the tint's alpha: the default disabled tint fades them
            // to 0.55 without darkening their colour.
            style.borderColour = img->borderColour * glm::vec4(1, 1, 1, tint.a);
            style.shadow.colour = img->shadowColour * glm::vec4(1, 1, 1, tint.a);
            style.shadow.offset = img->shadowOffset * s;
            style.shadow.blur = img->shadowBlur * s;
            style.rotation = glm::radians(img->rotationDegrees);
            renderer_.drawRect(toScreen(rect), style);
        } else if (auto* pic = dynamic_cast<PictureView*>(c)) {
            const Texture* tex = textureFor(pic, pic->picture(), pic->version());
            if (!tex) continue;
            UiRect r = rect;
            if (pic->preserveAspect && tex->height() > 0) {
                float aspect = float(tex->width()) / float(tex->height());
                glm::vec2 sz = r.size();
                // The largest rectangle of the picture's shape that fits, centred. A 200 x 100
                // picture (aspect 2) in a 300 x 300 element: 300 / 300 is not above 2, so the
                // width is kept and the result is 300 x 150.
                glm::vec2 fit = sz.x / sz.y > aspect ? glm::vec2(sz.y * aspect, sz.y) : glm::vec2(sz.x, sz.x / aspect);
                r = {r.centre() - fit * 0.5f, r.centre() + fit * 0.5f};
            }
            ImageStyle style;
            style.tint = pic->colour * tint;
            style.cornerRadius = pic->cornerRadius * s;
            style.rotation = glm::radians(pic->rotationDegrees);
            renderer_.drawImage(*tex, toScreen(r), style);
        } else if (auto* text = dynamic_cast<TextView*>(c)) {
            if (text->text.empty()) continue;
            TextStyle style;
            style.font = text->bold ? &bold_ : &regular_;
            style.format.size = std::max(1.0f, text->fontSize * s);
            style.format.align = text->align == HAlign::Left    ? TextAlign::Left
                                 : text->align == HAlign::Right ? TextAlign::Right
                                                                : TextAlign::Centre;
            style.format.wrapWidth = text->wrap ? rect.size().x : 0.0f;
            style.colour = text->colour * tint;
            style.outlineWidth = text->outlineWidth * s;
            style.outlineColour = text->outlineColour;
            style.shadow.colour = text->shadowColour;
            // Scales the offset that TextStyle starts with: unchanged at 2 pixels a unit, halved
            // at 1.
            style.shadow.offset *= s / 2.0f;
            glm::vec2 at;
            // The point sits on the edge or centre named by the alignment, and the anchor below
            // names the same vertical edge, so a right-aligned bottom text is placed from
            // rect.max.
            at.x = text->align == HAlign::Left ? rect.min.x : text->align == HAlign::Right ? rect.max.x : rect.centre().x;
            at.y = text->valign == VAlign::Top ? rect.min.y : text->valign == VAlign::Bottom ? rect.max.y : rect.centre().y;
            style.anchor = text->valign == VAlign::Top      ? TextAnchor::Top
                           : text->valign == VAlign::Bottom ? TextAnchor::Bottom
                                                            : TextAnchor::Middle;
            renderer_.drawText(text->text, at, style);
        } else if (auto* slider = dynamic_cast<Slider*>(c)) {
            float h = rect.size().y;
            float trackH = std::max(4.0f, h * 0.28f);
            UiRect track{{rect.min.x, rect.centre().y - trackH / 2}, {rect.max.x, rect.centre().y + trackH / 2}};
            float span = slider->maxValue - slider->minValue;
            // An empty range puts the knob at the left instead of dividing by zero. A reversed
            // range works as well: from 20 to 10, value 15 gives -5 / -10 = 0.5.
            float t = span != 0.0f ? (slider->value() - slider->minValue) / span : 0.0f;
            RectStyle ts;
            ts.fill = slider->trackColour;
            ts.cornerRadius = trackH / 2;
            renderer_.drawRect(toScreen(track), ts);
            UiRect fill = track;
            fill.max.x = track.min.x + track.size().x * t;
            RectStyle fs;
            fs.fill = slider->fillColour;
            fs.cornerRadius = trackH / 2;
            renderer_.drawRect(toScreen(fill), fs);
            float knob = h * 0.9f;
            // Centred on the end of the fill, so at either end of the range half the knob lies
            // outside the rectangle: 22.5 pixels for a height of 50.
            UiRect k{{fill.max.x - knob / 2, rect.centre().y - knob / 2}, {fill.max.x + knob / 2, rect.centre().y + knob / 2}};
            RectStyle ks;
            ks.fill = slider->knobColour;
            ks.cornerRadius = knob / 2;
            ks.shadow.colour = {0, 0, 0, 0.35f};
            ks.shadow.offset = {0, 2 * s};
            ks.shadow.blur = 6 * s;
            renderer_.drawRect(toScreen(k), ks);
        }
    }
}

}  // namespace platform
