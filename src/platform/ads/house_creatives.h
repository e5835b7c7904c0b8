#pragma once
// The house creatives the sandbox shows: the studio's sibling games, read from assets/ads/
// (creatives.json with each game's texts, colours and link, and its icon and art pictures).
// Served in turn, so a run shows the same ads in the same order every time. The pictures are
// decoded on a worker thread while the app starts: the first ad is seconds away, the first
// frame is not.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/log.h"
#include "platform/render/image.h"

namespace platform {

struct HouseCreative {
    /// The game's name, the ad's headline.
    std::string headline;
    /// One or two sentences about it.
    std::string body;
    /// The button's text: "Install", "Play now".
    std::string callToAction;
    /// Who advertises it (the studio).
    std::string advertiser;
    /// Where a tap goes (http or https).
    std::string link;
    /// The game's main colour and its accent (sRGB 0..1).
    glm::vec4 colour{0.2f, 0.4f, 0.8f, 1.0f}, accent{1.0f, 0.75f, 0.1f, 1.0f};
    /// Square icon and 16:9 key art (never null; empty images when a file is missing).
    std::shared_ptr<const Image> icon, art;
};

class HouseCreatives {
  public:
    /// Reads `folder`/creatives.json now and starts decoding the pictures it names. Problems
    /// are logged (a picture's when the creatives are first used); a game whose entry is
    /// malformed is left out, and with none left one plain creative stands in.
    static HouseCreatives load(const std::filesystem::path& folder, Log& log);

    /// The next creative in turn; the first use waits for the pictures.
    const HouseCreative& next();
    /// Every creative; the first use waits for the pictures.
    const std::vector<HouseCreative>& all();

  private:
    /// The decoded icon and art of each creative, in order, and a line per unreadable file.
    struct Pictures {
        std::vector<std::pair<Image, Image>> iconAndArt;
        std::vector<std::string> errors;
    };
    // Puts the decoded pictures into the creatives once they are there.
    void settle();

    std::vector<HouseCreative> creatives_;
    std::future<Pictures> pictures_;
    Log* log_ = nullptr;
    size_t next_ = 0;
};

/// Reads a PNG (or JPEG) file as RGBA8; an empty image when it cannot be read.
Image readPicture(const std::filesystem::path& file);

}  // namespace platform
