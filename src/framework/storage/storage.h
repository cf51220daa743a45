#pragma once

#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "framework/storage/json_file.h"

namespace Brennik::Tolvik {

/// One reflected record in memory, saved as JSON in the data folder when its owner says so.
template <class T>
class Storage {
public:
    explicit Storage(std::string key) : storage(Files::DataFolder(), std::move(key), &IsSound) {}

    const std::string& Key() const { return storage.Key(); }
    bool Exists() const { return storage.Exists(); }

    /// Loads it on first use, so that no early save can put a blank record in the file's place.
    T& Data() { return data ? *data : Load(); }

    /// Reads the file over a new record: what is missing or doesn't fit keeps its default.
    T& Load() {
        ReadLeniently(data.emplace(), storage.Load());
        return *data;
    }

    /// False, and logged, when the file couldn't be written.
    bool Save() { return storage.Save(ToNode(Data())); }
    /// Why the last save failed; none once one has worked.
    const std::error_code& LastWriteError() const { return storage.LastWriteError(); }
    /// A file that was there but can't be read or is another user's, if there was one: then nothing is saved, and
    /// nothing written over it.
    const Path& RefusedFile() const { return storage.RefusedFile(); }
    bool Save(T value) {
        data = std::move(value);
        return Save();
    }

    /// Starts from a new record and deletes the file.
    void Clear() {
        data.emplace();
        storage.Clear();
    }

    /// A file that the game wrote has every field. One that has none of them, or one of the wrong kind, is damaged,
    /// even if it is JSON: reading it would drop what doesn't fit.
    static bool IsSound(const Node& record) {
        const std::vector<std::string> names = FieldsOf(T{}).Names();
        return std::ranges::any_of(names, [&](const std::string& name) { return record.Has(name); }) &&
               ReadsWhole<T>(record);
    }

private:
    PersistentPathJsonStorage storage;
    std::optional<T> data;
    /// One that was never loaded writes the file as it found it, not a new record.
    Files::RecordKeeper keeper{storage.StoragePath(),
                               [this] { storage.WriteWhole(data ? std::optional(ToNode(*data)) : std::nullopt); }};
};

}  // namespace Brennik::Tolvik
