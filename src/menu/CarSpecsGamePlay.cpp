/*
 * Skips empty or inactive car slots and passes the others' 1-based numbers to paintFromStore for
 * painting.
 */
#include "menu/CarSpecsGamePlay.h"

#include "menu/paint_support.h"

void CarSpecsGamePlay::colorSelect() {
    for (int k = 1; k <= int(cars.size()); ++k)
        if (platform::GameObject* car = cars[size_t(k - 1)].get(); car && car->activeSelf())
            paint_support::paintFromStore(k, car1Color, paint_support::bodyOf(*this, k), "CarSpecsGamePlay");
}
