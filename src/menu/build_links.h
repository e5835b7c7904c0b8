#pragma once
// The outside pages the menu links to, read from the build's settings file
// (assets/settings/links.json). Every address must be a plain http(s) address; a missing or
// malformed file, or any bad address in it, gives no links at all and one error line each, so
// that a broken build opens nothing rather than something unintended.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

/// The five sibling games, in the order of their store-link settings.
inline constexpr std::array<const char*, 5> kSiblingGames = {"Zarnik", "Quolby", "Ferrand", "Tobbit", "Wexley"};

struct BuildLinks {
    std::string privacyPolicyLink;  ///< the privacy policy page
    std::string rateUsLink;         ///< this game's own store page
    std::string moreGamesLink;      ///< the publisher's page in the store
    /// Store pages of the sibling games, in kSiblingGames order.
    std::array<std::string, kSiblingGames.size()> siblingStoreLinks;

    /// The store page of sibling game `name` (as in kSiblingGames), or "" for an unknown one.
    const std::string& sibling(const std::string& name) const;
};

/// The links in `file`; on any problem appends one line per problem to `errors` and returns
/// empty links.
BuildLinks loadBuildLinks(const std::filesystem::path& file, std::vector<std::string>& errors);
/// The links file under an assets folder.
std::filesystem::path buildLinksFile(const std::filesystem::path& assetsDir);
