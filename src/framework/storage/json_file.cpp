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

bool IsPresent(const Path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::error_code Write(const Path& path, std::string_view bytes) {
    try {
        Files::WriteSafely(path, bytes);
        return {};
    } catch (const std::system_error& error) {
        Log::Error("Could not write {}: {}", path.filename().string(), error.code().message());
        return error.code();
    }
}

}  // namespace

PersistentPathJsonStorage::PersistentPathJsonStorage(Path folder, std::string key, Judge isSound)
    : folder(std::move(folder)), key(std::move(key)), isSound(isSound) {
    for (const std::string_view suffix : {std::string_view(), BackupSuffix, SavedSuffix}) {
        Files::RemoveLeftovers(PathWith(suffix));
    }
    if (!Exists()) return;
    const std::optional<std::string> bytes = Files::ReadRecord(StoragePath());
    if (SoundRecord(bytes)) {
        Write(PathWith(BackupSuffix), *bytes);
    } else {
        damaged = true;
        KeepDamagedFile(bytes);
    }
}

bool PersistentPathJsonStorage::Exists() const { return IsPresent(StoragePath()); }

Node PersistentPathJsonStorage::Load() const {
    const std::optional<std::string> bytes = Files::ReadRecord(StoragePath());
    if (std::optional<Node> record = SoundRecord(bytes)) return std::move(*record);
    if (!damaged && !Exists()) return Node::Map();
    Log::Warning("Could not load: {}", key);
    for (const std::string_view suffix : {SavedSuffix, BackupSuffix}) {
        if (std::optional<Node> record = SoundRecord(Files::ReadRecord(PathWith(suffix)))) return std::move(*record);
    }
    return ParseRecord(bytes).value_or(Node::Map());
}

bool PersistentPathJsonStorage::Save(const Node& record) {
    const std::string text = ToJsonText(record);
    writeError = Write(StoragePath(), text);
    if (writeError) return false;
    damaged = false;
    Write(PathWith(SavedSuffix), text);
    return true;
}

void PersistentPathJsonStorage::Clear() {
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

void PersistentPathJsonStorage::KeepDamagedFile(const std::optional<std::string>& bytes) const {
    Path copy;
    for (int number = 1;; ++number) {
        copy = PathWith(fmt::format("_damaged_{}", number));
        if (!IsPresent(copy)) break;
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
