// The services settings: the shipped file, then the data folder's, then the command line's, each
// overriding the fields it sets; bad files and fields are error lines and leave the rest alone.

#include <gtest/gtest.h>

#include "platform/host/services_settings.h"
#include "platform/store/store_test_support.h"

using namespace platform;

namespace {

// Tests write small files into a scratch folder and load them in a chosen order. The log is a
// member, so its lines add up over several load() calls until a test clears it.
class ServicesSettingsTest : public ::testing::Test {
  protected:
    // Writing the same name again replaces the file, which lets a table of cases reuse one path.
    std::filesystem::path write(const std::string& name, const std::string& json) {
        store_test::writeBytes(folder / name, json);
        return folder / name;
    }
    // The order of the list is the order of precedence: a field in a later file wins over the same
    // field in an earlier one.
    ServicesSettings load(const std::vector<std::filesystem::path>& files) {
        return loadServicesSettings(files, log);
    }

    store_test::TempFolder folder;
    Log log{false};
};

// Merging goes field by field, not section by section. The last file sets only the token, so "t3"
// replaces "t1" while the backend and address from data.json stay. The absent file leaves no line
// in the log, and an empty list gives the built-in defaults.
TEST_F(ServicesSettingsTest, LaterFilesOverrideTheFieldsTheySetAndMissingFilesAreSkipped) {
    auto shipped =
        write("shipped.json", R"({"remote": {"backend": "bundled", "address": "http://a", "token": "t1"}})");
    auto data = write("data.json", R"({"remote": {"backend": "unleash", "address": "https://b:4242"}})");
    auto cli = write("cli.json", R"({"remote": {"token": "t3"}})");
    ServicesSettings s = load({shipped, folder / "absent.json", data, cli});
    EXPECT_EQ(s.remote.backend, "unleash");
    EXPECT_EQ(s.remote.address, "https://b:4242");
    EXPECT_EQ(s.remote.token, "t3");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(load({}).remote.backend, "bundled");
}

// Only the bad part is dropped. The token column shows how much of case.json was used: "secret-2"
// where its token was accepted beside a bad backend, "secret-1" from base.json where the token,
// the section or the whole file was refused. The file cut short names a usable backend before the
// break, yet nothing of it is taken.
TEST_F(ServicesSettingsTest, BadFilesAndFieldsAreErrorLinesThatNeverShowTheToken) {
    struct Case {
        const char* json;
        const char* backend;
        const char* token;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"remote": {"backend": "cloud", "token": "secret-2"}})", "bundled", "secret-2",
         "unknown remote backend \"cloud\""},
        {R"({"remote": {"backend": 3, "token": "secret-2"}})", "bundled", "secret-2",
         "\"backend\" must be a text"},
        {R"({"remote": {"backend": "unleash", "token": 12}})", "unleash", "secret-1",
         "\"token\" must be a text"},
        {R"({"remote": ["unleash"]})", "bundled", "secret-1", "\"remote\" must be an object"},
        {R"({"remote": {"backend": "unleash", "token": "secret-2")", "bundled", "secret-1",
         "not a services settings file"},
        {R"("unleash")", "bundled", "secret-1", "not a services settings file"},
    };
    auto base = write("base.json", R"({"remote": {"token": "secret-1"}})");
    for (const Case& c : cases) {
        // Each case has to log its own line; one left from an earlier case could hide a missing
        // one.
        log.clear();
        ServicesSettings s = load({base, write("case.json", c.json)});
        EXPECT_EQ(s.remote.backend, c.backend) << c.json;
        EXPECT_EQ(s.remote.token, c.token) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
        EXPECT_TRUE(log.contains("case.json")) << c.json;
        // Both tokens contain this word, so one check covers the value that was kept and the one
        // that was replaced.
        EXPECT_FALSE(log.contains("secret")) << c.json;
    }
}

// The second file leaves out policyUrl, so the shipped one must survive next to the new geography
// and version.
TEST_F(ServicesSettingsTest, TheConsentSectionSetsTheRegionAndPolicyAndRefusesBadValues) {
    auto shipped = write("shipped.json",
                         R"({"consent": {"geography": "other", "policyVersion": 1, "policyUrl": "https://a/p"}})");
    auto data = write("data.json", R"({"consent": {"geography": "eea", "policyVersion": 3}})");
    ServicesSettings s = load({shipped, data});
    EXPECT_EQ(s.consent.geography, Geography::Eea);
    EXPECT_EQ(s.consent.policyVersion, 3);
    EXPECT_EQ(s.consent.policyUrl, "https://a/p");
    EXPECT_TRUE(log.lines().empty());

    // Both fields are wrong at once and each must get its own line, so the first error may not end
    // the reading of the section. Version 0 is the value just below the lowest one allowed.
    auto bad = write("bad.json", R"({"consent": {"geography": "mars", "policyVersion": 0}})");
    // This load starts afresh without the shipped file, so Eea and 3 can only come from data.json.
    s = load({data, bad});
    EXPECT_EQ(s.consent.geography, Geography::Eea) << "a bad field leaves the earlier value";
    EXPECT_EQ(s.consent.policyVersion, 3);
    EXPECT_TRUE(log.contains("unknown consent geography \"mars\""));
    EXPECT_TRUE(log.contains("\"policyVersion\" must be a whole number from 1"));
}

}  // namespace
