/*
 * Turns a JSON file into a fetch answer: read() does the parsing and checking, and fetch() passes
 * its result to the main-thread queue. No answer carries an etag or is marked unchanged, so a
 * successful fetch brings the full set.
 */
#include "bundled_backend.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

BackendAnswer BundledBackend::read(const std::filesystem::path& file) {
    BackendAnswer answer;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        answer.error = file.string() + ": cannot be read";
        return answer;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text (an empty file included) gives a discarded value to test for.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        answer.error = file.string() + ": not valid JSON";
        return answer;
    }
    if (!doc.is_object()) {
        answer.error = file.string() + ": not a JSON object of key to value";
        return answer;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean()) {
            answer.values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // Numbers are kept as their JSON text: 3 becomes "3", 0.5 becomes "0.5".
            answer.values[key] = value.dump();
        } else if (value.is_string()) {
            answer.values[key] = value.get<std::string>();
        } else {
            // One bad entry spoils the whole answer: a server never sends half its values.
            answer.values.clear();
            answer.error = file.string() + ": \"" + key + "\" is not a number, a bool or a text";
            return answer;
        }
    }
    answer.ok = true;
    return answer;
}

// The file is read while the capture is built, so the answer holds its content as of this call,
// not of when `done` runs.
void BundledBackend::fetch(const std::string& /*etag*/, Done done) {
    queue_.post([answer = read(file_), done = std::move(done)]() mutable { done(std::move(answer)); });
}

}  // namespace platform
