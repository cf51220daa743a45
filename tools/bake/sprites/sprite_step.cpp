// Bakes each folder under content/sprites into one atlas.

#include <fmt/core.h>

#include <cstring>
#include <set>
#include <sstream>

#include "bake/baker.h"
#include "bake/sprites/atlas_packer.h"
#include "engine/core/image_data.h"
#include "engine/core/node.h"
#include "engine/core/unicode.h"

namespace Brennik::Bake {
namespace {

/// Draws the sprites that a YAML file takes from installed collections.
std::vector<SpriteArt> DrawCollections(const Path& file) {
    const Node list = ParseYaml(Files::Read(file).value_or(""), file.string());
    list.ExpectKeys({"glyphs", "flags"});
    std::vector<SpriteArt> sprites;
    const Node& glyphs = list["glyphs"];
    // The keys are the sprites' names, the values those of the icons.
    for (int i = 0; i < glyphs.Size(); ++i)
        sprites.push_back(DrawGlyphIcon(glyphs.Keys().at(i), glyphs.At(i).AsText()));
    if (list.Has("flags")) {
        const std::filesystem::directory_iterator folder(list["flags"].AsText());
        // A directory is listed in no fixed order. The set sorts the paths, so that each bake
        // draws the flags in the same order.
        for (const Path& flag : std::set<Path>(begin(folder), end(folder))) {
            const std::string code = flag.stem();
            // Only stems of two characters are taken: "de.svg" becomes the sprite "DE", while
            // "gb-eng.svg" is left out.
            if (code.size() == 2) sprites.push_back(DrawFlag(Unicode::ToUpper(code), flag));
        }
    }
    return sprites;
}

// A name must be unique across all files of the folder, whichever kind they are, so one set spans
// the loop. Runtime errors from drawing are thrown again with the file's path in front.
std::vector<SpriteArt> DrawAll(const std::vector<Path>& files) {
    std::vector<SpriteArt> sprites;
    std::set<std::string> names;
    for (const Path& file : files) {
        try {
            for (SpriteArt& art : file.extension() == ".svg" ? DrawSheet(file) : DrawCollections(file)) {
                if (!names.insert(art.entry.name).second) {
                    throw std::runtime_error(fmt::format("Its folder has a sprite \"{}\" already.", art.entry.name));
                }
                sprites.push_back(std::move(art));
            }
        } catch (const std::runtime_error& error) {
            throw ContentError(fmt::format("{}: {}", file.string(), error.what()));
        }
    }
    return sprites;
}

Outputs MakeAtlas(const std::string& folder, const std::vector<Path>& files) {
    std::vector<SpriteArt> sprites = DrawAll(files);
    // Packing writes each sprite's place into its entry, so the entries can be written out only
    // after this.
    const std::vector<AtlasPage> pages = PackAtlas(sprites);

    Outputs outputs;
    for (size_t index = 0; index < pages.size(); ++index) {
        ImageData image(pages[index].size.x, pages[index].size.y);
        // The length is the image's, so the page must hold at least as many bytes.
        std::memcpy(image.pixels.data(), pages[index].pixels.data(), image.pixels.size());
        outputs[fmt::format("{}.{}.png", folder, index)] = image.ToPng();
    }
    std::ostringstream entries;
    for (const SpriteArt& art : sprites) entries << art.entry;
    outputs[folder + ".atlas"] = entries.str();
    return outputs;
}

// Groups the sources by their parent folder, with SVG files ahead of YAML files, and adds one step
// for each folder.
void PlanAtlases(Plan& plan) {
    std::map<std::string, std::vector<Path>> folders;
    for (const char* ending : {".svg", ".yaml"}) {
        for (const std::string& source : plan.Sources("sprites", ending)) {
            folders[Path(source).parent_path()].push_back(plan.Source(source + ending));
        }
    }
    for (const auto& [folder, files] : folders) {
        // The step keeps copies, because the map is gone once this function returns.
        plan.Add({.name = folder, .inputs = files, .make = [folder, files] { return MakeAtlas(folder, files); }});
    }
}

// Constructing this object at program start registers the step, so nothing here calls PlanAtlases
// by name.
const StepRegistration step{{
    .name = "sprites",
    .folders = {"sprites"},
    .code = {"tools/bake/sprites", "src/engine/canvas/drawing/atlas_index.h", "src/engine/text/distance_field.cpp"},
    .plan = PlanAtlases,
}};

}  // namespace
}  // namespace Brennik::Bake
