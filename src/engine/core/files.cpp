#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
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

    std::string ReadAll() const {
        std::string bytes;
        std::array<char, 65536> buffer;
        while (const ssize_t count = Check(read(number, buffer.data(), buffer.size())))
            bytes.append(buffer.data(), count);
        return bytes;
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

void Replace(const Path& path, std::string_view bytes, mode_t mode, bool flush) {
    // Renaming would put a file in the place of a device, a pipe or a link, such as /dev/null or /dev/stdout.
    std::error_code absent;
    if (is_other(path, absent)) return Descriptor(path, O_WRONLY).WriteAll(bytes);
    if (is_symlink(path, absent) && exists(path, absent)) return Replace(canonical(path), bytes, mode, flush);
    const Path folder = std::filesystem::absolute(path).parent_path();
    std::filesystem::create_directories(folder);
    const Path temporary = fmt::format("{}.{}{}", path.string(), gettid(), TemporarySuffix);
    try {
        const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC, mode);
        file.WriteAll(bytes);
        if (flush) file.Flush();
        std::filesystem::rename(temporary, path);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
    if (flush) Descriptor(folder, O_RDONLY).Flush();
}

Path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "sponkler";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/sponkler";
}

Path& CurrentDataFolder() {
    static Path folder = DefaultDataFolder();
    return folder;
}

Path PreferencesPath() { return Files::DataFolder() / "preferences.json"; }

Node ReadPreferences() {
    const std::optional<Node> stored = ParseJson(Files::Read(PreferencesPath()).value_or(""));
    return stored && stored->IsMap() ? *stored : Node::Map();
}

void WritePreferences(const Node& preferences) {
    try {
        Files::WriteSafely(PreferencesPath(), ToJsonText(preferences));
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

void Files::WriteSafely(const Path& path, std::string_view bytes, Access access) {
    Replace(path, bytes, access == Access::OwnerOnly ? 0600 : 0666, true);
}

void Files::Write(const Path& path, std::string_view bytes) { Replace(path, bytes, 0666, false); }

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

const Path& Files::DataFolder() { return CurrentDataFolder(); }

void Files::SetDataFolder(Path folder) { CurrentDataFolder() = std::move(folder); }

Path Files::ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "sponkler-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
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
