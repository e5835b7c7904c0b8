/*
 * Condenses the menu's current car, its ownership and whether the stored coins cover its price
 * into a small snapshot. Each tick takes a new one and redraws the card only when it differs from
 * the last, so a purchase or a coin reward needs no call from outside. Enabling the card redraws
 * it regardless.
 */
#include "scenes/menu/garage_card.h"

#include <algorithm>
#include <cctype>

#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "progress/keys.h"
#include "scenes/kit/kit.h"

namespace scenes::menu {

using namespace platform;

namespace {

/// A bold capital's advance, as a fraction of the font size (measured on the UI font: W and M run wider).
constexpr float kBoldAdvance = 0.8f;
constexpr glm::vec4 kDimTop{0.44f, 0.46f, 0.52f, 1}, kDimBottom{0.32f, 0.34f, 0.40f, 1};

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void show(const GarageCard::Object& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

GarageCard::Shown GarageCard::current() const {
    const MenuManager* m = menu.get();
    if (!m) return {};
    const int car = m->carCounter;
    const std::optional<int32_t> price = m->priceOf(car);
    // A car without a price never counts as affordable; coins equal to the price do.
    return {car, Store::HasKey(progress::unlockCarKey(car)),
            price && Store::GetInt(progress::kPlayerCoins) >= *price};
}

void GarageCard::onTick() {
    if (current() != shown_) refresh();
}

void GarageCard::refresh() {
    shown_ = current();
    // Cars count from 1. Car 0, which current() gives without a menu, wraps to a huge index, so
    // the card stays as it was.
    const size_t i = size_t(shown_.car - 1);
    if (i >= cars.size()) return;
    const Car& car = cars[i];
    if (TextView* t = number.get())
        t->text = "CAR " + std::to_string(shown_.car) + " / " + std::to_string(cars.size());
    if (TextView* t = name.get()) {
        t->text = upper(car.name);
        // Long names get a smaller font, so they stay on the card.
        const RectTransform* box = t->gameObject().getComponent<RectTransform>();
        const float room = box ? box->size.x : 0.0f;
        // Ten letters in a 324-unit box allow 324 / (10 * 0.8) = 40.5; the heading size caps short
        // names, and an empty one counts as one letter.
        t->fontSize =
            std::min(kit::size::heading, room / (float(std::max<size_t>(t->text.size(), 1)) * kBoldAdvance));
    }
    if (TextView* t = price.get()) {
        // The menu is present here, since without it the range test above has already returned.
        const std::optional<int32_t> coins = menu->priceOf(shown_.car);
        t->text = coins ? std::to_string(*coins) : MenuManager::kNotForSale;
    }
    show(owned, shown_.owned);
    show(forSale, !shown_.owned);
    show(lock, !shown_.owned);
    // Same order as the bar fills, which are matched by index.
    const float values[] = {car.bars.topSpeed, car.bars.acceleration, car.bars.turning, car.bars.grip};
    for (size_t b = 0; b < bars.size() && b < std::size(values); ++b)
        if (RectTransform* r = bars[b].get()) r->size.x = kBarLength * values[b];
    // The buy button stays tappable when the coins fall short: it only looks disabled.
    if (ImageView* face = buyFace.get()) {
        face->colour = shown_.affordable ? kit::colour::accent : kDimTop;
        face->colourBottom = shown_.affordable ? kit::colour::accentDark : kDimBottom;
    }
    const glm::vec4 ink = shown_.affordable ? kit::colour::paper : glm::vec4{1, 1, 1, 0.6f};
    if (PictureView* coin = buyCoin.get()) coin->colour = ink;
    if (TextView* t = buyText.get()) t->colour = ink;
}

}  // namespace scenes::menu
