/*
 * Finds content files, parses them once and keeps the results, along with the overrides, in one
 * shared `Library`. `Read` looks in the parsed nodes, then in the texts held in memory, then on
 * disk, where added folders come before the main one. `ReadFields` fills an instance from its
 * description and then applies the overrides for its type, so those must be given before the load
 * they are meant for. `Check` loads what it can list and collects the errors instead of stopping
 * at the first.
 */
#include "engine/scene/content.h"

#include <map>
#include <set>

#include "engine/core/strings.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {
namespace {

struct FieldOverride {
    const TypeInfo* type;
    Node fields;
};

struct Library {
    Path folder = Files::ProgramFolder().parent_path() / "share/sponkler";
    std::vector<Path> extraFolders;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, Node, std::less<>> parsed;
    std::vector<FieldOverride> overrides;
    bool hasPalette = false;
};

Library& Current() {
    // Allocated once and not deleted, so destructors of static objects can still use it while the
    // program exits.
    static auto* library = new Library;
    return *library;
}

std::vector<Path> SearchOrder() {
    // Added folders keep the order in which they were added. The first one that holds a file wins.
    std::vector<Path> folders = Current().extraFolders;
    folders.push_back(Current().folder);
    return folders;
}

/// How a mistake names a file: by its place in the sources, or in full when a folder given at the start holds it.
std::string SourceName(std::string_view file) {
    for (const Path& folder : Current().extraFolders) {
        if (std::error_code error; is_regular_file(folder / file, error)) return (folder / file).string();
    }
    return fmt::format("content/{}", file);
}

// Tells `Check` whether a message already starts with its file, so that the file isn't put in
// front twice.
bool NamesAFile(std::string_view mistake) {
    if (mistake.starts_with("content/")) return true;
    return std::ranges::any_of(Current().extraFolders,
                               [&](const Path& folder) { return mistake.starts_with(folder.string()); });
}

void LoadPalette() {
    // The flag is set before the file is read because `Content::Read` calls this function again.
    // Otherwise the two would call each other without end.
    if (std::exchange(Current().hasPalette, true) || !Content::Exists("palette")) return;
    const Node& palette = Content::Read("palette");
    for (int i = 0; i < palette.Size(); ++i) Color::Define(palette.Keys()[i], Color::FromNode(palette.At(i)));
}

void CheckFile(const std::string& path) {
    const Node& written = Content::Read(path);
    const auto hasAny = [](const Node& node, std::initializer_list<std::string_view> keys) {
        return std::ranges::any_of(keys, [&](std::string_view key) { return node.Has(key); });
    };
    // Files without any of these keys, such as the list of layers, hold plain data: parsing them
    // is the whole check.
    if (!hasAny(written, {"type", "extends", "components", "children"})) return;
    if (written.Has("abstract")) return;
    // The expanded form decides, since `type` may come from a file further up the `extends` chain.
    if (Content::ExpandFile(path).Has("type")) {
        LoadAsset<Asset>(path);
    } else {
        Template::Load(path).Root();
    }
}

}  // namespace

const Path& Content::Folder() { return Current().folder; }

void Content::SetFolder(Path folder) { Current().folder = std::move(folder); }

void Content::AddFolder(Path folder) { Current().extraFolders.push_back(std::move(folder)); }

void Content::AddText(std::string path, std::string yaml) {
    // Drops the parsed form of an earlier text, or `Read` would go on giving the old one. A
    // reference to that node ends here.
    Current().parsed.erase(path);
    Current().texts[std::move(path)] = std::move(yaml);
}

std::optional<Path> Content::Locate(std::string_view file) {
    for (const Path& folder : SearchOrder()) {
        if (std::error_code error; is_regular_file(folder / file, error)) return folder / file;
    }
    return std::nullopt;
}

std::string Content::ReadBytes(std::string_view file) {
    const std::optional<Path> path = Locate(file);
    if (std::optional<std::string> bytes = path ? Files::Read(*path) : std::nullopt) return std::move(*bytes);
    const std::string ending = Path(file).extension();
    // For "ui/logo.png" this looks for names near "ui/logo" among all files that end in ".png".
    Node().FailUnknown(ending + " file", file.substr(0, file.size() - ending.size()), List("", ending));
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view ending) {
    // The set sorts the paths and lists a file once even if several folders have it.
    std::set<std::string> paths;
    for (const Path& root : SearchOrder()) {
        // With an error code, a folder that doesn't exist gives an empty walk instead of an
        // exception.
        std::error_code absent;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, absent)) {
            const std::string file = entry.path().lexically_relative(root);
            if (file.ends_with(ending) && entry.is_regular_file())
                paths.insert(file.substr(0, file.size() - ending.size()));
        }
    }
    for (const auto& [path, text] : Current().texts) {
        if (ending == ".yaml" && path.starts_with(folder)) paths.insert(path);
    }
    return {paths.begin(), paths.end()};
}

bool Content::Exists(std::string_view path) {
    return Current().parsed.contains(path) || Current().texts.contains(path) || Locate(fmt::format("{}.yaml", path));
}

const Node& Content::Read(std::string_view path) {
    LoadPalette();
    Library& library = Current();
    if (const auto found = library.parsed.find(path); found != library.parsed.end()) return found->second;
    const std::string file = fmt::format("{}.yaml", path);
    const auto text = library.texts.find(path);
    const bool isGiven = text != library.texts.end();
    Node node = ParseYaml(isGiven ? text->second : ReadBytes(file), isGiven ? "content/" + file : SourceName(file));
    // Map entries stay where they are when others are added, so the returned reference holds until
    // `AddText` replaces this path or `ForgetFiles` clears the library.
    return library.parsed[std::string(path)] = std::move(node);
}

void Content::Override(std::string_view assignment) {
    const size_t dot = assignment.find('.');
    const size_t equals = assignment.find('=');
    // Also refuses a missing dot, as `npos` is greater than any position. In "Mover.speed=3" the
    // dot is at 5 and the equals sign at 11, which gives the field "speed"; in "speed=1.5" the dot
    // comes too late.
    if (equals == std::string_view::npos || dot > equals) throw ContentError("expected Type.field=VALUE");
    const std::string_view typeName = assignment.substr(0, dot);
    const std::string_view field = assignment.substr(dot + 1, equals - dot - 1);
    const TypeInfo* type = Types::Find(typeName);
    if (!type) Node().FailUnknown("type", typeName, Types::Names());
    // The list of fields is taken from an instance, so one is made just to check the name.
    const std::unique_ptr<Tracked> sample(type->create());
    const FieldList fields = type->FieldsOf(*sample);
    if (!fields.Find(field)) Node().FailUnknown("field", field, fields.Names());
    Current().overrides.push_back({type});
    Current().overrides.back().fields.Set(field, ParseYaml(assignment.substr(equals + 1), assignment));
}

std::vector<std::string> Content::Check() {
    std::set<std::string> mistakes;
    for (const std::string& path : List("")) {
        try {
            CheckFile(path);
        } catch (const std::exception& error) {
            const std::string text = error.what();
            mistakes.insert(NamesAFile(text) ? text : fmt::format("{}: {}", SourceName(path + ".yaml"), text));
        }
    }
    return {mistakes.begin(), mistakes.end()};
}

void ReadFields(Tracked& instance, const TypeInfo& type, const Node& fields, const ReadContext& context) {
    LoadPalette();
    if (!fields.IsMap() && !fields.IsNull()) fields.Fail("expected a map of fields");
    const FieldList list = type.FieldsOf(instance);
    list.Read(fields, context);
    for (const FieldOverride& each : Current().overrides) {
        // Later entries are read over earlier ones, so the last override of a field wins. Only the
        // exact type matches.
        if (each.type == &type) list.Read(each.fields, context);
    }
}

std::string NameOfContent(const Node& description, std::string_view path) {
    if (description["name"].IsText()) return description["name"].AsText();
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path;
    // "props/tree" becomes "tree".
    if (path.empty()) path = description["extends"].IsText() ? description["extends"].AsText().c_str() : "unnamed";
    return std::string(path.substr(path.rfind('/') + 1));
}

// Only the main folder survives. Added folders, texts, overrides and the palette flag go back to
// their defaults.
void ForgetFiles() { Current() = {.folder = Current().folder}; }

}  // namespace Brennik::Engine
