#include "framework/storage/json_file.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

namespace {

constexpr std::string_view BackupSuffix = "_backup";
constexpr std::string_view SavedSuffix = "_saved";

std::optional<Node> ParseRecord(const std::optional<std::string>& bytes) {
    std::optional<Node> record = bytes ? ParseJson(*bytes) : std::nullopt;
    if (record && !record->IsMap()) record.reset();
    return record;
}

std::error_code Write(const Path& path, std::string_view bytes) {
    try {
        Files::WriteRecord(path, bytes);
        return {};
    } catch (const std::system_error& error) {
        Log::Error("Could not write {}: {}", path.filename().string(), error.code().message());
        return error.code();
    }
}

}  // namespace

PersistentPathJsonStorage::PersistentPathJsonStorage(Path folder, std::string key, Judge isSound)
    : folder(std::move(folder)), key(std::move(key)), isSound(isSound) {
    // Another user's file, or one without the right to read, is no damage: what it holds can't be known, and every
    // file stays as it is until a start that can read it.
    for (const std::string_view suffix : {std::string_view(), SavedSuffix, BackupSuffix}) {
        if (const std::error_code refusal = Files::ReadRefusal(PathWith(suffix))) {
            unreadable = PathWith(suffix);
            readError = refusal;
            Log::Error("Could not read {}: {}. Nothing is saved until it can be read", unreadable.string(),
                       refusal.message());
            return;
        }
    }
    for (const std::string_view suffix : {std::string_view(), BackupSuffix, SavedSuffix}) {
        Files::RemoveLeftovers(PathWith(suffix));
    }
    // Only sound regular files are copies: anything else in a copy's place goes out of the way before a save takes it.
    for (const std::string_view suffix : {BackupSuffix, SavedSuffix}) {
        const Path path = PathWith(suffix);
        if (!Files::IsPresent(path)) continue;
        if (!Files::IsRegularFile(path)) {
            SetCopyAside(path, "was not a file of the game's own");
        } else if (!SoundRecord(Files::ReadRecord(path))) {
            SetCopyAside(path, "was damaged");
        }
    }
    if (!Exists()) return;
    const std::optional<std::string> bytes = Files::ReadRecord(StoragePath());
    if (!SoundRecord(bytes)) {
        damaged = true;
        KeepDamagedFile(bytes);
        return;
    }
    Write(PathWith(BackupSuffix), *bytes);
    // A save that reached the file but not its last save's copy, which must never hold less than the backup.
    if (Files::ReadRecord(PathWith(SavedSuffix)) != bytes) Write(PathWith(SavedSuffix), *bytes);
}

bool PersistentPathJsonStorage::Exists() const { return Files::IsPresent(StoragePath()); }

Node PersistentPathJsonStorage::Load() const {
    const std::optional<std::string> bytes = Files::ReadRecord(StoragePath());
    if (std::optional<Node> record = SoundRecord(bytes)) return std::move(*record);
    // The last save, which is never older than the backup, whatever times a copy, a restore or a syncing tool gave the
    // files; the backup when there is none.
    std::optional<Node> copy;
    std::string_view copySuffix;
    for (const std::string_view suffix : {SavedSuffix, BackupSuffix}) {
        copySuffix = suffix;
        if ((copy = SoundRecord(Files::ReadRecord(PathWith(suffix))))) break;
    }
    if (!damaged && !Exists()) {
        // A file that the player or a tool deleted, while the copies hold the progress.
        if (!copy) return Node::Map();
        Log::Warning("{}.json is missing: took back {}{}.json", key, key, copySuffix);
        return std::move(*copy);
    }
    Log::Warning("Could not load: {}", key);
    return copy ? std::move(*copy) : ParseRecord(bytes).value_or(Node::Map());
}

bool PersistentPathJsonStorage::Save(const Node& record) {
    if (!unreadable.empty()) {
        writeError = readError;
        return false;
    }
    const std::string text = ToJsonText(record);
    writeError = Write(StoragePath(), text);
    if (writeError) return false;
    damaged = false;
    Write(PathWith(SavedSuffix), text);
    return true;
}

void PersistentPathJsonStorage::Clear() {
    if (!unreadable.empty()) return Log::Error("Could not delete what {} holds: it can't be read", unreadable.string());
    damaged = false;
    for (const Path& path : {StoragePath(), PathWith(SavedSuffix)}) {
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) Log::Error("Could not delete {}: {}", path.filename().string(), error.message());
    }
}

Path PersistentPathJsonStorage::PathWith(std::string_view suffix) const {
    return folder / fmt::format("{}{}.json", key, suffix);
}

std::optional<Node> PersistentPathJsonStorage::SoundRecord(const std::optional<std::string>& bytes) const {
    std::optional<Node> record = ParseRecord(bytes);
    if (record && isSound && !isSound(*record)) record.reset();
    return record;
}

void PersistentPathJsonStorage::SetCopyAside(const Path& path, std::string_view why) const {
    try {
        Log::Warning("{} {}: kept it as {}", path.filename().string(), why, Files::SetAside(path).filename().string());
    } catch (const std::system_error& error) {
        Log::Error("Could not move {} aside: {}", path.filename().string(), error.code().message());
    }
}

void PersistentPathJsonStorage::KeepDamagedFile(const std::optional<std::string>& bytes) const {
    Path copy;
    for (int number = 1;; ++number) {
        copy = PathWith(fmt::format("_damaged_{}", number));
        if (!Files::IsPresent(copy)) break;
        if (bytes && Files::ReadRecord(copy) == bytes) return;
    }
    if (bytes && !Write(copy, *bytes)) return;

    std::error_code error;
    if (bytes) {
        // A second name needs neither room on the disk nor the right to read.
        std::filesystem::create_hard_link(StoragePath(), copy, error);
    } else {
        // What wasn't read (a pipe, a device, a file far too large) goes out of the way, so that a save makes a file.
        std::filesystem::rename(StoragePath(), copy, error);
    }
    if (error) Log::Error("Could not keep {}: {}", copy.filename().string(), error.message());
}

}  // namespace Brennik::Tolvik
