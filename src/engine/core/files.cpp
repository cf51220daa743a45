#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

/// An open file. Every failure throws, naming it.
class Descriptor {
public:
    Descriptor(Path path, int flags, mode_t mode = 0)
        : path(std::move(path)), number(open(this->path.c_str(), flags | O_CLOEXEC, mode)) {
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

class DiskLayer final : public Files::FileLayer {
public:
    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        // Never through a link, nor waiting for a pipe, that a temporary file's name was given to.
        Descriptor(file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, mode).WriteAll(bytes);
    }
    void Flush(const Path& fileOrFolder) override { Descriptor(fileOrFolder, O_RDONLY).Flush(); }
    void Rename(const Path& from, const Path& to) override { std::filesystem::rename(from, to); }
    void Remove(const Path& file) noexcept override { unlink(file.c_str()); }
};

Files::FileLayer*& CurrentLayer() {
    static Files::FileLayer* layer = &Files::Disk();
    return layer;
}

/// Puts a new file in the place of whatever is at `path`.
void ReplaceEntry(const Path& path, std::string_view bytes, mode_t mode, bool flush) {
    const Path folder = std::filesystem::absolute(path).parent_path();
    std::filesystem::create_directories(folder);
    const Path temporary = fmt::format("{}.{}{}", path.string(), gettid(), TemporarySuffix);
    Files::FileLayer& layer = *CurrentLayer();
    try {
        layer.Write(temporary, bytes, mode);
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
        Log::Warning("Could not flush the folder of {}: {}", path.filename().string(), error.code().message());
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
            std::error_code ignored;
            if (isOwn) std::filesystem::remove_all(folder, ignored);
            if (isOwn || isAbsent) unlink(lockPath.c_str());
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

constexpr std::string_view DataFolderLockName = "sponkler.lock";

int& DataFolderLock() {
    static int lock = -1;
    return lock;
}

/// Gives an open descriptor of the folder that this process alone holds a lock on, or -1 when another process holds
/// it. Throws where there can be no lock.
int LockDataFolder(const Path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The folder itself, which can't be removed or replaced while it holds the player's files, as a lock file in it
    // could be; the kernel lets go of the lock however the process ends. A link to the folder leads to the same lock,
    // and a copy of the folder is a folder of its own.
    Path locked = folder;
    int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 && errno == EACCES) {
        // A folder that may be written but not listed can't be opened: a file in it holds the lock then, never through
        // a link nor a pipe in its place.
        locked = folder / DataFolderLockName;
        lock = open(locked.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat status{};
        if (lock >= 0 && (fstat(lock, &status) != 0 || !S_ISREG(status.st_mode))) {
            close(lock);
            throw std::runtime_error(locked.string() + " is not a file");
        }
    }
    if (lock < 0) throw std::system_error(errno, std::generic_category(), locked.string());
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;
    const int error = errno;
    close(lock);
    if (error == EWOULDBLOCK) return -1;
    throw std::system_error(error, std::generic_category(), locked.string());
}

/// The preferences of a run whose file can't be written, which last as long as it.
struct HeldPreferences {
    Path file;
    Node values;
};

HeldPreferences& Held() {
    static HeldPreferences held;
    return held;
}

Path PreferencesPath() { return Files::DataFolder() / "preferences.json"; }

Node ReadPreferences() {
    if (Held().file == PreferencesPath()) return Held().values;
    // Once a folder: what writes cut short left.
    static Path cleared;
    if (cleared != PreferencesPath()) Files::RemoveLeftovers(cleared = PreferencesPath());
    const std::optional<Node> stored = ParseJson(Files::ReadRecord(PreferencesPath()).value_or(""));
    return stored && stored->IsMap() ? *stored : Node::Map();
}

void WritePreferences(const Node& preferences) {
    // As the saves are: another user's file, or one that can't be read, is left as it is, and the player told once.
    if (const std::error_code refusal = Files::WriteRefusal(PreferencesPath())) {
        if (Held().file != PreferencesPath()) {
            Log::ForPlayer(LogType::Warning, "The settings can't be saved: {} {}. They hold until the game ends.",
                           PreferencesPath().string(),
                           refusal == std::errc::operation_not_permitted ? "is another user's"
                                                                         : "can't be read (" + refusal.message() + ")");
        }
        Held() = {PreferencesPath(), preferences};
        return;
    }
    try {
        Files::WriteRecord(PreferencesPath(), ToJsonText(preferences));
    } catch (const std::system_error& error) {
        Log::Error("Could not save the preferences: {}", error.what());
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

void Files::WriteRecord(const Path& path, std::string_view bytes, Access access) {
    if (IsPresent(path) && !IsRegularFile(path)) {
        const Path copy = SetAside(path);
        Log::Warning("{} was not a file of the game's own: kept it as {}", path.filename().string(),
                     copy.filename().string());
    }
    ReplaceEntry(path, bytes, access == Access::OwnerOnly ? 0600 : 0666, true);
}

Path Files::SetAside(const Path& path) {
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
    return lstat(path.c_str(), &status) == 0 && status.st_uid != uid_t(setfsuid(uid_t(-1)));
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
        std::error_code ignored;
        if (name.starts_with(prefix) && name.ends_with(TemporarySuffix))
            std::filesystem::remove(entry->path(), ignored);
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
    close(std::exchange(DataFolderLock(), -1));
    try {
        DataFolderLock() = LockDataFolder(DataFolder());
    } catch (const std::exception& error) {
        return fmt::format("The data folder can't be locked, so another game could use it at the same time: {}",
                           error.what());
    }
    if (DataFolderLock() < 0) {
        // As a whole path, and without the "." or the last slash that it may have been given with.
        Path shown = absolute(DataFolder()).lexically_normal();
        if (!shown.has_filename()) shown = shown.parent_path();
        throw std::runtime_error(fmt::format("Sponkler is already running with the data folder {}.", shown.string()));
    }
    return std::nullopt;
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
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    unlink(LockOf(path).c_str());
    close(lock);
}

std::optional<std::string> Preferences::Get(std::string_view key) {
    const Node preferences = ReadPreferences();
    return preferences[key].IsText() ? std::optional(preferences[key].AsText()) : std::nullopt;
}

void Preferences::Set(std::string_view key, std::string value) {
    if (Get(key) == value) return;
    Node preferences = ReadPreferences();
    preferences.Set(key, std::move(value));
    WritePreferences(preferences);
}

void Preferences::Remove(std::string_view key) {
    Node preferences = ReadPreferences();
    preferences.Erase(key);
    WritePreferences(preferences);
}

}  // namespace Brennik::Engine
