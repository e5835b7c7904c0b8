// The menu's cross-promotion: the two promotion pictures (main menu and mode selection), hidden
// until their picture arrives, the tray of the five sibling games on the main menu, and the
// GetImageFromURL behaviour that fills the pictures and opens their links.

#include "menu/GetImageFromURL.h"
#include "scenes/kit/keep_clear.h"
#include "scenes/kit/sibling_tray.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;

namespace {

/// A promotion picture: a rounded picture with a white rim and a "NEW GAME" tag, tapped to
/// open its link; switched off until its picture arrives.
PictureView& promoCard(GameObject& screen, const std::string& name, const At& at, GetImageFromURL& promo,
                       void (GetImageFromURL::*open)()) {
    GameObject& card = screen.createChild(name);
    card.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    auto& picture = card.addComponent<PictureView>();
    picture.cornerRadius = 30;
    GameObject& rim = card.createChild("Rim");
    rim.addComponent<RectTransform>().stretch();
    auto& ring = rim.addComponent<ImageView>();
    ring.colour = {1, 1, 1, 0};
    ring.cornerRadius = 30;
    ring.borderWidth = 6;
    ring.borderColour = kit::colour::paper;
    ring.raycastTarget = false;
    GameObject& tag = kit::box(card, "Tag", {{0, 1}, {190, 50}, {-14, 18}}, kit::colour::accent, kit::colour::accentDark, 25);
    tag.getComponent<ImageView>()->shadowColour = kit::colour::shadow;
    kit::label(tag, "Text", "NEW GAME", {{0.5f, 0.5f}, {190, 50}, {0, -1}}, 24);
    kit::wire(card.addComponent<Button>(), promo, open);
    card.setActive(false);
    return picture;
}

}  // namespace

void buildCrossPromo(Engine& e, MenuManager& mm, GameObject& coinChip) {
    // Its own object at the scene's root: the downloads run whichever screen is showing.
    auto& promo = e.createObject("CrossPromo").addComponent<GetImageFromURL>();
    GameObject* menu = mm.menuPanel.get();
    GameObject* modes = mm.modeSelectionPanel.get();
    if (!menu || !modes) return;
    // The tray and the picture share the right edge, clear of the car on show at every aspect
    // (the canvas follows the screen's height, so a 4:3 screen is 1440 units wide and the car,
    // turned side-on, reaches about 1040 units from its left): the tray in the band between the
    // coin counter and the car's roof, the picture beside the car, no wider than what is left.
    const kit::vec2 tray = kit::siblingTraySize(kit::TrayLayout::Row);
    constexpr kit::vec2 kPicture{340, 192};
    constexpr float kRight = -30, kTop = 158, kGap = 22;
    GameObject& trayObject = kit::siblingTray(*menu, mm, kit::TrayLayout::Row, {1, 0}, {kRight, kTop});
    promo.rawImage = &promoCard(*menu, "PromoCard", {{1, 0}, kPicture, {kRight, kTop + tray.y + kGap}}, promo,
                                &GetImageFromURL::OpenStore);
    // Under a wide ad banner the coin counter moves down; the column under it follows with the
    // gaps it has on its own (the counter's plus badge reaches down to the tray).
    auto& trayClear = trayObject.addComponent<KeepClearOfOverlay>();
    trayClear.below = &coinChip;
    trayClear.margin = kTop - kCoinChipAt.offset.y - kCoinChipAt.size.y;
    auto& cardClear = promo.rawImage->gameObject().addComponent<KeepClearOfOverlay>();
    cardClear.below = &trayObject;
    cardClear.margin = kGap;
    promo.rawImageModeSelection = &promoCard(*modes, "PromoCard", {{1, 1}, {320, 180}, {-36, -36}}, promo,
                                             &GetImageFromURL::OpenStoreModeSelection);
}

}  // namespace scenes::menu
