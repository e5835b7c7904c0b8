/*
 * Appends batches to a local file and remembers the id of the last one written, so that an
 * immediate repeat is answered without a second write. The constructor restores that id from the
 * file itself. After that, send compares the id, rotates the file if needed, appends the lines and
 * reports through done before it returns.
 */
#include "platform/analytics/file_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
/// The batch id of the last line of `file`; "" when there is none.
std::string lastBatchIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    // Parsing with exceptions off turns a missing file, an empty one or a cut-off last line into a
    // value that is no object, which counts as no id.
    nlohmann::json doc = nlohmann::json::parse(last, nullptr, false);
    if (!doc.is_object() || !doc.contains("batch") || !doc["batch"].is_string()) return "";
    return doc["batch"].get<std::string>();
}
}  // namespace

FileBackend::FileBackend(FileBackendSettings settings, Log& log) : settings_(std::move(settings)), log_(log) {
    // rotateIfFull moves the current file to copy 1, so at least one copy must be allowed.
    if (settings_.keepFiles < 1) settings_.keepFiles = 1;
    std::error_code ec;
    std::filesystem::create_directories(settings_.folder, ec);
    lastBatch_ = lastBatchIn(current());
}

std::filesystem::path FileBackend::rotated(int n) const {
    return settings_.folder / ("events." + std::to_string(n) + ".jsonl");
}

void FileBackend::rotateIfFull() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(current(), ec);
    // A missing file ends here too, through ec. The size is tested before the write, so a file can
    // pass the limit by up to one batch.
    if (ec || size < settings_.maxFileBytes) return;
    std::filesystem::remove(rotated(settings_.keepFiles), ec);
    // Highest number first, so no copy is overwritten before it has moved: with keepFiles 5, copy
    // 5 is removed, 4 becomes 5, and so on down to 1 becoming 2. Errors are ignored because early
    // on most copies do not exist yet.
    for (int n = settings_.keepFiles - 1; n >= 1; --n)
        std::filesystem::rename(rotated(n), rotated(n + 1), ec);
    std::filesystem::rename(current(), rotated(1), ec);
}

bool FileBackend::append(const std::string& text, std::string& reasonOut) {
    const int fd = ::open(current().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return reasonOut = std::strerror(errno), false;
    // One write call: a kill leaves the batch in the file whole or not at all.
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool ok = written == static_cast<ssize_t>(text.size()) && ::fdatasync(fd) == 0;
    if (!ok) reasonOut = written < 0 ? std::strerror(errno) : "short write";
    ::close(fd);
    return ok;
}

void FileBackend::send(const QueuedBatch& batch, Done done) {
    if (batch.id == lastBatch_) return done({DeliveryOutcome::Delivered, {}});
    rotateIfFull();
    std::string text;
    for (const QueuedEvent& e : batch.events) text += eventJsonLine(e, batch.id) + "\n";
    std::string reason;
    if (!append(text, reason)) {
        log_.error("analytics: cannot write " + current().string() + ": " + reason);
        return done({DeliveryOutcome::Failed, reason});
    }
    // Remembered only after a successful append; set earlier, a failed batch would be taken for
    // written when it is sent again.
    lastBatch_ = batch.id;
    done({DeliveryOutcome::Delivered, {}});
}

}  // namespace platform
