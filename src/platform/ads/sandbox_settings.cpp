/*
 * Reads the sandbox's settings from a JSON file and answers questions about them.
 * loadSandboxSettings() builds on the structs' defaults, with helpers that throw on bad values and
 * a single catch that turns a throw into a log entry. EffectiveAdSettings then layers the script's
 * overrides over the file's values, network by network.
 */
#include "platform/ads/sandbox_settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

bool knownFormat(const std::string& format) {
    for (const char* f : kAdFormats)
        if (format == f) return true;
    return false;
}

double seconds(const json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    double s = j.at(key).get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (!(s >= 0.0 && s <= 3600.0)) throw std::runtime_error(std::string(key) + " must be 0 to 3600 seconds");
    return s;
}

SandboxNetworkSettings network(const json& j) {
    SandboxNetworkSettings n;
    if (!j.is_object()) throw std::runtime_error("a network's settings must be an object");
    if (j.contains("init")) {
        const std::string init = j.at("init").get<std::string>();
        if (init != "ok" && init != "fail") throw std::runtime_error("init must be \"ok\" or \"fail\"");
        n.initOk = init == "ok";
    }
    n.latency = seconds(j, "latency", n.latency);
    if (j.contains("fill"))
        for (auto& [format, fills] : j.at("fill").items()) {
            // Refusing unknown names exposes a misspelt format, which would otherwise be stored
            // and never matched, leaving the intended one filling.
            if (!knownFormat(format)) throw std::runtime_error("unknown format \"" + format + "\" in fill");
            n.fill[format] = fills.get<bool>();
        }
    return n;
}

}  // namespace

const char* adNetworkName(AdNetworkId id) {
    return id == AdNetworkId::Primary ? "primary" : "video";
}

SandboxSettings loadSandboxSettings(const std::filesystem::path& file, Log& log) {
    SandboxSettings s;
    std::ifstream in(file);
    // A file that cannot be opened is not an error: the defaults apply and nothing is logged.
    if (!in) return s;
    try {
        const json j = json::parse(in);
        SandboxSettings read;
        read.enabled = j.value("enabled", true);
        if (j.contains("primary")) read.primary = network(j.at("primary"));
        if (j.contains("video")) read.video = network(j.at("video"));
        if (j.contains("placements")) {
            // The file's placements replace the default list instead of adding to it; without the
            // key the defaults stay.
            read.placements.clear();
            for (auto& [id, format] : j.at("placements").items())
                read.placements[id] = format.get<std::string>();
        }
        read.closeButtonAfter = seconds(j, "closeButtonAfter", read.closeButtonAfter);
        read.interstitialSeconds = seconds(j, "interstitialSeconds", read.interstitialSeconds);
        read.rewardedSeconds = seconds(j, "rewardedSeconds", read.rewardedSeconds);
        read.finishAfter = seconds(j, "finishAfter", read.finishAfter);
        // Copied out only after the whole file has been read. One bad value, such as a latency of
        // -1, therefore discards the valid ones too, instead of leaving a mix.
        s = std::move(read);
    } catch (const std::exception& e) {
        log.error("ads: " + file.string() + " is not usable (" + e.what() +
                  "); the sandbox uses its defaults");
    }
    return s;
}

bool EffectiveAdSettings::initOk(AdNetworkId n) const {
    const auto& over = script.initOk[size_t(n)];
    return over ? *over : (n == AdNetworkId::Primary ? file.primary : file.video).initOk;
}

double EffectiveAdSettings::latency(AdNetworkId n) const {
    const auto& over = script.latency[size_t(n)];
    return over ? *over : (n == AdNetworkId::Primary ? file.primary : file.video).latency;
}

// The script's entry for the format wins, then the file's. A format named in neither fills, so
// only exceptions need listing.
bool EffectiveAdSettings::fills(AdNetworkId n, const std::string& format) const {
    const auto& over = script.fill[size_t(n)];
    if (auto it = over.find(format); it != over.end()) return it->second;
    const auto& own = (n == AdNetworkId::Primary ? file.primary : file.video).fill;
    auto it = own.find(format);
    return it == own.end() || it->second;
}

}  // namespace platform
