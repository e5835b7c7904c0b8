#pragma once
// The garage's cars as data, read from assets/cars/catalogue.txt (its header documents the
// format). One list feeds the play scene's car templates, the garage's models and prices and the
// level checks that need the largest car, so a car is added in one place.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "content/cars/car_look.h"
#include "platform/vehicle/vehicle_settings.h"

namespace scenes {

/// One car of the garage.
struct CarSpec {
    std::string name;
    int price = 0;                       ///< coins; 0 for car 1
    CarLook look;                        ///< body proportions, cabin, paint, roof
    platform::VehicleSettings settings;  ///< size, wheels and handling, derived from the file's numbers
    int line = 0;                        ///< line of its `car` entry
};

/// The cars of `file` in garage order. On any problem (unreadable file, unknown key, missing or
/// repeated key, a value out of range, a car name that is not printable UTF-8 or holds a control
/// or bidirectional formatting character, car 1 not free, prices not rising, a count other than
/// progress::kCarCount, more than 4,000 car and key lines) the problems are added to `errors` as
/// "file:line: message", at most content::kMaxErrorsPerFile of them, and the result is empty: a
/// half-read garage would sell the wrong cars.
std::vector<CarSpec> loadCarCatalogue(const std::filesystem::path& file, std::vector<std::string>& errors);

/// The same for catalogue text already read; `source` names it in messages.
std::vector<CarSpec> parseCarCatalogue(std::string_view text, const std::string& source, std::vector<std::string>& errors);

/// The catalogue file under an assets folder.
std::filesystem::path carCatalogueFile(const std::filesystem::path& assetsDir);

/// 1-based number of the car with the largest footprint (width x length); 0 for an empty list.
int largestCar(const std::vector<CarSpec>& cars);

/// (largest width, largest length) over all cars, metres.
glm::vec2 largestCarSize(const std::vector<CarSpec>& cars);

/// The room every level must give the largest car, metres (width, length): its footprint plus a
/// hand's breadth, 0.28 m each side and 0.3 m each end. Finish bays must be at least this big and
/// the spawn point is kept this clear.
glm::vec2 carRoom(const std::vector<CarSpec>& cars);

}  // namespace scenes
