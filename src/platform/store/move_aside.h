#pragma once
// Keeping a save file that cannot be used: it is renamed next to itself, never deleted, so the
// player's progress can still be recovered by hand.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Renames `file` to "<file>.broken-<UTC yyyymmddThhmmss>" ("-2", "-3", ... appended when that name
/// is taken) and its SQLite companions "-wal", "-shm" and "-journal" to the same name plus their
/// suffix. Nothing is renamed while another process holds the file or its "-shm" open (locked).
/// Returns the new name of `file`; nullopt with the cause in `reasonOut` when it is in use or a
/// rename fails.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& reasonOut);

/// The files an earlier moveAside(file) made (companions not included), sorted by name, which is
/// oldest first.
std::vector<std::filesystem::path> movedAsideEarlier(const std::filesystem::path& file);

}  // namespace platform
