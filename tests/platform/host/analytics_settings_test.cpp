// The analytics section of the services settings: each file applies over the ones before it,
// and a bad field is an error line that leaves that field as it was.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/temp_folder.h"
#include "platform/host/services_settings.h"

using namespace platform;

namespace {

TEST(AnalyticsSettings, EachFileAppliesOverTheOnesBeforeAndABadFieldIsLeftOut) {
    struct Case {
        const char* what;
        std::string override;  // the data folder's file; the shipped one picks http
        std::string backend, address;
        bool error;
    } cases[] = {
        {"no second file", "", "http", "http://shipped", false},
        {"back to the file backend", R"({"analytics": {"backend": "file"}})", "file", "http://shipped",
         false},
        {"another collector", R"({"analytics": {"address": "https://studio"}})", "http", "https://studio",
         false},
        {"an unknown backend", R"({"analytics": {"backend": "ftp"}})", "http", "http://shipped", true},
        {"an address of the wrong type", R"({"analytics": {"address": 8787}})", "http", "http://shipped",
         true},
        {"not an object", R"({"analytics": "http"})", "http", "http://shipped", true},
        {"not JSON", "{analytics", "http", "http://shipped", true},
    };
    const TempFolder folder("carpark-settings");
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "shipped.json")
        << R"({"analytics": {"backend": "http", "address": "http://shipped"}})";
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "data.json");
        if (!c.override.empty()) std::ofstream(dir / "data.json") << c.override;
        Log log(false);
        const ServicesSettings s = loadServicesSettings({dir / "shipped.json", dir / "data.json"}, log);
        EXPECT_EQ(s.analytics.backend, c.backend) << c.what;
        EXPECT_EQ(s.analytics.address, c.address) << c.what;
        EXPECT_EQ(!log.lines().empty(), c.error) << c.what;
    }
}

}  // namespace
