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
    explicit Storage(std::string key) : storage(Files::DataFolder(), std::move(key)) {}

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
    bool Save(T value) {
        data = std::move(value);
        return Save();
    }

    /// Starts from a new record and deletes the file.
    void Clear() {
        data.emplace();
        storage.Clear();
    }

private:
    PersistentPathJsonStorage storage;
    std::optional<T> data;
};

}  // namespace Brennik::Tolvik
