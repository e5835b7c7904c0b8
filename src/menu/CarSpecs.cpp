/*
 * Keeps the garage models in step with the stored paint numbers. Start-up and a touched swatch
 * both paint through paintFromStore, so the store must hold the number before that call.
 */
#include "menu/CarSpecs.h"

#include "menu/menu_support.h"
#include "menu/paint_support.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;
using menu_support::show;

// Missing keys are filled before the paint loop reads them; a paint already chosen is kept.
void CarSpecs::onStart() {
    show(colorBar, false);
    show(backBar, false);
    for (std::string_view key : progress::kCarColorKeys)
        if (!Store::HasKey(key)) Store::SetInt(key, progress::kFirstCarColor);
    // The garage shows each car in the paint it will drive in.
    for (int k = 1; k <= int(cars.size()); ++k)
        if (cars[size_t(k - 1)])
            paint_support::paintFromStore(k, car1Color, paint_support::bodyOf(*this, k), "CarSpecs");
}

void CarSpecs::Color() {
    show(colorBar, true);
    show(backBar, true);
}

void CarSpecs::Tattoo() {
    show(colorBar, false);
    show(backBar, true);
}

void CarSpecs::DisableBars() {
    show(colorBar, false);
    show(backBar, false);
}

// Missing or inactive cars are skipped, so with none on show nothing is stored. The number is
// checked before it is saved.
void CarSpecs::colorSelect(int colorNumber) {
    for (int k = 1; k <= int(cars.size()); ++k) {
        GameObject* car = cars[size_t(k - 1)].get();
        if (!car || !car->activeSelf()) continue;
        colorNumber = paint_support::validSwatch(car1Color, colorNumber, "CarSpecs", "paint swatch");
        Store::SetInt(progress::kCarColorKeys[size_t(k - 1)], colorNumber);
        paint_support::paintFromStore(k, car1Color, paint_support::bodyOf(*this, k), "CarSpecs");
    }
}
