#pragma once
// Shared by the collector tests: a scratch folder, batch bodies, and one small played history
// whose per-level numbers the tests know.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/temp_folder.h"

namespace collector_test {

using TempFolder = platform::TempFolder;

/// A batch body of `names`, one session, sequence numbers from `firstSeq`, one second apart.
inline std::string batchBody(const std::string& id, const std::vector<std::string>& names, int firstSeq = 0,
                             long long startMs = 1766620800000) {
    std::string body = R"({"batch":")" + id + R"(","events":[)";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) body += ',';
        body += R"({"name":")" + names[i] + R"(","session":"s-)" + id + R"(","seq":)" +
                std::to_string(firstSeq + int(i)) + R"(,"time":)" +
                std::to_string(startMs + 1000ll * (long long)i) + "}";
    }
    return body + "]}";
}

/// One level's expected numbers in the played history.
struct LevelNumbers {
    const char* mode;
    int level;
    int starts, completes, fails;
    const char* failRate;  ///< as the page prints it
};

inline const std::vector<LevelNumbers>& playedLevels() {
    static const std::vector<LevelNumbers> levels = {
        {"city", 1, 10, 7, 3, "30.0%"},   {"city", 2, 7, 2, 4, "57.1%"}, {"city", 3, 2, 1, 0, "0.0%"},
        {"modern", 1, 5, 0, 5, "100.0%"}, {"modern", 2, 0, 0, 0, "–"},   {"modern", 3, 1, 0, 0, "0.0%"},
    };
    return levels;
}

/// The events of the played history, level events and a few others, in playing order.
inline std::vector<std::string> playedEvents() {
    std::vector<std::string> names(12, "Play_Button_Pressed");
    names.insert(names.end(), 4, "Game_is_Started");
    names.push_back("_Level_Failed_3");  // sent with no saved mode: counted, but in no level
    for (const auto& l : playedLevels()) {
        const std::string n = std::to_string(l.level);
        const std::string start = (l.mode[0] == 'c' ? "City" : "Modern") + std::string("_Level_Start_");
        for (int i = 0; i < l.starts; ++i) names.push_back(start + n);
        for (int i = 0; i < l.completes; ++i) names.push_back(std::string(l.mode) + "_Level_Complete_" + n);
        for (int i = 0; i < l.fails; ++i) names.push_back(std::string(l.mode) + "_Level_Failed_" + n);
    }
    return names;
}

}  // namespace collector_test
