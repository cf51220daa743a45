#pragma once

#include <optional>
#include <string>

#include "engine/core/files.h"
#include "engine/core/node.h"

namespace Brennik::Tolvik {

/// The file `<key>.json` of one saved record, with its backup. Nothing here throws: a failure is logged and play goes
/// on. A kill or a full disk leaves the last completed save, and a file that can't be understood is kept beside it.
class PersistentPathJsonStorage {
public:
    /// Copies a sound file to `<key>_backup.json`, and a damaged one to `<key>_damaged_<n>.json`.
    PersistentPathJsonStorage(Path folder, std::string key);

    const std::string& Key() const { return key; }
    Path StoragePath() const { return PathWith(""); }
    bool Exists() const;

    /// The file's record, else the backup's if the file is damaged, else an empty one.
    Node Load() const;
    /// False when it couldn't be written.
    bool Save(const Node& record) const;
    /// Deletes the file; the backup stays.
    void Clear() const;

private:
    Path PathWith(std::string_view suffix) const;
    void KeepDamagedFile(const std::optional<std::string>& bytes) const;

    Path folder;
    std::string key;
};

}  // namespace Brennik::Tolvik
