/*
 * Loads the creatives in two stages. load parses the JSON list on the calling thread and leaves
 * the pictures to a std::async task; settle, which all and next run first, waits for that task and
 * moves its pictures into the creatives. The task works on its own copies of the folder and file
 * names and returns its error lines, so logging stays with the caller's thread.
 */
#include "platform/ads/house_creatives.h"

#include <cstdio>
#include <fstream>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

/// "#rrggbb" as a colour; `fallback` for anything else.
glm::vec4 colourOf(const std::string& hex, glm::vec4 fallback) {
    unsigned r = 0, g = 0, b = 0;
    // The length is checked because %2x also accepts a single digit. "#ff8000" gives 1, 0.502, 0.
    if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3)
        return fallback;
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

/// The picture `name` in `folder`; empty (and a line in `errors`) when it cannot be read.
Image picture(const std::filesystem::path& folder, const std::string& name, std::vector<std::string>& errors) {
    Image image = name.empty() ? Image{} : readPicture(folder / name);
    if (!name.empty() && !image.valid()) errors.push_back("ads: cannot read the creative picture " + (folder / name).string());
    return image;
}

HouseCreative standIn() {
    HouseCreative c;
    c.headline = "Test Ad";
    c.body = "This is a test ad.";
    c.callToAction = "Open";
    c.advertiser = "Test advertiser";
    c.link = "https://example.com/";
    // The shared empty image keeps both pointers non-null: this creative has no entry in the file
    // list, so settle does not touch it.
    c.icon = c.art = std::make_shared<const Image>();
    return c;
}

}  // namespace

Image readPicture(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for four channels whatever the file holds; the byte count below relies on it.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    Image image;
    if (!pixels) return image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

HouseCreatives HouseCreatives::load(const std::filesystem::path& folder, Log& log) {
    HouseCreatives out;
    out.log_ = &log;
    std::vector<std::pair<std::string, std::string>> files;  // icon and art of each creative
    std::ifstream in(folder / "creatives.json");
    if (!in) log.error("ads: no house creatives in " + folder.string());
    try {
        const auto j = in ? nlohmann::json::parse(in) : nlohmann::json::array();
        for (const auto& e : j) {
            try {
                HouseCreative c;
                c.headline = e.at("headline").get<std::string>();
                c.body = e.at("body").get<std::string>();
                c.callToAction = e.at("callToAction").get<std::string>();
                c.advertiser = e.at("advertiser").get<std::string>();
                c.link = e.at("link").get<std::string>();
                c.colour = colourOf(e.value("colour", ""), c.colour);
                c.accent = colourOf(e.value("accent", ""), c.accent);
                // Every field that can throw is read before either list grows, so an entry left
                // out adds to neither and both keep the same order, which settle relies on.
                files.emplace_back(e.value("icon", ""), e.value("art", ""));
                out.creatives_.push_back(std::move(c));
            } catch (const std::exception& ex) {
                log.error(std::string("ads: a house creative is left out: ") + ex.what());
            }
        }
    } catch (const std::exception& ex) {
        log.error(std::string("ads: creatives.json is not usable: ") + ex.what());
    }
    if (out.creatives_.empty()) out.creatives_.push_back(standIn());
    // The flags also allow deferred running, in which case the decoding happens inside the first
    // settle.
    out.pictures_ = std::async(std::launch::async | std::launch::deferred, [folder, files = std::move(files)] {
        Pictures p;
        for (const auto& [icon, art] : files)
            p.iconAndArt.emplace_back(picture(folder, icon, p.errors), picture(folder, art, p.errors));
        return p;
    });
    return out;
}

void HouseCreatives::settle() {
    // get() leaves the future invalid, so only the first call does the work and later ones return
    // here.
    if (!pictures_.valid()) return;
    Pictures p = pictures_.get();
    for (const std::string& line : p.errors) log_->error(line);
    for (size_t i = 0; i < p.iconAndArt.size(); ++i) {
        creatives_[i].icon = std::make_shared<const Image>(std::move(p.iconAndArt[i].first));
        creatives_[i].art = std::make_shared<const Image>(std::move(p.iconAndArt[i].second));
    }
}

const std::vector<HouseCreative>& HouseCreatives::all() {
    settle();
    return creatives_;
}

const HouseCreative& HouseCreatives::next() {
    settle();
    // load leaves at least one creative, so the modulo never divides by zero. Three creatives come
    // as 0, 1, 2, 0.
    const HouseCreative& c = creatives_[next_ % creatives_.size()];
    ++next_;
    return c;
}

}  // namespace platform
