/*
 * Loads the car catalogue and prints one number from it; problems go to stderr, so out carries
 * only the answer.
 */
#include "app/car_info.h"

#include <iostream>

#include "content/cars/car_catalogue.h"

namespace app {

int printLargestCar(const std::filesystem::path& assetsDir, std::ostream& out) {
    std::vector<std::string> errors;
    auto cars = scenes::loadCarCatalogue(scenes::carCatalogueFile(assetsDir), errors);
    for (const std::string& e : errors) std::cerr << e << "\n";
    // Reported problems alone do not fail the call: with at least one car loaded it still prints
    // and returns 0.
    if (cars.empty()) return 1;
    out << scenes::largestCar(cars) << "\n";
    return 0;
}

}  // namespace app
