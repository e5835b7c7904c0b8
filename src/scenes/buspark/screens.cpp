// The two screens that are not panels of the run: the sponsored card beside the result panels
// and the full-screen loading panel shown while a scene change is pending.

#include "ads/NativeAdManager.h"
#include "scenes/buspark/panels.h"
#include "scenes/kit/brand.h"
#include "scenes/kit/loading_screen.h"

namespace scenes::buspark {

using namespace platform;
using glm::vec4;

void buildNativeAdCard(GameObject& canvas) {
    GameObject& card = kit::panel(canvas, "NativeAd", {{0.5f, 0.5f}, kNativeCardSize, kNativeCardOffset});
    auto* bg = card.getComponent<ImageView>();
    bg->colour = {0.97f, 0.97f, 0.99f, 0.98f};
    bg->colourBottom = vec4{0.88f, 0.9f, 0.95f, 0.98f};
    bg->cornerRadius = 30;
    const float w = kNativeCardSize.x;

    GameObject& tag = kit::box(card, "AdTag", {{0, 0}, {64, 38}, {24, 24}}, kit::colour::accent, kit::colour::accentDark, 10);
    kit::label(tag, "Text", "AD", {{0.5f, 0.5f}, {64, 38}, {0, -1}}, 24);
    kit::label(card, "Sponsored", "Sponsored", {{0, 0}, {200, 38}, {98, 24}}, kit::size::small - 4, {0.4f, 0.43f, 0.52f, 1},
               false)
        .align = HAlign::Left;

    // The media: a sunset-coloured picture area with a badge, until a real ad fills the card.
    GameObject& media = kit::box(card, "Media", {{0.5f, 0}, {w - 48, 240}, {0, 78}}, {1.0f, 0.62f, 0.32f, 1},
                            {0.86f, 0.3f, 0.46f, 1}, 20);
    kit::badge(media, "Icon", kit::Icon::Star, kit::colour::accent, {{0.5f, 0.5f}, {120, 120}, {0, 0}});

    auto& headline = kit::label(card, "Headline", "Puzzle Garden", {{0, 0}, {w - 48, 50}, {24, 336}}, kit::size::body,
                                kit::colour::ink);
    headline.align = HAlign::Left;
    headline.shadowColour = vec4(0.0f);
    auto& body = kit::label(card, "Body", "Relax with a new puzzle every day. Free to play.", {{0, 0}, {w - 48, 84}, {24, 388}},
                            kit::size::small - 4, {0.35f, 0.38f, 0.47f, 1}, false);
    body.align = HAlign::Left;
    body.valign = VAlign::Top;
    body.wrap = true;
    body.shadowColour = vec4(0.0f);
    Button& action = kit::button(card, "CallToAction", "INSTALL", kit::Style::Primary, {{0.5f, 1}, {w - 48, 96}, {0, -26}});

    // The controller's native ad takes the card over once it has arrived: its icon over the
    // media, its headline, advertiser and call to action in the texts.
    GameObject& icon = media.createChild("AdIcon");
    icon.addComponent<RectTransform>().place({0.5f, 0.5f}, {200, 200}, {0, 0});
    auto& picture = icon.addComponent<PictureView>();
    picture.cornerRadius = 36;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    auto& ad = canvas.addComponent<NativeAdManager>();
    ad.parent = &card;
    ad.AdIconTexture = &picture;
    ad.AdHeadline = &headline;
    ad.AdDescription = &body;
    if (GameObject* text = action.gameObject().findChild("Text")) ad.CallToAction = text->getComponent<TextView>();
}

void buildLoadingPanel(GameObject& canvas, GameManager& gm) {
    gm.loadingpanel = &kit::loadingScreen(canvas, "loadingpanel", "Tip: every bump counts - ease off the gas near the bay.");
}

}  // namespace scenes::buspark
