#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

/// An open file. Every failure throws, naming it.
class Descriptor {
public:
    Descriptor(Path path, int flags, mode_t mode = 0) : Descriptor(AT_FDCWD, path, path, flags, mode) {}
    /// `name` in the folder that `folder` is open on, shown as `path`.
    Descriptor(int folder, const Path& name, Path path, int flags, mode_t mode = 0)
        : path(std::move(path)), number(openat(folder, name.c_str(), flags | O_CLOEXEC, mode)) {
        Check(number);
    }
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { close(number); }

    /// Stops after `limit` bytes and one more, so that a file that grows beyond it can be told.
    std::string ReadAll(size_t limit = SIZE_MAX) const {
        std::string bytes;
        std::array<char, 65536> buffer;
        while (bytes.size() <= limit) {
            const size_t wanted = std::min(buffer.size() - 1, limit - bytes.size()) + 1;
            const ssize_t count = Check(read(number, buffer.data(), wanted));
            if (count == 0) break;
            bytes.append(buffer.data(), count);
        }
        return bytes;
    }
    /// None for what is not a regular file.
    std::optional<size_t> RegularSize() const {
        struct stat status{};
        Check(fstat(number, &status));
        return S_ISREG(status.st_mode) ? std::optional(size_t(status.st_size)) : std::nullopt;
    }
    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) bytes.remove_prefix(Check(write(number, bytes.data(), bytes.size())));
    }
    void Flush() const { Check(fsync(number)); }

private:
    ssize_t Check(ssize_t result) const {
        if (result < 0) throw std::system_error(errno, std::generic_category(), path.string());
        return result;
    }

    Path path;
    int number;
};

constexpr std::string_view TemporarySuffix = ".tmp";

constexpr std::string_view DataFolderLockName = "sponkler.lock";

/// The user whom files are made as and belong to: mostly the running user.
uid_t FileUser() { return uid_t(setfsuid(uid_t(-1))); }

bool IsOwnRegularFile(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_uid == FileUser(); }

bool IsSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Why the held data folder was let go of for the rest of the run, as the player is told.
enum class Loss { AnotherGames = 1, AnotherUsers, File, NotAFolder, LinkToNothing };

class FolderTakenCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "data folder"; }
    std::string message(int loss) const override {
        switch (Loss(loss)) {
            case Loss::AnotherGames: break;
            case Loss::AnotherUsers: return "the folder at that path is another user's, so it is left as it is";
            case Loss::File: return "a file is at that path, not a folder";
            case Loss::NotAFolder: return "what is at that path is not a folder";
            case Loss::LinkToNothing: return "a link to nothing is at that path";
        }
        return "the folder at that path may now be another game's";
    }
};

std::error_code Lost(Loss loss) {
    static const FolderTakenCategory category;
    return {int(loss), category};
}

/// A descriptor that is closed when this goes.
class OwnedDescriptor {
public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int number) : number(number) {}
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
        if (this != &other) {
            if (number >= 0) close(number);
            number = std::exchange(other.number, -1);
        }
        return *this;
    }
    ~OwnedDescriptor() {
        if (number >= 0) close(number);
    }

    int Get() const { return number; }

private:
    int number = -1;
};

/// A lock file that is not the running user's regular file: it can't be told whether another game holds it.
class LockRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What this process holds of its data folder while it runs. Another game is kept out by a lock on the folder itself
/// where it may be listed, which a link to the folder leads to as well while a copy of it is a folder of its own, and
/// in every case by a lock on the file `sponkler.lock` in it, the only lock that a game which may not list the folder
/// can see. The kernel lets go of both however the process ends.
struct Hold {
    /// As it was claimed, whole, to tell the files in it.
    Path path;
    /// Open to read where it may be listed, and then locked; otherwise only a way into it.
    OwnedDescriptor folder;
    bool isFolderLocked = false;
    /// None where the folder is locked but its lock file isn't a file of the running user's.
    OwnedDescriptor file;
    /// Why nothing more is saved in the folder at the path: another game may hold it, or it isn't the folder that this
    /// one may take. None while the hold lasts.
    std::error_code lost;
};

std::optional<Hold>& CurrentHold() {
    static std::optional<Hold> hold;
    return hold;
}

Path WholePath(const Path& path) {
    Path whole = std::filesystem::absolute(path).lexically_normal();
    return whole.has_filename() ? whole : whole.parent_path();
}

/// The keepers of records that live, in the order in which they joined. Never destroyed, as keepers that outlive it
/// at the end of the process would leave it.
std::vector<const Files::RecordKeeper*>& Keepers() {
    static auto* keepers = new std::vector<const Files::RecordKeeper*>;
    return *keepers;
}

Files::RecordKeeper& PreferencesKeeper();

/// Has each keeper of a record of `folder`, the held one made again, write it whole there, the preferences last: once
/// what the player sees of them, such as a language picked, is in the folder, so is all the rest. A write of theirs
/// that takes the folder once more starts the round again once this one ends, rather than within it.
void GiveRecordsTo(const Path& folder) {
    static bool isGiving = false, isTakenAgain = false;
    if (isGiving) {
        isTakenAgain = true;
        return;
    }
    isGiving = true;
    do {
        isTakenAgain = false;
        std::vector<const Files::RecordKeeper*> keepers = Keepers();
        std::erase(keepers, &PreferencesKeeper());
        keepers.push_back(&PreferencesKeeper());
        for (const Files::RecordKeeper* keeper : keepers) {
            // One that has left since, even during this round, has no record to give.
            if (std::ranges::find(Keepers(), keeper) == Keepers().end() || keeper->File().empty() ||
                WholePath(keeper->File()).parent_path() != folder) {
                continue;
            }
            try {
                keeper->WriteWhole();
            } catch (const std::exception& error) {
                Log::Error("Could not write {} into the new data folder: {}", keeper->File().filename().string(),
                           error.what());
            }
        }
    } while (isTakenAgain && !CurrentHold()->lost);
    isGiving = false;
}

/// Locks the lock file in the folder that `folder` is open on, made if need be: none when another process holds it.
/// Never through a link, nor waiting for a pipe. Throws `LockRefused` for what isn't a regular file of the running
/// user's, and `std::system_error` where there can be no lock file. A game that holds the folder itself makes a new
/// lock file in the place of one that is in another folder as well, as in a copy of hard links, whose lock is the
/// other folder's.
std::optional<OwnedDescriptor> LockFileIn(int folder, const Path& shown, bool holdsTheFolder) {
    const Path path = shown / DataFolderLockName;
    OwnedDescriptor file(
        openat(folder, DataFolderLockName.data(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat status{};
    if (file.Get() < 0) {
        const int error = errno;
        if (fstatat(folder, DataFolderLockName.data(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            throw std::system_error(error, std::generic_category(), path.string());
    } else if (fstat(file.Get(), &status) != 0) {
        throw std::system_error(errno, std::generic_category(), path.string());
    }
    if (file.Get() < 0 || !IsOwnRegularFile(status)) {
        throw LockRefused(fmt::format(
            "{} is not a file of the running user's, so it can't be told whether another game uses the data folder: "
            "remove it if none does.",
            path.string()));
    }
    if (holdsTheFolder && status.st_nlink > 1) {
        if (unlinkat(folder, DataFolderLockName.data(), 0) != 0)
            throw std::system_error(errno, std::generic_category(), path.string());
        return LockFileIn(folder, shown, false);
    }
    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) return file;
    if (errno == EWOULDBLOCK) return std::nullopt;
    throw std::system_error(errno, std::generic_category(), path.string());
}

/// None when another process holds the folder. Throws `LockRefused`, or `std::system_error` where there can be no
/// lock, which is `Loss::AnotherUsers` for a folder that isn't the user's, or that a link of another user's leads to.
std::optional<Hold> LockDataFolder(const Path& folder) {
    Hold hold{.path = WholePath(folder)};
    Files::MakeFolders(folder);
    hold.folder = OwnedDescriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not listed can't be opened to read.
    if (hold.folder.Get() < 0 && errno == EACCES)
        hold.folder = OwnedDescriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    else
        hold.isFolderLocked = true;
    if (hold.folder.Get() < 0) throw std::system_error(errno, std::generic_category(), folder.string());
    // Before anything is locked or made in it. Nor through another user's link, even where the path was given with a
    // last slash, which leads through it.
    struct stat status{}, link{};
    if (fstat(hold.folder.Get(), &status) != 0 || status.st_uid != FileUser() || lstat(hold.path.c_str(), &link) != 0 ||
        link.st_uid != FileUser()) {
        throw std::system_error(Lost(Loss::AnotherUsers), folder.string());
    }
    if (hold.isFolderLocked && flock(hold.folder.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return std::nullopt;
        throw std::system_error(errno, std::generic_category(), folder.string());
    }
    try {
        std::optional<OwnedDescriptor> file = LockFileIn(hold.folder.Get(), hold.path, hold.isFolderLocked);
        if (!file) return std::nullopt;
        hold.file = std::move(*file);
    } catch (const std::exception&) {
        // A game that can't list the folder refuses such a lock file in turn, and the folder's lock keeps out the rest.
        if (!hold.isFolderLocked) throw;
    }
    return hold;
}

/// Why the data folder is used without a lock, for the player.
std::string Unlocked(const std::exception& error) {
    return fmt::format("The data folder can't be locked, so another game could use it at the same time: {}",
                       error.what());
}

/// Why a folder can't be taken at `path` any more, from the error that taking it gave: what stands there instead,
/// where that is what it is.
std::error_code LossAt(const Path& path, const std::error_code& error) {
    struct stat link{}, there{};
    if (error.category() == Files::FolderTaken().category() || lstat(path.c_str(), &link) != 0) return error;
    if (stat(path.c_str(), &there) != 0)
        return S_ISLNK(link.st_mode) && errno == ENOENT ? Lost(Loss::LinkToNothing) : error;
    if (S_ISREG(there.st_mode)) return Lost(Loss::File);
    return S_ISDIR(there.st_mode) ? error : Lost(Loss::NotAFolder);
}

/// Whether the folder at the held path is still the one held, and its lock file still the one held: a folder of the
/// user's that took the place of one that was renamed or removed is followed, made if need be and locked first, and
/// where the folder itself is locked, so is a new lock file. False for good once another game may hold what is at the
/// path, once that isn't a folder of the user's, or where only the lock file kept other games out and it was replaced.
bool KeepHold(Hold& hold) {
    if (hold.lost) return false;
    struct stat held{}, there{};
    if (fstat(hold.folder.Get(), &held) != 0 || stat(hold.path.c_str(), &there) != 0 || !IsSameFile(held, there)) {
        try {
            if (std::optional<Hold> fresh = LockDataFolder(hold.path)) {
                Log::Warning("The data folder {} was moved or removed: saves go to a new one in its place",
                             hold.path.string());
                hold = std::move(*fresh);
                GiveRecordsTo(hold.path);
                return !hold.lost;
            }
            hold.lost = Files::FolderTaken();
        } catch (const std::system_error& error) {
            hold.lost = LossAt(hold.path, error.code());
        } catch (const std::exception&) {
            hold.lost = Files::FolderTaken();
        }
        Log::Error("The data folder {} was moved or removed and can't be taken again: {}", hold.path.string(),
                   hold.lost.message());
        return false;
    }
    if (hold.file.Get() >= 0 && fstat(hold.file.Get(), &held) == 0 &&
        fstatat(hold.folder.Get(), DataFolderLockName.data(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        IsSameFile(held, there) && IsOwnRegularFile(there)) {
        return true;
    }
    if (!hold.isFolderLocked) {
        // Another game may have held the lock file that is there now, and saved, and ended since.
        hold.lost = Files::FolderTaken();
        Log::Error("The lock file of the data folder {} was replaced: nothing more is saved in it until the next start",
                   hold.path.string());
        return false;
    }
    try {
        std::optional<OwnedDescriptor> file = LockFileIn(hold.folder.Get(), hold.path, true);
        if (file) hold.file = std::move(*file);
        if (!file) hold.lost = Files::FolderTaken();
    } catch (const std::exception&) {
        // The folder's own lock keeps other games out.
    }
    return !hold.lost;
}

/// The held folder's descriptor and the name in it for a file in the held folder, so that what is written reaches the
/// folder that is held wherever it went; else the path as it is.
std::pair<int, Path> Within(const Path& file) {
    const std::optional<Hold>& hold = CurrentHold();
    if (hold && file.has_filename() && WholePath(file).parent_path() == hold->path)
        return {hold->folder.Get(), file.filename()};
    return {AT_FDCWD, file};
}

/// Whether `folder` is the held folder, which is then flushed. Throws `std::system_error`.
bool FlushedHeldFolder(const Path& folder) {
    const std::optional<Hold>& hold = CurrentHold();
    if (!hold || WholePath(folder) != hold->path) return false;
    // Where it was only found a way into, it can't be flushed, as it can't be opened.
    if (!hold->isFolderLocked) throw std::system_error(EACCES, std::generic_category(), folder.string());
    if (fsync(hold->folder.Get()) != 0) throw std::system_error(errno, std::generic_category(), folder.string());
    return true;
}

class DiskLayer final : public Files::FileLayer {
public:
    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        // Only a file that this makes: what another user put at the name, even a link, stays as it is.
        const auto [folder, name] = Within(file);
        Descriptor(folder, name, file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode).WriteAll(bytes);
    }
    void Flush(const Path& fileOrFolder) override {
        if (FlushedHeldFolder(fileOrFolder)) return;
        // Nor waiting for a pipe that was put in a temporary file's place.
        const auto [folder, name] = Within(fileOrFolder);
        Descriptor(folder, name, fileOrFolder, O_RDONLY | O_NONBLOCK).Flush();
    }
    void Rename(const Path& from, const Path& to) override {
        const auto [fromFolder, fromName] = Within(from);
        const auto [toFolder, toName] = Within(to);
        // Where anyone may write, another user may have put a file of theirs in a temporary file's place.
        struct stat status{};
        if (fstatat(fromFolder, fromName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            throw std::system_error(errno, std::generic_category(), from.string());
        if (!IsOwnRegularFile(status)) throw std::system_error(EPERM, std::generic_category(), from.string());
        if (renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), from.string());
    }
    void Remove(const Path& file) noexcept override {
        const auto [folder, name] = Within(file);
        unlinkat(folder, name.c_str(), 0);
    }
};

Files::FileLayer*& CurrentLayer() {
    static Files::FileLayer* layer = &Files::Disk();
    return layer;
}

/// Names to try before a write gives up: another is only needed where someone made a file under one.
constexpr int MostTemporaryNames = 100;

/// `<file>.<thread id>.tmp`, and then names that nobody can foresee.
Path TemporaryName(const Path& path, int attempt) {
    if (attempt == 0) return fmt::format("{}.{}{}", path.string(), gettid(), TemporarySuffix);
    std::random_device random;
    return fmt::format("{}.{}.{:08x}{:08x}{}", path.string(), gettid(), random(), random(), TemporarySuffix);
}

/// Puts a new file in the place of whatever is at `path`.
void ReplaceEntry(const Path& path, std::string_view bytes, mode_t mode, bool flush) {
    const Path folder = std::filesystem::absolute(path).parent_path();
    // The held data folder is reached through its descriptor, even where it has gone from its path.
    if (Within(path).first == AT_FDCWD) std::filesystem::create_directories(folder);
    Files::FileLayer& layer = *CurrentLayer();
    Path temporary;
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryName(path, attempt);
        try {
            layer.Write(temporary, bytes, mode);
            break;
        } catch (const std::system_error& error) {
            // What is at the name isn't this write's to remove: another user's, or what a cut short one left.
            if (error.code() == std::errc::file_exists && attempt < MostTemporaryNames) continue;
            if (error.code() != std::errc::file_exists) layer.Remove(temporary);
            throw;
        }
    }
    try {
        // Renaming first could leave an empty file in the old one's place after a power cut.
        if (flush) layer.Flush(temporary);
        layer.Rename(temporary, path);
    } catch (const std::system_error&) {
        layer.Remove(temporary);
        throw;
    }
    if (!flush) return;
    // The file is in its place whatever this says: only a power cut could yet take the new name back. A folder that
    // can be written but not listed can't be opened to flush.
    try {
        layer.Flush(folder);
    } catch (const std::system_error& error) {
        // Once for each folder, as every write into it would say the same. Only saves are flushed, and those are made
        // on the main thread, as the hold of the data folder is kept.
        static std::set<Path> told;
        if (told.insert(folder).second) {
            Log::Warning("Could not flush the folder of {}: {}", path.filename().string(), error.code().message());
        }
    }
}

void Replace(const Path& path, std::string_view bytes, mode_t mode, bool flush) {
    // Renaming would put a file in the place of a device, a pipe or a link, such as /dev/null or /dev/stdout.
    std::error_code absent;
    if (is_other(path, absent)) return Descriptor(path, O_WRONLY).WriteAll(bytes);
    if (is_symlink(path, absent) && exists(path, absent)) return Replace(canonical(path), bytes, mode, flush);
    ReplaceEntry(path, bytes, mode, flush);
}

// Each temporary folder has a lock file beside it, which its maker holds for as long as the folder lives: the lock is
// let go however the maker ends, and the folder of a lock that can be taken was left behind.
constexpr std::string_view TemporaryPrefix = "sponkler-";
constexpr std::string_view LockSuffix = ".lock";

Path LockOf(const Path& folder) { return folder.string() + std::string(LockSuffix); }

/// Makes the running user's folders in `folder`, and itself, such as a test may have made unlistable, theirs to empty.
void MakeRemovable(const Path& folder) {
    struct stat status{};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != FileUser()) return;
    chmod(folder.c_str(), 0700);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        MakeRemovable(entry->path());
}

/// Removes a temporary folder with everything in it. Gives whether it is gone: one that isn't keeps its lock file, so
/// that a later sweep tries again.
bool RemoveTemporaryFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!error) return true;
    MakeRemovable(folder);
    std::filesystem::remove_all(folder, error);
    return !error;
}

/// Removes what makers of temporary folders that ended without removing them left, never a folder whose maker still
/// runs nor another user's.
void RemoveStaleTemporaryFolders(const Path& temporary) {
    std::vector<Path> locks;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(temporary, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == TemporaryPrefix.size() + 6 + LockSuffix.size() && name.starts_with(TemporaryPrefix) &&
            name.ends_with(LockSuffix)) {
            locks.push_back(entry->path());
        }
    }
    for (const Path& lockPath : locks) {
        const int lock = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (lock < 0) continue;
        struct stat status{};
        if (fstat(lock, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            flock(lock, LOCK_EX | LOCK_NB) == 0) {
            const std::string name = lockPath.string();
            const Path folder = name.substr(0, name.size() - LockSuffix.size());
            // Judged by the folder's own owner: anyone's lock may stand beside a folder that is another user's.
            struct stat folderStatus{};
            const bool isAbsent = lstat(folder.c_str(), &folderStatus) != 0 && errno == ENOENT;
            const bool isOwn = !isAbsent && S_ISDIR(folderStatus.st_mode) && folderStatus.st_uid == status.st_uid;
            if ((isOwn && RemoveTemporaryFolder(folder)) || isAbsent) unlink(lockPath.c_str());
        }
        close(lock);
    }
}

/// As the system's own programs take it. What isn't a folder that can be written fails as the first file is made in it.
Path SystemTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

/// Says what the user can do about it.
std::runtime_error NoTemporaryFolder(const Path& temporary, int error) {
    return std::runtime_error(
        fmt::format("No temporary folder can be made in {} ({}): set TMPDIR to a folder that can be written.",
                    temporary.string(), std::strerror(error)));
}

/// Throws a `ContentError` that names the file and says why it is not a regular file of at most `limit` bytes.
std::string ReadRegular(const Path& path, size_t limit, int flags) {
    const auto tooLarge = [&] { return ContentError(fmt::format("{}: larger than {} bytes", path.string(), limit)); };
    try {
        // Without waiting, which opening a pipe would do until something writes to it.
        const Descriptor file(path, O_RDONLY | O_NONBLOCK | flags);
        const std::optional<size_t> size = file.RegularSize();
        if (!size) throw ContentError(path.string() + ": not a regular file");
        if (*size > limit) throw tooLarge();
        // The file may have grown since.
        std::string bytes = file.ReadAll(limit);
        if (bytes.size() > limit) throw tooLarge();
        return bytes;
    } catch (const std::system_error& error) {
        throw ContentError(fmt::format("{}: can't be read ({})", path.string(), error.code().message()));
    }
}

Path& CurrentDataFolder() {
    static Path folder = Files::UserFolder("XDG_DATA_HOME", ".local/share");
    return folder;
}

/// The preferences as the game has them: read once from their file, and then kept until the game ends, as they
/// outlast the file where it can't be written, or where the folder was moved or removed while the game ran.
struct HeldPreferences {
    Path file;
    Node values;
    /// Whether the player has been told that the file can't be written.
    bool isRefused = false;
    /// Why the last write failed, once told, as each write after it would fail the same way.
    std::string failure;
};

HeldPreferences& Held() {
    static HeldPreferences held;
    return held;
}

Path PreferencesPath() { return Files::DataFolder() / "preferences.json"; }

void WritePreferences();

/// Of the preferences held, which go whole into the data folder made again.
Files::RecordKeeper& PreferencesKeeper() {
    static Files::RecordKeeper keeper({}, WritePreferences);
    return keeper;
}

/// Those of the data folder, read when they are first wanted there.
Node& ReadPreferences() {
    HeldPreferences& held = Held();
    if (held.file == PreferencesPath()) return held.values;
    // Once a folder: what writes cut short left.
    Files::RemoveLeftovers(PreferencesPath());
    const std::optional<Node> stored = ParseJson(Files::ReadRecord(PreferencesPath()).value_or(""));
    held = {PreferencesPath(), stored && stored->IsMap() ? *stored : Node::Map()};
    PreferencesKeeper().SetFile(held.file);
    return held.values;
}

/// Writes all of the preferences held to their file.
void WritePreferences() {
    HeldPreferences& held = Held();
    // As the saves are: another user's file, or one that can't be read, is left as it is, and the player told once.
    if (const std::error_code refusal = Files::WriteRefusal(held.file)) {
        if (!std::exchange(held.isRefused, true)) {
            Log::ForPlayer(LogType::Warning, "The settings can't be saved: {} {}. They hold until the game ends.",
                           held.file.string(),
                           refusal == std::errc::operation_not_permitted ? "is another user's"
                                                                         : "can't be read (" + refusal.message() + ")");
        }
        return;
    }
    try {
        Files::WriteRecord(held.file, ToJsonText(held.values));
        held.failure.clear();
    } catch (const std::system_error& error) {
        if (held.failure != error.what()) Log::Error("Could not save the preferences: {}", held.failure = error.what());
    }
}

}  // namespace

std::optional<std::string> Files::Read(const Path& path) {
    if (access(path.c_str(), R_OK) != 0) return std::nullopt;
    try {
        return Descriptor(path, O_RDONLY).ReadAll();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> Files::ReadRecord(const Path& path, size_t limit) {
    try {
        return ReadRegular(path, limit, O_NOFOLLOW);
    } catch (const ContentError&) {
        return std::nullopt;
    }
}

std::string Files::ReadBounded(const Path& path, size_t limit) { return ReadRegular(path, limit, 0); }

Files::FileLayer& Files::Disk() {
    static DiskLayer disk;
    return disk;
}

void Files::SetLayer(FileLayer* layer) { CurrentLayer() = layer ? layer : &Disk(); }

void Files::WriteSafely(const Path& path, std::string_view bytes, Access access) {
    Replace(path, bytes, access == Access::OwnerOnly ? 0600 : 0666, true);
}

void Files::Write(const Path& path, std::string_view bytes) { Replace(path, bytes, 0666, false); }

void Files::WriteRecord(const Path& path, std::string_view bytes) {
    // Only into the folder that this game holds, which may no longer be the one at the path.
    if (Within(path).first == AT_FDCWD) {
        MakeFolders(path.parent_path());
    } else if (!KeepHold(*CurrentHold())) {
        throw std::system_error(CurrentHold()->lost, path.string());
    }
    // What another user put in a record's place stays theirs, as at the start.
    const auto [folder, name] = Within(path);
    struct stat status{};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_uid != FileUser())
        throw std::system_error(EPERM, std::generic_category(), path.string());
    if (IsPresent(path) && !IsRegularFile(path)) {
        const Path copy = SetAside(path);
        Log::Warning("{} was not a file of the game's own: kept it as {}", path.filename().string(),
                     copy.filename().string());
    }
    ReplaceEntry(path, bytes, 0600, true);
}

Path Files::SetAside(const Path& path) {
    // Nor in a folder that is no longer held, or that never was, as it is another user's.
    if (const std::optional<Hold>& hold = CurrentHold(); hold && hold->lost && Within(path).first != AT_FDCWD)
        throw std::system_error(hold->lost, path.string());
    for (int number = 1;; ++number) {
        const Path copy = path.parent_path() /
                          fmt::format("{}_damaged_{}{}", path.stem().string(), number, path.extension().string());
        if (IsPresent(copy)) continue;
        std::filesystem::rename(path, copy);
        return copy;
    }
}

std::error_code Files::ReadRefusal(const Path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file >= 0) {
        close(file);
        return {};
    }
    return errno == EACCES || errno == EPERM ? std::make_error_code(std::errc::permission_denied) : std::error_code();
}

bool Files::IsAnotherUsers(const Path& path) {
    struct stat status{};
    // Files are made as, and belong to, the file system's user of the thread, which is mostly the running user.
    return lstat(path.c_str(), &status) == 0 && status.st_uid != FileUser();
}

std::error_code Files::WriteRefusal(const Path& path) {
    if (const std::error_code refusal = ReadRefusal(path)) return refusal;
    return IsAnotherUsers(path) ? std::make_error_code(std::errc::operation_not_permitted) : std::error_code();
}

bool Files::IsPresent(const Path& path) {
    std::error_code ignored;
    return exists(std::filesystem::symlink_status(path, ignored));
}

bool Files::IsRegularFile(const Path& path) {
    std::error_code ignored;
    return is_regular_file(std::filesystem::symlink_status(path, ignored));
}

void Files::RemoveLeftovers(const Path& path) {
    const std::string prefix = path.filename().string() + ".";
    std::error_code error;
    const Path folder = std::filesystem::absolute(path, error).parent_path();
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Only the running user's own, as no other step touches another user's files.
        std::error_code ignored;
        if (name.starts_with(prefix) && name.ends_with(TemporarySuffix) && !IsAnotherUsers(entry->path())) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

Path Files::UserFolder(const char* variable, const Path& inHome) {
    // By the desktop's rules a relative path is invalid, and ignored as one that isn't set.
    if (const char* folder = std::getenv(variable); folder && Path(folder).is_absolute())
        return Path(folder) / "sponkler";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / inHome / "sponkler";
}

const Path& Files::DataFolder() { return CurrentDataFolder(); }

void Files::SetDataFolder(Path folder) { CurrentDataFolder() = std::move(folder); }

std::optional<std::string> Files::ClaimDataFolder() {
    CurrentHold().reset();
    try {
        CurrentHold() = LockDataFolder(DataFolder());
    } catch (const LockRefused&) {
        throw;
    } catch (const std::system_error& error) {
        if (error.code() != Lost(Loss::AnotherUsers)) return Unlocked(error);
        // As where one took the held folder's place: nothing is made or written in it, and each save says why.
        CurrentHold() = Hold{.path = WholePath(DataFolder()), .lost = error.code()};
        return std::nullopt;
    } catch (const std::exception& error) {
        return Unlocked(error);
    }
    // As a whole path, and without the "." or the last slash that it may have been given with.
    if (!CurrentHold()) {
        throw std::runtime_error(
            fmt::format("Sponkler is already running with the data folder {}.", WholePath(DataFolder()).string()));
    }
    return std::nullopt;
}

std::error_code Files::FolderTaken() { return Lost(Loss::AnotherGames); }

Files::RecordKeeper::RecordKeeper(Path file, std::function<void()> writeWhole)
    : file(std::move(file)), writeWhole(std::move(writeWhole)) {
    Keepers().push_back(this);
}

Files::RecordKeeper::~RecordKeeper() { std::erase(Keepers(), this); }

void Files::MakeFolders(const Path& folder) {
    std::error_code absent;
    if (folder.empty() || std::filesystem::is_directory(folder, absent)) return;
    if (folder.has_relative_path() && folder.parent_path() != folder) MakeFolders(folder.parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), folder.string());
}

Path Files::ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

TemporaryFolder::TemporaryFolder() {
    const Path temporary = SystemTemporaryFolder();
    static std::once_flag swept;
    std::call_once(swept, [&] { RemoveStaleTemporaryFolders(temporary); });
    for (;;) {
        std::string name = (temporary / fmt::format("{}XXXXXX{}", TemporaryPrefix, LockSuffix)).string();
        lock = mkostemps(name.data(), int(LockSuffix.size()), O_CLOEXEC);
        if (lock < 0) throw NoTemporaryFolder(temporary, errno);
        // A sweep that took the lock in the moment before this did has deleted it: then another name is needed.
        struct stat status{};
        if (flock(lock, LOCK_EX) == 0 && fstat(lock, &status) == 0 && status.st_nlink > 0) {
            path = name.substr(0, name.size() - LockSuffix.size());
            if (mkdir(path.c_str(), 0700) == 0) return;
            const int error = errno;
            unlink(name.c_str());
            close(lock);
            // A folder of that name that a program without locks left.
            if (error != EEXIST) throw NoTemporaryFolder(temporary, error);
            continue;
        }
        close(lock);
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (RemoveTemporaryFolder(path)) unlink(LockOf(path).c_str());
    close(lock);
}

std::optional<std::string> Preferences::Get(std::string_view key) {
    const Node& preferences = ReadPreferences();
    return preferences[key].IsText() ? std::optional(preferences[key].AsText()) : std::nullopt;
}

void Preferences::Set(std::string_view key, std::string value) {
    if (Get(key) == value) return;
    ReadPreferences().Set(key, std::move(value));
    WritePreferences();
}

void Preferences::Remove(std::string_view key) {
    ReadPreferences().Erase(key);
    WritePreferences();
}

}  // namespace Brennik::Engine
