/*
 * Turns catalogue text into finished cars, or into a list of problems and no cars at all.
 * loadCarCatalogue reads a file of limited size and passes its text to parseCarCatalogue, which
 * splits each line into words and feeds them to a Reader. The Reader gathers raw entries car by
 * car; its finish() converts them once reading has ended, because settings and look draw on
 * several keys that may stand in any order. Whether the caller's error list grew decides if the
 * cars are returned. The size functions work on a finished list.
 */
#include "content/cars/car_catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <glm/common.hpp>

#include "content/format/file_errors.h"
#include "content/format/line_format.h"
#include "platform/core/printable_text.h"
#include "progress/keys.h"

namespace scenes {

using namespace platform;

namespace {

constexpr size_t kMaxFileBytes = 256 * 1024;  // a catalogue is a few kilobytes
constexpr size_t kMaxEntries = 4000;          // car and key lines; the garage has about 200

// Both ends belong to the range: a price of 0 and one of 10,000,000 are accepted.
struct Range {
    float min, max;
};

/// Every key of a car entry: its value ranges (a word value has an empty range list and one word).
struct KeySpec {
    std::vector<Range> numbers;
    // The cabin key fills both lists: its word comes first on the line and its number after it, as
    // in "cabin hatch 0.55".
    std::vector<std::string> words;  ///< the allowed words of a word-valued key, else empty
};

// finish() looks for each of these keys in every car, so a key added here makes catalogues without
// it fail.
const std::map<std::string, KeySpec, std::less<>>& keys() {
    static const std::map<std::string, KeySpec, std::less<>> kKeys{
        {"price", {{{0, 10'000'000}}, {}}},
        {"body", {{{1.2f, 2.6f}, {2.5f, 7.0f}, {0.2f, 1.5f}}, {}}},
        {"cabin", {{{0.2f, 1.6f}}, {"hatch", "saloon", "coupe", "suv", "van", "bus", "pickup", "super"}}},
        {"wheels", {{{0.2f, 0.6f}, {1.5f, 6.0f}}, {}}},
        {"paint", {{{0, 1}, {0, 1}, {0, 1}}, {}}},
        {"roof", {{}, {"none", "sign", "lightbar", "rack"}}},
        {"mass", {{{300, 6000}}, {}}},
        {"power", {{{10, 1000}}, {}}},
        {"topspeed", {{{10, 200}}, {}}},
        {"steering", {{{15, 50}}, {}}},
        {"grip", {{{0.3f, 3.0f}}, {}}},
        {"drive", {{}, {"front", "rear", "all"}}},
    };
    return kKeys;
}

/// One key line as read: its numbers and its word.
struct Entry {
    std::vector<float> numbers;
    std::string word;
    int line = 0;
};

struct RawCar {
    std::string name;
    int line = 0;
    std::map<std::string, Entry, std::less<>> entries;
};

template <typename E>
E pick(const std::string& word, std::initializer_list<std::pair<const char*, E>> table) {
    // Words arrive already checked against keys(), so the fallback to the first row is taken only
    // when a word was added there but not to the caller's table. The table needs at least one row.
    for (const auto& [name, value] : table)
        if (word == name) return value;
    return table.begin()->second;
}

/// The driving settings of a car: its numbers from the file, the rest scaled from the hatchback
/// the defaults describe so that every car sits and stops like it.
VehicleSettings settingsOf(const RawCar& c) {
    // at() throws for an absent key, so finish() calls this only for cars that have every key;
    // readLine's count of values covers the index.
    auto n = [&](const char* key, size_t i) { return c.entries.at(key).numbers[i]; };
    VehicleSettings s;
    const float width = n("body", 0), length = n("body", 1);
    const float bodyHeight = n("body", 2), cabinHeight = n("cabin", 0);
    const float mass = n("mass", 0), power = n("power", 0);
    s.massKg = mass;
    s.wheelRadius = n("wheels", 0);
    s.wheelbase = n("wheels", 1);
    s.wheelWidth = s.wheelRadius > 0.35f ? 0.26f : 0.2f;
    // The track lies 0.1 m in from each side of the body; the narrowest allowed body, 1.2 m,
    // leaves 1.0 m.
    s.trackWidth = width - 0.2f;
    s.centreOfMassHeight = s.wheelRadius + 0.24f;
    // The raising volume of the levels drops a car's box back to a fixed centre height (about
    // 9 cm above the centre of mass); a taller box would then reach into the road and pin the car.
    // Tall cars' boxes stop short of the roof instead.
    const float halfHeight = std::min((bodyHeight + cabinHeight) / 2, s.centreOfMassHeight + 0.04f);
    // With body and cabin both 0.55 and a wheel radius of 0.3, half the height is 0.55 and the cap
    // 0.3 + 0.24 + 0.04 = 0.58, so the box keeps its height; with 1.0, 1.0 and 0.4 the cap of 0.68
    // replaces 1.0.
    s.chassisHalfExtents = {width / 2, halfHeight, length / 2};
    s.drive = pick<DriveWheels>(c.entries.at("drive").word,
                                {{"front", DriveWheels::Front}, {"rear", DriveWheels::Rear}, {"all", DriveWheels::All}});
    const VehicleSettings base;
    // A car of twice the default mass gets a factor of 2, which keeps spring stiffness and brake
    // force per kilogram at the default.
    const float heavier = mass / base.massKg;
    s.suspensionStiffness = base.suspensionStiffness * heavier;  // the same sag under every car
    s.brakeForce = base.brakeForce * heavier;                     // the same stopping distance
    s.handbrakeForce = base.handbrakeForce * heavier;
    s.grip = n("grip", 0);
    s.enginePowerKw = power;
    // 1000 kg and 60 kW give 3000 + 1050 = 4050; 2000 kg with the same power give 7050, more force
    // in all but less per kilogram.
    s.maxDriveForce = 3.0f * mass + 17.5f * power;  // pulling away: heavier and stronger pull harder
    s.topSpeedKmh = n("topspeed", 0);
    s.steeringLockDeg = n("steering", 0);
    s.coastDeceleration = 2.5f;  // parking-game cars stop soon after the pedal is let go
    return s;
}

// Needs a complete car, as settingsOf does.
CarLook lookOf(const RawCar& c) {
    auto n = [&](const char* key, size_t i) { return c.entries.at(key).numbers[i]; };
    CarLook look;
    look.paint = {n("paint", 0), n("paint", 1), n("paint", 2), 1.0f};
    look.cabin = pick<CabinShape>(c.entries.at("cabin").word,
                                  {{"hatch", CabinShape::Hatch}, {"saloon", CabinShape::Saloon},
                                   {"coupe", CabinShape::Coupe}, {"suv", CabinShape::Suv}, {"van", CabinShape::Van},
                                   {"bus", CabinShape::Bus}, {"pickup", CabinShape::Pickup},
                                   {"super", CabinShape::Super}});
    look.roof = pick<RoofKind>(c.entries.at("roof").word, {{"none", RoofKind::None}, {"sign", RoofKind::Sign},
                                                           {"lightbar", RoofKind::LightBar}, {"rack", RoofKind::Rack}});
    look.bodyHeight = n("body", 2);
    look.cabinHeight = n("cabin", 0);
    return look;
}

// A key line belongs to the last accepted car line above it, so lines must arrive in file order.
class Reader {
public:
    Reader(std::string source, std::vector<std::string>& errors) : source_(std::move(source)), errors_(source_, errors) {}

    void error(int line, const std::string& what) { errors_.at(line, what); }
    /// Whether reading on would only add to errors already left out.
    bool done() const { return errors_.full() || entries_ > kMaxEntries; }

    void readLine(int line, std::vector<std::string>& words) {
        // Rejected lines count too. The 4,001st is the first refused, and as done() is then true
        // it is also the last read, so this message appears once.
        if (++entries_ > kMaxEntries)
            return error(line, "more than " + std::to_string(kMaxEntries) + " lines of cars and keys; not a catalogue");
        // The caller drops blank lines, so there is at least one word here.
        if (words[0] == "car") {
            if (words.size() != 2) return error(line, "usage: car NAME (one word)");
            // The garage shows the name as it is: it must read as the text it stores.
            if (const auto problem = platform::printableTextProblem(words[1]))
                return error(line, "the car name contains " + *problem);
            cars_.push_back({words[1], line, {}});
            return;
        }
        auto key = keys().find(words[0]);
        if (key == keys().end()) return error(line, "unknown key '" + words[0] + "'");
        if (cars_.empty()) return error(line, "'" + words[0] + "' before the first 'car' line");
        const KeySpec& spec = key->second;
        const size_t expected = spec.numbers.size() + (spec.words.empty() ? 0 : 1);
        // This comes before the values are read, so words[i] below stays within the line. The body
        // key expects 3 values, cabin 1 + 1 = 2.
        if (words.size() - 1 != expected)
            return error(line, "'" + words[0] + "' takes " + std::to_string(expected) + " values, got " +
                                   std::to_string(words.size() - 1));
        Entry entry{{}, {}, line};
        size_t i = 1;
        if (!spec.words.empty()) {
            entry.word = words[i++];
            if (std::find(spec.words.begin(), spec.words.end(), entry.word) == spec.words.end())
                return error(line, "'" + entry.word + "' is not a kind of " + words[0]);
        }
        for (const Range& r : spec.numbers) {
            const std::optional<float> v = content::parseNumber<float>(words[i]);
            if (!v) return error(line, "'" + words[i] + "' is not a number");
            // A NaN would fail both comparisons and pass as in range, but parseNumber has already
            // refused it.
            if (*v < r.min || *v > r.max)
                return error(line, words[0] + " value " + words[i] + " is outside " + trim(r.min) + ".." + trim(r.max));
            entry.numbers.push_back(*v);
            ++i;
        }
        // When the key is already there, emplace keeps the first entry and returns false in
        // second.
        if (!cars_.back().entries.emplace(words[0], entry).second) error(line, "'" + words[0] + "' given twice");
    }

    std::vector<CarSpec> finish() {
        std::vector<CarSpec> out;
        for (const RawCar& c : cars_) {
            bool complete = true;
            for (const auto& [name, spec] : keys())
                if (!c.entries.contains(name)) {
                    error(c.line, "car " + c.name + " has no '" + name + "'");
                    complete = false;
                }
            // Conversion would throw on the absent key, so the incomplete car is left out.
            if (!complete) continue;
            // The cast drops any fraction, so 199.9 becomes 199. Whole prices up to the limit of
            // 10,000,000 are exact in a float.
            CarSpec car{c.name, int(c.entries.at("price").numbers[0]), lookOf(c), settingsOf(c), c.line};
            // chassisHalfExtents.z is half the length: a 4.0 m body takes a wheelbase of up to
            // about 3.7 m.
            if (car.settings.wheelbase > car.settings.chassisHalfExtents.z * 2 - 0.3f)
                error(c.entries.at("wheels").line, "the wheelbase does not fit in the body");
            for (const std::string& problem : validate(car.settings)) error(c.line, "car " + c.name + ": " + problem);
            // A car with a settings problem still goes in, so that checkGarage compares its price
            // and name as well.
            out.push_back(std::move(car));
        }
        checkGarage(out);
        return out;
    }

private:
    // Stream output drops trailing zeros, giving 0.2 where std::to_string gives 0.200000; the
    // limit 10,000,000 is shown as 1e+07.
    static std::string trim(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    // The count is taken from cars_, prices and names from the complete cars, so a missing key
    // does not also report a wrong number of cars.
    void checkGarage(const std::vector<CarSpec>& cars) {
        if (cars_.size() != size_t(progress::kCarCount))
            error(cars_.empty() ? 1 : cars_.back().line, "the garage needs " + std::to_string(progress::kCarCount) +
                                                             " cars, the file has " + std::to_string(cars_.size()));
        if (!cars.empty() && cars.front().price != 0) error(cars.front().line, "car 1 must be free (price 0)");
        // Equal prices fail too: 0, 500, 500 reports that car 3 must cost more than car 2.
        for (size_t i = 1; i < cars.size(); ++i)
            if (cars[i].price <= cars[i - 1].price)
                error(cars[i].line, "car " + std::to_string(i + 1) + " must cost more than car " + std::to_string(i));
        // handlingBars finds measured figures by name, so two cars sharing a name would share
        // those figures.
        std::set<std::string> names;
        for (const CarSpec& c : cars)
            if (!names.insert(c.name).second) error(c.line, "a second car named " + c.name);
    }

    // errors_ keeps a reference to this string, so it must be declared first, and a copied or
    // moved Reader would still refer to the old one's string.
    std::string source_;
    content::FileErrors errors_;
    size_t entries_ = 0;
    std::vector<RawCar> cars_;
};

}  // namespace

std::vector<CarSpec> loadCarCatalogue(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return {};
    }
    // One byte more than the limit tells a full file from an oversized one without reading the
    // rest: 262,144 bytes pass, 262,145 do not.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer ends the read early, which is the normal case; gcount() is
    // what was really read.
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        errors.push_back(file.string() + ": larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
        return {};
    }
    return parseCarCatalogue(text, file.string(), errors);
}

std::vector<CarSpec> parseCarCatalogue(std::string_view text, const std::string& source, std::vector<std::string>& errors) {
    // The caller's list may already hold problems from elsewhere, so only its growth counts.
    const size_t before = errors.size();
    Reader reader(source, errors);
    content::LineReader lines(text);
    // done() is asked first, so no further line is taken once a limit is passed.
    for (std::string_view raw; !reader.done() && lines.next(raw);) {
        std::string problem;
        const auto split = content::splitLine(raw, problem);
        if (!split) {
            reader.error(lines.line(), problem);
            continue;
        }
        std::vector<std::string> words;
        for (const content::Word& w : *split) words.push_back(w.text);
        if (!words.empty()) reader.readLine(lines.line(), words);
    }
    std::vector<CarSpec> cars = reader.finish();
    if (errors.size() != before) return {};
    return cars;
}

std::filesystem::path carCatalogueFile(const std::filesystem::path& assetsDir) {
    return assetsDir / "cars" / "catalogue.txt";
}

int largestCar(const std::vector<CarSpec>& cars) {
    int best = 0;
    float bestArea = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        const glm::vec3 h = cars[i].settings.chassisHalfExtents;
        // Half extents give a quarter of the footprint, which ranks cars the same way. On a tie
        // the earlier car stays.
        if (h.x * h.z > bestArea) {
            bestArea = h.x * h.z;
            best = int(i) + 1;
        }
    }
    return best;
}

glm::vec2 largestCarSize(const std::vector<CarSpec>& cars) {
    // Width and length are maximised separately and may come from different cars: 2.0 x 4.0 and
    // 1.8 x 5.0 give 2.0 x 5.0.
    glm::vec2 size{0.0f};
    for (const CarSpec& c : cars)
        size = glm::max(size, glm::vec2(c.settings.chassisHalfExtents.x, c.settings.chassisHalfExtents.z) * 2.0f);
    return size;
}

glm::vec2 carRoom(const std::vector<CarSpec>& cars) { return largestCarSize(cars) + glm::vec2(0.56f, 0.6f); }

}  // namespace scenes
