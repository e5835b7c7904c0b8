// The build's links file: the shipped one, and every way a file can be unusable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/build_links.h"

namespace {

namespace fs = std::filesystem;

// The valid text that most unusable cases are cut from, each by a single replacement.
const std::string kGood = R"({
  "privacyPolicyLink": "https://a.example/privacy",
  "rateUsLink": "https://store.example/apps/us",
  "moreGamesLink": "http://store.example/dev",
  "siblingStoreLinks": {"Zarnik": "https://s.example/1", "Quolby": "https://s.example/2", "Ferrand": "https://s.example/3",
                        "Tobbit": "https://s.example/4", "Wexley": "https://s.example/5"}
})";

// GoogleTest builds a new fixture for each test, so each starts with an empty directory of its own
// and removes it afterwards. The process id keeps tests running in parallel processes apart. dir
// must stay declared before file, which is built from it.
struct LinksFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("links_test_" + std::to_string(::getpid()));
    fs::path file = dir / "links.json";
    LinksFile() { fs::create_directories(dir); }
    ~LinksFile() override { fs::remove_all(dir); }
    BuildLinks load(const std::string& text, std::vector<std::string>& errors) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens it. Opening also truncates, so no text from an earlier case remains.
        std::ofstream(file, std::ios::binary) << text;
        return loadBuildLinks(file, errors);
    }
};

TEST_F(LinksFile, TheShippedFileHoldsEveryLink) {
    std::vector<std::string> errors;
    BuildLinks l = loadBuildLinks(buildLinksFile(CARPARK_SOURCE_ASSETS), errors);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(l.privacyPolicyLink.empty());
    EXPECT_FALSE(l.rateUsLink.empty());
    EXPECT_FALSE(l.moreGamesLink.empty());
    for (const char* game : kSiblingGames) EXPECT_FALSE(l.sibling(game).empty()) << game;
}

TEST_F(LinksFile, AGoodFileGivesItsAddresses) {
    std::vector<std::string> errors;
    BuildLinks l = load(kGood, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(l.moreGamesLink, "http://store.example/dev");
    EXPECT_EQ(l.sibling("Wexley"), "https://s.example/5");
    // Lookup is case-sensitive, and an unknown name gives an empty string.
    EXPECT_EQ(l.sibling("wexley"), "");
}

TEST_F(LinksFile, AnUnusableFileGivesNoLinksAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Takes s by value, so kGood stays intact, and changes the first match only. The text sought
    // must be present: otherwise find returns npos and replace throws.
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    // Each row breaks one thing, so one error is expected. The bad addresses are still valid JSON
    // strings, and the 70000 leading spaces are legal JSON whitespace, which leaves size as the
    // only reason to refuse that file.
    const Case cases[] = {
        {"not JSON", "{\"privacyPolicyLink\": ", "not a JSON object"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"a missing link", replaced(kGood, "\"rateUsLink\"", "\"rateLink\""), "\"rateUsLink\" is missing"},
        {"a number for a link", replaced(kGood, "\"https://a.example/privacy\"", "7"), "\"privacyPolicyLink\" is missing or not a text"},
        {"a script address", replaced(kGood, "https://s.example/3", "javascript:alert(1)"), "\"Ferrand\" is not a web address"},
        {"a file address", replaced(kGood, "https://s.example/1", "file:///etc/passwd"), "\"Zarnik\" is not a web address"},
        {"an address with a space", replaced(kGood, "http://store.example/dev", "http://store.example/a b"),
         "\"moreGamesLink\" is not a web address"},
        {"no sibling table", replaced(kGood, "\"siblingStoreLinks\"", "\"siblings\""), "\"siblingStoreLinks\" is missing"},
        {"too large", std::string(70000, ' ') + kGood, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        BuildLinks l = load(c.text, errors);
        // Fatal, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("open nothing"), std::string::npos);
        // One bad entry blanks the good ones too: links load all together or not at all.
        EXPECT_TRUE(l.privacyPolicyLink.empty() && l.rateUsLink.empty() && l.moreGamesLink.empty());
        for (const char* game : kSiblingGames) EXPECT_TRUE(l.sibling(game).empty());
    }
}

TEST_F(LinksFile, AMissingFileIsOneErrorLine) {
    std::vector<std::string> errors;
    BuildLinks l = loadBuildLinks(dir / "none.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos);
    EXPECT_TRUE(l.rateUsLink.empty());
}

}  // namespace
