#include "framework/storage/json_file.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

namespace {

constexpr std::string_view BackupSuffix = "_backup";

std::optional<Node> ParseRecord(const std::optional<std::string>& bytes) {
    std::optional<Node> record = bytes ? ParseJson(*bytes) : std::nullopt;
    if (record && !record->IsMap()) record.reset();
    return record;
}

bool IsPresent(const Path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool Write(const Path& path, std::string_view bytes) {
    try {
        Files::WriteSafely(path, bytes);
        return true;
    } catch (const std::system_error& error) {
        Log::Error("Could not write {}: {}", path.filename().string(), error.code().message());
        return false;
    }
}

}  // namespace

PersistentPathJsonStorage::PersistentPathJsonStorage(Path folder, std::string key)
    : folder(std::move(folder)), key(std::move(key)) {
    Files::RemoveLeftovers(StoragePath());
    Files::RemoveLeftovers(PathWith(BackupSuffix));
    if (!Exists()) return;
    const std::optional<std::string> bytes = Files::Read(StoragePath());
    if (ParseRecord(bytes)) {
        Write(PathWith(BackupSuffix), *bytes);
    } else {
        KeepDamagedFile(bytes);
    }
}

bool PersistentPathJsonStorage::Exists() const { return IsPresent(StoragePath()); }

Node PersistentPathJsonStorage::Load() const {
    if (!Exists()) return Node::Map();
    if (std::optional<Node> record = ParseRecord(Files::Read(StoragePath()))) return std::move(*record);
    Log::Warning("Could not load: {}", key);
    return ParseRecord(Files::Read(PathWith(BackupSuffix))).value_or(Node::Map());
}

bool PersistentPathJsonStorage::Save(const Node& record) const { return Write(StoragePath(), ToJsonText(record)); }

void PersistentPathJsonStorage::Clear() const {
    std::error_code error;
    std::filesystem::remove(StoragePath(), error);
    if (error) Log::Error("Could not delete {}: {}", StoragePath().filename().string(), error.message());
}

Path PersistentPathJsonStorage::PathWith(std::string_view suffix) const {
    return folder / fmt::format("{}{}.json", key, suffix);
}

void PersistentPathJsonStorage::KeepDamagedFile(const std::optional<std::string>& bytes) const {
    Path copy;
    for (int number = 1;; ++number) {
        copy = PathWith(fmt::format("_damaged_{}", number));
        if (!IsPresent(copy)) break;
        if (bytes && Files::Read(copy) == bytes) return;
    }
    if (bytes && Write(copy, *bytes)) return;

    // A second name needs neither room on the disk nor the right to read.
    std::error_code error;
    std::filesystem::create_hard_link(StoragePath(), copy, error);
    if (error) Log::Error("Could not keep {}: {}", copy.filename().string(), error.message());
}

}  // namespace Brennik::Tolvik
