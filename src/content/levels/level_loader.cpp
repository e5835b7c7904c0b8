/*
 * Reads a level file's text into a LevelData, guided by a table that gives each element its value
 * ranges and a function that stores it. Loading caps the file size and passes the text on; the
 * parser then takes it line by line, checking the words, their count and their ranges before
 * anything is stored through the table. Only when no line failed are the required elements looked
 * for, and only then is the whole layout validated. Errors gather in the caller's list, and a
 * level comes back only if none of these stages added one.
 */
#include "content/levels/level_loader.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "content/format/line_format.h"

namespace scenes {

namespace {

constexpr float kFar = 1000.0f;           // metres: no coordinate or size beyond this
constexpr size_t kMaxFileBytes = 1 << 20;  // a level is a few kilobytes of text

// One number an element takes: its name for messages and its range, both ends included.
struct ValueSpec {
    const char* name;
    float min, max;
};

constexpr ValueSpec kX{"X", -kFar, kFar}, kZ{"Z", -kFar, kFar}, kYaw{"YAW", -3600, 3600};
constexpr ValueSpec kWidth{"WIDTH", 0.05f, kFar}, kLength{"LENGTH", 0.05f, kFar};

using Values = std::vector<float>;
using Apply = std::function<void(const Values&, std::string_view word, int line, LevelData&)>;

// The grammar of one element. `values` is in file order, and `apply` reads its numbers by that
// position, so reordering the specs means changing the function too. With `once` set, a second
// line of the element is an error.
struct Keyword {
    std::vector<ValueSpec> values;
    const char* optionalWord = nullptr;  // name of an optional trailing word, if any
    bool once = false;
    Apply apply;
    size_t optionalValues = 0;  // how many of the last values may be left out, all together
};

// Needs at least three values, in the order X, Z, YAW.
GroundPose pose(const Values& v) { return {{v[0], v[1]}, v[2]}; }

// The transparent comparator std::less<> allows lookups by string_view without building a string.
// "silver" must stay in the table, because it is the default for a parked car.
const std::map<std::string, glm::vec4, std::less<>>& colours() {
    static const std::map<std::string, glm::vec4, std::less<>> kColours{
        {"red", {0.82f, 0.16f, 0.14f, 1}},   {"blue", {0.18f, 0.36f, 0.78f, 1}},
        {"white", {0.92f, 0.92f, 0.9f, 1}},  {"black", {0.12f, 0.12f, 0.14f, 1}},
        {"silver", {0.66f, 0.68f, 0.7f, 1}}, {"yellow", {0.95f, 0.78f, 0.15f, 1}},
        {"green", {0.2f, 0.56f, 0.3f, 1}},   {"orange", {0.95f, 0.5f, 0.12f, 1}}};
    return kColours;
}

// Built on the first call and shared afterwards. The stored functions run only after parseLine has
// checked the count and ranges, so they index their values without checks of their own. "level"
// has no function, since parseLine stores it itself.
const std::map<std::string, Keyword, std::less<>>& keywords() {
    static const std::map<std::string, Keyword, std::less<>> kKeywords{
        {"level", {{{"NUMBER", 1, 30}}, nullptr, true, nullptr}},  // the mode word is read by the parser
        {"ground", {{{"WIDTH", 4, kFar}, {"LENGTH", 4, kFar}}, nullptr, true,
                    [](const Values& v, std::string_view, int, LevelData& l) { l.ground = {v[0], v[1]}; }}},
        {"spawn", {{kX, kZ, kYaw}, nullptr, true,
                   [](const Values& v, std::string_view, int line, LevelData& l) {
                       l.spawn = pose(v);
                       l.spawnLine = line;
                   }}},
        {"finish", {{kX, kZ, kYaw, kWidth, kLength}, nullptr, true,
                    [](const Values& v, std::string_view, int line, LevelData& l) {
                        l.finish = {pose(v), {v[3], v[4]}, line};
                    }}},
        {"edge", {{}, nullptr, true, [](const Values&, std::string_view, int line, LevelData& l) { l.edgeLine = line; }}},
        {"cone", {{kX, kZ}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) { l.cones.push_back({{v[0], v[1]}, line}); }}},
        {"barrier", {{kX, kZ, kYaw, kLength}, nullptr, false,
                     [](const Values& v, std::string_view, int line, LevelData& l) {
                         l.barriers.push_back({pose(v), v[3], line});
                     }}},
        {"wall", {{{"X1", -kFar, kFar}, {"Z1", -kFar, kFar}, {"X2", -kFar, kFar}, {"Z2", -kFar, kFar}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) {
                      l.walls.push_back({{v[0], v[1]}, {v[2], v[3]}, line});
                  }}},
        {"parked", {{kX, kZ, kYaw}, "COLOUR", false,
                    [](const Values& v, std::string_view word, int line, LevelData& l) {
                        // The result is used without a test for end(): wordAllowed has already
                        // accepted any word given, and an empty word becomes "silver".
                        auto it = colours().find(word.empty() ? std::string_view("silver") : word);
                        l.parked.push_back({pose(v), it->second, line});
                    }}},
        {"building", {{kX, kZ, kWidth, {"DEPTH", 0.05f, kFar}, {"HEIGHT", 0.05f, 300}}, nullptr, false,
                      [](const Values& v, std::string_view, int line, LevelData& l) {
                          l.buildings.push_back({{v[0], v[1]}, {v[2], v[3], v[4]}, line});
                      }}},
        {"lift", {{kX, kZ, kYaw, kWidth, kLength, {"HEIGHT", 0.05f, 20}, {"SECONDS", 0.1f, 120}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) {
                      l.lifts.push_back({{pose(v), {v[3], v[4]}, line}, v[5], v[6]});
                  }}},
        {"gate", {{kX, kZ, kYaw, {"WIDTH", 1, 20}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) { l.gates.push_back({pose(v), v[3], line}); }}},
        {"door", {{kX, kZ, kYaw, {"WIDTH", 1, 20}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) { l.doors.push_back({pose(v), v[3], line}); }}},
        {"push", {{kX, kZ, kYaw, {"THRUST", 0, 1e6f}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) { l.pushers.push_back({pose(v), v[3], line}); }}},
        {"pedestrian", {{kX, kZ, kYaw, {"WALK", 0.5f, 100}}, nullptr, false,
                        [](const Values& v, std::string_view, int line, LevelData& l) {
                            // YAW and WALK come together or not at all, so there are either two or
                            // four values here; with two, the struct's defaults leave the figure
                            // standing.
                            if (v.size() == 4) l.pedestrians.push_back({{v[0], v[1]}, line, v[2], v[3]});
                            else l.pedestrians.push_back({{v[0], v[1]}, line});
                        },
                        2}},
        {"lights", {{kX, kZ, kYaw}, nullptr, false,
                    [](const Values& v, std::string_view, int line, LevelData& l) { l.lights.push_back({pose(v), line}); }}},
        {"marker", {{kX, kZ, kWidth, kLength}, nullptr, false,
                    [](const Values& v, std::string_view, int line, LevelData& l) {
                        // The element has no YAW, so its pose gets a heading of 0 and the area is
                        // axis-aligned.
                        l.markers.push_back({{{{v[0], v[1]}, 0}, {v[2], v[3]}, line}});
                    }}},
        {"raise", {{kX, kZ, kWidth, kLength}, nullptr, false,
                   [](const Values& v, std::string_view, int line, LevelData& l) {
                       l.raises.push_back({{{{v[0], v[1]}, 0}, {v[2], v[3]}, line}});
                   }}},
        {"ramp", {{kX, kZ, kYaw, kWidth, kLength, {"HEIGHT", 0.05f, 20}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) {
                      l.ramps.push_back({pose(v), {v[3], v[4]}, v[5], line});
                  }}},
        {"deck", {{kX, kZ, kWidth, kLength, {"HEIGHT", 0.05f, 20}}, nullptr, false,
                  [](const Values& v, std::string_view, int line, LevelData& l) {
                      l.decks.push_back({{v[0], v[1]}, {v[2], v[3]}, v[4], line});
                  }}},
        {"route", {{kX, kZ}, "reverse", false,
                   [](const Values& v, std::string_view word, int line, LevelData& l) {
                       // wordAllowed lets only "reverse" through for a route, so any word at all
                       // means a leg driven backwards.
                       l.route.push_back({{v[0], v[1]}, !word.empty(), line});
                   }}},
    };
    return kKeywords;
}

// Shortens a word quoted from the file to 24 characters, so that a very long one cannot flood the
// message.
std::string printable(std::string_view w) {
    std::string s(w.substr(0, 24));
    return w.size() > 24 ? s + "..." : s;
}

// Holds what must be remembered between lines: the errors, the number of elements and where each
// single-use element first appeared. A line that fails reports one error and is dropped, and
// parsing goes on with the next. The level may then be partly filled, so the caller must check
// count() before using it.
class Parser {
public:
    Parser(const std::string& source, std::vector<std::string>& errors) : errors_(source, errors) {}

    void error(int line, const std::string& what) { errors_.at(line, what); }
    size_t count() const { return errors_.count(); }
    // Stops the reading loop once the error list is full or the element limit is passed, so a huge
    // or wrong file is not read to its end.
    bool done() const { return errors_.full() || elements_ > kMaxLevelElements; }

    void parseLine(std::string_view text, int line, LevelData& level) {
        std::string split;
        const auto read = content::splitLine(text, split);
        // When splitting fails, `split` carries the error text instead.
        if (!read) return error(line, split);
        std::vector<std::string_view> w;
        for (const content::Word& word : *read) {
            // Taken as unsigned, so bytes from 0x80 up compare as large values and are refused,
            // rather than turning negative where char is signed.
            for (unsigned char c : word.text)
                if (c < 0x20 || c >= 0x7f) return error(line, "unreadable characters (not a text line)");
            w.push_back(word.text);
        }
        if (w.empty()) return;
        // Counted before the keyword is looked up, so unknown elements use up the limit too. Blank
        // lines have already returned and cost nothing.
        if (++elements_ > kMaxLevelElements)
            return error(line, "more than " + std::to_string(kMaxLevelElements) + " elements; not a level file");
        auto it = keywords().find(w[0]);
        if (it == keywords().end()) return error(line, "unknown element '" + printable(w[0]) + "'");
        const std::string name(w[0]);
        const Keyword& k = it->second;
        // "level" opens with its mode word; the others are numbers with an optional last word.
        size_t first = 1;
        if (name == "level") {
            if (w.size() < 2 || (w[1] != "city" && w[1] != "modern"))
                return error(line, "level needs a mode (city or modern) and a NUMBER");
            level.mode = w[1] == "city" ? LevelMode::City : LevelMode::Modern;
            first = 2;
        }
        // For "level" the mode word is skipped, so only the number is counted here.
        const size_t given = w.size() - first;
        size_t want = k.values.size();
        // The optional values are left out as a block: a pedestrian has four specs of which two
        // are optional, so two or four values pass and three do not.
        if (k.optionalValues && given == want - k.optionalValues) want = given;
        std::string_view word;
        // One word more than the numbers is taken as the trailing word: "parked 1 2 90 red" gives
        // four words where three values are wanted, so "red" is the colour.
        if (k.optionalWord && given == want + 1) word = w.back();
        else if (given != want) return error(line, name + " needs " + usage(k) + ", got " + std::to_string(given) + " value" + (given == 1 ? "" : "s"));
        if (!word.empty() && !wordAllowed(name, word))
            return error(line, "'" + printable(word) + "' is not a " + (name == "route" ? "route option (only 'reverse')" : "known colour"));
        Values v;
        for (size_t i = 0; i < want; ++i) {
            const ValueSpec& spec = k.values[i];
            std::optional<float> f = content::parseNumber<float>(w[first + i]);
            if (!f) return error(line, name + " " + spec.name + ": '" + printable(w[first + i]) + "' is not a number");
            // Written as a negated test so that a NaN, for which both comparisons are false, is
            // refused as well.
            if (!(*f >= spec.min && *f <= spec.max))
                return error(line, name + " " + spec.name + " must be " + range(spec) + ", got " + printable(w[first + i]));
            v.push_back(*f);
        }
        if (k.once) {
            // emplace leaves an existing entry alone, so `seen` points to the first line and the
            // message can name it. A line with bad values has returned before this and is not
            // recorded.
            auto [seen, fresh] = firstLine_.emplace(name, line);
            if (!fresh) return error(line, "second '" + name + "' line (the first is line " + std::to_string(seen->second) + ")");
        }
        if (name == "level") {
            // The range check lets 2.5 through, so fractions are caught here, before the cast to
            // int would cut them off. w[2] is the number as written, after the keyword and the
            // mode.
            if (v[0] != std::floor(v[0])) return error(line, "level NUMBER must be a whole number, got " + printable(w[2]));
            level.number = int(v[0]);
            level.levelLine = line;
        }
        else k.apply(v, word, line, level);
    }

    // Tells only of single-use elements; the others are not recorded in firstLine_.
    bool seen(const char* name) const { return firstLine_.count(name) > 0; }

private:
    // Builds the value list for the wrong-count message, with optional parts in brackets: a
    // pedestrian gives "X Z [YAW WALK]" and a parked car "X Z YAW [COLOUR]".
    static std::string usage(const Keyword& k) {
        std::string s;
        for (size_t i = 0; i < k.values.size(); ++i) {
            // True just at the first optional value, where the bracket opens; with no optional
            // values it is never true, as i stays below the size.
            const bool optional = i + k.optionalValues == k.values.size();
            s += std::string(s.empty() ? "" : " ") + (optional ? "[" : "") + k.values[i].name;
        }
        if (k.optionalValues) s += "]";
        if (k.optionalWord) s += std::string(" [") + k.optionalWord + "]";
        return s;
    }
    // A stream prints the limits in short form, "from 0.05 to 1000", where std::to_string would
    // pad them with zeros.
    static std::string range(const ValueSpec& s) {
        std::ostringstream o;
        o << "from " << s.min << " to " << s.max;
        return o.str();
    }
    // Any keyword but "route" is checked against the colours, so a new element with a trailing
    // word needs its own case here.
    static bool wordAllowed(const std::string& keyword, std::string_view word) {
        if (keyword == "route") return word == "reverse";
        return colours().count(word) > 0;
    }
    content::FileErrors errors_;
    size_t elements_ = 0;
    std::map<std::string, int> firstLine_;
};

}  // namespace

std::optional<LevelData> parseLevel(std::string_view text, const std::string& source, std::vector<std::string>& errors,
                                    glm::vec2 largestCar) {
    LevelData level;
    level.source = source;
    Parser parser(source, errors);
    content::LineReader lines(text);
    // done() is asked before the next line is fetched, so no further line is parsed once a limit
    // is hit.
    for (std::string_view line; !parser.done() && lines.next(line);) parser.parseLine(line, lines.line(), level);
    if (parser.count() > 0) return std::nullopt;  // a bad line may be the missing element
    // The list belongs to the caller and may already hold problems from other files, so success is
    // judged by its growth, not by its being empty.
    const size_t before = errors.size();
    for (const char* required : {"level", "ground", "spawn", "finish"})
        if (!parser.seen(required)) errors.push_back(source + ": no '" + required + "' line");
    if (level.route.empty()) errors.push_back(source + ": no 'route' line (a level needs its reference route)");
    if (errors.size() > before) return std::nullopt;
    // Runs last because it needs a complete level: the ground, spawn, finish and route are known
    // to be there by now.
    validateLevel(level, largestCar, errors);
    if (errors.size() > before) return std::nullopt;
    return level;
}

std::optional<LevelData> loadLevel(const std::filesystem::path& path, std::vector<std::string>& errors, glm::vec2 largestCar) {
    const std::string name = path.string();
    // Binary mode avoids newline translation, so the size checked below is the file's real size.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(name + ": cannot be read");
        return std::nullopt;
    }
    std::string text;
    // Room for one byte over the limit is enough to tell a file that is too large without reading
    // all of it: 1048576 bytes pass, 1048577 do not.
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    // A shorter file ends the read early and sets the stream's fail bit, which is expected;
    // gcount() still gives the bytes read, and the unused tail is cut off.
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        errors.push_back(name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes; not a level file");
        return std::nullopt;
    }
    return parseLevel(text, name, errors, largestCar);
}

}  // namespace scenes
