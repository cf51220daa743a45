#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

using Path = std::filesystem::path;

namespace Files {

/// None when the file is absent or can't be read.
std::optional<std::string> Read(const Path& path);

enum class Access { Everyone, OwnerOnly };

/// Writes a temporary file, flushes it to disk and renames it, so that the old or the new content survives whatever
/// happens. Makes the folder if need be. Throws `std::system_error`.
void WriteSafely(const Path& path, std::string_view bytes, Access access = Access::Everyone);
/// Deletes the temporary files that writes of `path` which were cut short have left beside it.
void RemoveLeftovers(const Path& path);
/// For what can be made again: no flush. Makes the folder if need be. Throws `std::system_error`.
void Write(const Path& path, std::string_view bytes);

/// Where the player's files go.
const Path& DataFolder();
void SetDataFolder(Path folder);
/// The folder of the running program.
Path ProgramFolder();

}  // namespace Files

/// A new folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& GetPath() const { return path; }

private:
    Path path;
};

/// Small settings that live outside the saved progress. Each change is written at once.
namespace Preferences {
std::optional<std::string> Get(std::string_view key);
void Set(std::string_view key, std::string value);
void Remove(std::string_view key);
}  // namespace Preferences

}  // namespace Brennik::Engine
