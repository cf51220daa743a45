#include "framework/storage/json_file.h"

#include <map>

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
    // Why each file's last write failed, once told: each write after it mostly fails the same way. Saves are made on
    // the main thread.
    static std::map<Path, std::error_code> told;
    try {
        Files::WriteRecord(path, bytes);
        told.erase(path);
        return {};
    } catch (const std::system_error& error) {
        if (const auto [entry, isNew] = told.try_emplace(path, error.code()); isNew || entry->second != error.code()) {
            entry->second = error.code();
            Log::Error("Could not write {}: {}", path.filename().string(), error.code().message());
        }
        return error.code();
    }
}

}  // namespace

PersistentPathJsonStorage::PersistentPathJsonStorage(Path folder, std::string key, Judge isSound)
    : folder(std::move(folder)), key(std::move(key)), isSound(isSound) {
    // A file without the right to read is no damage: what it holds can't be known. Another user's would be theirs no
    // more once written over. Every file stays as it is until a start that may read and write them all.
    if (Refuses({std::string_view(), SavedSuffix, BackupSuffix})) return;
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
    // A file that isn't the last save was put back by the player or a tool, or a save reached it but not its copy. Then
    // the copies, which may hold more, are kept before they follow it.
    if (Files::ReadRecord(PathWith(SavedSuffix)) != bytes) {
        for (const std::string_view suffix : {SavedSuffix, BackupSuffix}) KeepReplacedCopy(PathWith(suffix), *bytes);
        Write(PathWith(SavedSuffix), *bytes);
    }
    Write(PathWith(BackupSuffix), *bytes);
    opened = bytes;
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
    if (!refused.empty()) {
        writeError = readError;
        return false;
    }
    // As at the start, for what was put in the place of the files while the game ran.
    if (Refuses({std::string_view(), SavedSuffix})) {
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
    if (!refused.empty())
        return Log::Error("Could not delete what {} holds: it isn't the game's to write", refused.string());
    damaged = false;
    for (const Path& path : {StoragePath(), PathWith(SavedSuffix)}) {
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) Log::Error("Could not delete {}: {}", path.filename().string(), error.message());
    }
}

void PersistentPathJsonStorage::WriteWhole(const std::optional<Node>& record) {
    if (!refused.empty()) return;
    if (record) {
        Save(*record);
    } else if (opened) {
        for (const std::string_view suffix : {std::string_view(), SavedSuffix}) Write(PathWith(suffix), *opened);
    }
    if (opened) Write(PathWith(BackupSuffix), *opened);
}

Path PersistentPathJsonStorage::PathWith(std::string_view suffix) const {
    return folder / fmt::format("{}{}.json", key, suffix);
}

bool PersistentPathJsonStorage::Refuses(std::initializer_list<std::string_view> suffixes) {
    for (const std::string_view suffix : suffixes) {
        if (const std::error_code refusal = Files::WriteRefusal(PathWith(suffix))) {
            refused = PathWith(suffix);
            readError = refusal;
            if (refusal == std::errc::operation_not_permitted) {
                Log::Error("{} is another user's. Nothing is saved until it is the running user's", refused.string());
            } else {
                Log::Error("Could not read {}: {}. Nothing is saved until it can be read", refused.string(),
                           refusal.message());
            }
            return true;
        }
    }
    return false;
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

void PersistentPathJsonStorage::KeepReplacedCopy(const Path& copy, const std::string& replacement) const {
    const std::optional<std::string> bytes = Files::ReadRecord(copy);
    if (!bytes || *bytes == replacement || !SoundRecord(bytes)) return;
    Path kept;
    for (int number = 1;; ++number) {
        kept = PathWith(fmt::format("_replaced_{}", number));
        if (!Files::IsPresent(kept)) break;
        if (Files::ReadRecord(kept) == bytes) return;
    }
    // A second name for the copy's own file needs no room on the disk; the write that follows replaces only the name.
    std::error_code error;
    std::filesystem::create_hard_link(copy, kept, error);
    if (error && Write(kept, *bytes)) return;
    Log::Warning("{} differed from {}.json: kept it as {}", copy.filename().string(), key, kept.filename().string());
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
