#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/node.h"

/// The game's content files. A path is relative to the content folder; a YAML file's has no ending.
namespace Brennik::Engine::Content {

/// Where the baked content lies: `share/sponkler` beside the folder of the running program, unless set.
const Path& Folder();
void SetFolder(Path folder);
/// A further folder, searched first.
void AddFolder(Path folder);
/// A YAML file held in memory, found before any on disk, until the world is reset.
void AddText(std::string path, std::string yaml);

/// Where a file is, given with its ending.
std::optional<Path> Locate(std::string_view file);
/// Throws a `ContentError` that names the nearest file when there is no such one.
std::string ReadBytes(std::string_view file);
/// The files with this ending in a folder and below, sorted, each as a path without the ending.
std::vector<std::string> List(std::string_view folder, std::string_view ending = ".yaml");

/// Whether there is such a YAML file.
bool Exists(std::string_view path);
/// A YAML file as it is written. Throws a `ContentError`.
const Node& Read(std::string_view path);
/// An object or an asset with its `extends` and parameters worked in, at every depth.
Node Expand(const Node& description);
Node ExpandFile(std::string_view path);

/// From now on that field of every component or asset of that type loads with this value: "Type.field=VALUE".
/// Throws a `ContentError` for an unknown type or field.
void Override(std::string_view assignment);

/// Loads every scene, template and asset, and gives the mistakes in them.
std::vector<std::string> Check();

}  // namespace Brennik::Engine::Content
