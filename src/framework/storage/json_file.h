#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/node.h"

namespace Brennik::Tolvik {

/// The file `<key>.json` of one saved record, with its backup. Nothing here throws: a failure is logged and play goes
/// on. A kill or a full disk leaves the last completed save, and a file that can't be understood is kept beside it.
class PersistentPathJsonStorage {
public:
    /// Whether a parsed file holds a record that can be kept. By default any JSON object does.
    using Judge = bool (*)(const Node& record);

    /// Copies a sound file to `<key>_backup.json` and to its last save when that differs, and a damaged one to
    /// `<key>_damaged_<n>.json`; a damaged copy is moved to such a name. A sound copy that the file replaces while it
    /// isn't the last save is kept first as `<key>_replaced_<n>.json`. Only regular files are the store's own: a link,
    /// a pipe, a device or a folder in the place of one is damage, and set aside. When one of the files can't be read
    /// or is another user's, nothing at all is moved or written.
    PersistentPathJsonStorage(Path folder, std::string key, Judge isSound = nullptr);

    const std::string& Key() const { return key; }
    Path StoragePath() const { return PathWith(""); }
    bool Exists() const;

    /// The file's record. If it is damaged or missing, that of the last save, else that of the backup, and otherwise
    /// what can be kept of a damaged file, or a new record for a missing one.
    Node Load() const;
    /// False when it couldn't be written. Each completed save is also kept in `<key>_saved.json`, which outlives
    /// damage done to the file later.
    bool Save(const Node& record);
    /// Why the last save failed; none once one has worked.
    const std::error_code& LastWriteError() const { return writeError; }
    /// A file of the store's that was there when it opened, or when it was to be saved, but that the running user may
    /// not read or write over, if there was one: one without the right to read, whose content can't be known, or
    /// another user's, which would be theirs no more. Then every save fails with the reason (`operation_not_permitted`
    /// for another user's), and the progress in it is back at the first start that may have it.
    const Path& RefusedFile() const { return refused; }
    /// Deletes the file and its last save; the backup stays. Nothing, while a file is refused.
    void Clear();
    /// Writes the file and its copies, as into a data folder made again: `record` as a save, or where there is none
    /// the file as the store found it when it opened, with the backup of it. Nothing, while a file is refused.
    void WriteWhole(const std::optional<Node>& record);

private:
    Path PathWith(std::string_view suffix) const;
    /// Whether one of the files may not be written over, which is then refused for the rest of the run.
    bool Refuses(std::initializer_list<std::string_view> suffixes);
    std::optional<Node> SoundRecord(const std::optional<std::string>& bytes) const;
    void KeepDamagedFile(const std::optional<std::string>& bytes) const;
    void KeepReplacedCopy(const Path& copy, const std::string& replacement) const;
    void SetCopyAside(const Path& path, std::string_view why) const;

    Path folder;
    std::string key;
    Judge isSound;
    /// The file was damaged when the store opened, and hasn't been written since.
    bool damaged = false;
    /// The sound file that the store opened on, which its backup holds.
    std::optional<std::string> opened;
    std::error_code writeError;
    Path refused;
    std::error_code readError;
};

}  // namespace Brennik::Tolvik
