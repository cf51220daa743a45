#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

using Path = std::filesystem::path;

namespace Files {

/// None when the file is absent or can't be read.
std::optional<std::string> Read(const Path& path);

/// Far more than any record of the player's.
inline constexpr size_t MostRecordBytes = 16 << 20;
/// For the data folder, which anyone may have put anything in: none also for what is not a regular file (a pipe, a
/// device, a link, even to a file) and for a file of more than `limit` bytes, none of which is read at all. The folder
/// itself may be reached through a link.
std::optional<std::string> ReadRecord(const Path& path, size_t limit = MostRecordBytes);
/// For a file that someone names, such as a program's settings, which may be reached through links. Throws a
/// `ContentError` that names the file and the reason: it can't be read, it is not a regular file (a pipe, a device, a
/// folder, which is neither waited for nor read), or it holds more than `limit` bytes (of which no more are read).
std::string ReadBounded(const Path& path, size_t limit);

enum class Access { Everyone, OwnerOnly };

/// Writes a temporary file, flushes it to disk and renames it, so that the old or the new content survives whatever
/// happens. Makes the folder if need be. Throws `std::system_error`.
void WriteSafely(const Path& path, std::string_view bytes, Access access = Access::Everyone);
/// For the data folder: the same, for its owner alone, but what stands in the file's place and is not a regular file (a
/// link, a pipe, a device, a folder) is set aside first, and never written through, and what is another user's throws
/// `operation_not_permitted` and stays theirs. A file of the claimed data folder goes to the folder that this game
/// holds, which it first makes sure is still the one at the path: one that was moved or removed is followed by the
/// folder of the user's now there, made if need be and locked first. Once another game may hold what is there, or that
/// isn't a folder of the user's, it throws with an error of `FolderTaken()`'s category that says so, and writes nothing
/// more there for the rest of the run.
void WriteRecord(const Path& path, std::string_view bytes);
/// A record of the data folder's that the game keeps in memory, such as a save, for as long as this lives. When a
/// write takes the folder made again in the place of the claimed one, each keeper of a record of that folder writes it
/// whole there, with the copies that it keeps, before that write goes on, so that nothing the game had is left only in
/// the folder that went. `writeWhole` runs on the main thread, within that write; what it writes into the data folder
/// doesn't take the folder again, and a keeper that joins or leaves meanwhile is left out.
class RecordKeeper {
public:
    /// `file` is the record's, which tells its folder.
    RecordKeeper(Path file, std::function<void()> writeWhole);
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;
    ~RecordKeeper();

    const Path& File() const { return file; }
    void SetFile(Path record) { file = std::move(record); }
    void WriteWhole() const { writeWhole(); }

private:
    Path file;
    std::function<void()> writeWhole;
};
/// Why a write into the claimed data folder failed once the folder at its path may be another game's. The others of
/// its category say what else took the folder's place: another user's folder, a file, a link to nothing.
std::error_code FolderTaken();
/// Makes the folder and those above it that are missing, for their owner alone, as the desktop's rules ask of a
/// program's folders; those that exist stay as they are. Throws `std::system_error`.
void MakeFolders(const Path& folder);
/// Moves what is at `path` to the first free name `<stem>_damaged_<n><extension>` beside it, and gives that name.
/// Throws `std::system_error`.
Path SetAside(const Path& path);
/// Why the running user may not open what may be at `path` to read it, if they may not: a file that isn't theirs to
/// read, or one in a folder that they may not look into (`permission_denied`). None for anything else, such as an
/// absent file.
std::error_code ReadRefusal(const Path& path);
/// Whether what is at `path` itself, not at the end of a link, is another user's than the one whose files this thread
/// makes.
bool IsAnotherUsers(const Path& path);
/// Why what is at `path` may not be written over or moved, if it may not, since its owner would lose it: as
/// `ReadRefusal`, or `operation_not_permitted` for another user's.
std::error_code WriteRefusal(const Path& path);
/// Whether something is at `path`, which may be a link to nothing.
bool IsPresent(const Path& path);
/// Whether a regular file is at `path` itself, not at the end of a link.
bool IsRegularFile(const Path& path);
/// Deletes the temporary files of the running user's that writes of `path` which were cut short have left beside it.
void RemoveLeftovers(const Path& path);
/// For what can be made again: no flush. Makes the folder if need be. Throws `std::system_error`.
void Write(const Path& path, std::string_view bytes);

/// The steps of a safe write, which a test may stand in for to see their order. Each throws `std::system_error`.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    /// Creates the file, which fails with `file_exists` where anything is at its name, and writes all of `bytes`.
    virtual void Write(const Path& file, std::string_view bytes, unsigned mode) = 0;
    /// Until what was written to a file or a folder is on the disk.
    virtual void Flush(const Path& fileOrFolder) = 0;
    /// Only a regular file of the running user's.
    virtual void Rename(const Path& from, const Path& to) = 0;
    virtual void Remove(const Path& file) noexcept = 0;
};
/// The disk itself.
FileLayer& Disk();
/// What safe writes go through: the disk unless a test set another, which outlives its use. None gives the disk back.
void SetLayer(FileLayer* layer);

/// The game's own folder in a folder of the user's that a variable of the desktop's rules names, such as
/// `XDG_DATA_HOME`: `$XDG_DATA_HOME/sponkler`, or `~/.local/share/sponkler` with `inHome` ".local/share" where the
/// variable doesn't hold an absolute path.
Path UserFolder(const char* variable, const Path& inHome);
/// Where the player's files go: `UserFolder("XDG_DATA_HOME", ".local/share")` unless set.
const Path& DataFolder();
void SetDataFolder(Path folder);
/// Makes the data folder this process's alone until it ends, however it ends, so that two games never write over each
/// other's progress: a lock on the folder itself, made if need be, and on its lock file `sponkler.lock`, which is all
/// that a game which may not list the folder can lock. Throws `std::runtime_error`, having changed nothing, when
/// another process holds the folder, or where it can't be listed and its lock file isn't a regular file of the running
/// user's. One that can't be locked, as where it can't be made, is used without: then this gives why, for the log.
/// A folder of another user's, even one that anyone may write in, or one reached through a link of theirs or through
/// the user's link to one, is left as it is: nothing is locked, made or written in it, and every `WriteRecord` in it
/// throws as once the held folder's place was taken by such a one. Claiming another folder lets go of the one claimed
/// before.
[[nodiscard]] std::optional<std::string> ClaimDataFolder();
/// The folder of the running program.
Path ProgramFolder();

}  // namespace Files

/// A new folder in the system's temporary folder, removed with everything in it when this goes, even where its owner
/// made folders in it unlistable. One that a program left because it ended first (killed, or aborted), or that couldn't
/// be removed, is removed when the next one is made.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& GetPath() const { return path; }

private:
    Path path;
    int lock = -1;
};

/// Small settings that live outside the saved progress. Each change is written at once.
namespace Preferences {
std::optional<std::string> Get(std::string_view key);
void Set(std::string_view key, std::string value);
void Remove(std::string_view key);
}  // namespace Preferences

}  // namespace Brennik::Engine
