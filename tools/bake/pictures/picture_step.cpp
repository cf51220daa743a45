/*
 * Plans one job for each entry of the picture lists and renders it to PNG files. `ReadShot` merges
 * the entry with its list's defaults, and `Dependencies` walks the subject to find the baked files
 * and expanded YAML that decide how it looks. These go into the job's inputs and key, so a picture
 * is redrawn when something it shows has changed. Rendering waits for the job itself, on the main
 * thread.
 */
#include <png.h>

#include <set>

#include "bake/baker.h"
#include "bake/pictures/studio.h"
#include "engine/scene/content.h"

namespace Brennik::Bake {
namespace {

/// Much smaller than what `ImageData::ToPng` makes, and pictures are the bulk of the content.
std::string ToSmallPng(const ImageData& image) {
    png_image header{.version = PNG_IMAGE_VERSION,
                     .width = png_uint_32(image.width),
                     .height = png_uint_32(image.height),
                     .format = PNG_FORMAT_RGBA};
    // An upper bound for any image of this size. The write sets `size` to the bytes really used,
    // and the string is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
    std::string bytes(size, 0);
    if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(header.message);
    bytes.resize(size);
    return bytes;
}

/// Finds the baked files that a piece of content names, and those that they name in turn.
class Dependencies {
public:
    void Follow(const Node& node) {
        for (const Node& item : node.Items()) Follow(item);
        // `seen` skips repeated names and also ends the recursion when two files name each other.
        if (!node.IsText() || !seen.insert(node.AsText()).second) return;
        const std::string& name = node.AsText();
        // The text may be any word, so each guess that finds no file is passed over.
        for (const std::string& file : {"shapes/" + name + ".mesh", name + ".mesh", name + ".png"}) Add(file);
        // Only a name with a slash is tried as a YAML file.
        if (name.find('/') == std::string::npos || !Add(name + ".yaml")) return;
        const Node expanded = Content::ExpandFile(name);
        key += ToJsonText(expanded);  // takes in what it extends
        Follow(expanded);
    }

    std::vector<Path> files;
    std::string key;

private:
    bool Add(const std::string& file) {
        const std::optional<Path> path = Content::Locate(file);
        if (path) files.push_back(*path);
        return path.has_value();
    }

    std::set<std::string> seen;
};

/// An entry over the file's defaults, with the short forms of its subject written out.
Shot ReadShot(const Node& defaults, const Node& entry) {
    Node fields = defaults.IsMap() ? defaults : Node::Map();
    // The entry's fields replace defaults of the same name.
    for (int i = 0; i < MapSize(entry); ++i) fields.Set(entry.Keys()[i], entry.At(i));
    // `PlanPictures` reads the sizes from the entry itself, so sizes among the defaults have no
    // effect.
    fields.Erase("sizes");
    Node model = Node::Map();
    for (const char* key : {"shape", "material", "paint"}) {
        if (fields.Has(key)) model.Set(key, fields[key]);
        fields.Erase(key);
    }
    // A shape, with any material and paint, becomes the subject in place of one given directly.
    if (model.Has("shape")) fields.Set("subject", ModelSubject(std::move(model)));
    if (!fields.Has("subject")) entry.Fail("a picture needs a shape or a subject");
    const Shot shot = FromNode<Shot>(fields);
    if (shot.size.x < 1 || shot.size.y < 1) entry.Fail("a picture needs a size");
    return shot;
}

void PlanPictures(Plan& plan) {
    for (const std::string& list : plan.Sources("pictures", ".yaml")) {
        const Node file = ParseYaml(Files::Read(plan.Source(list + ".yaml")).value(), list + ".yaml");
        file.ExpectKeys({"defaults", "pictures"});
        const Node& pictures = file["pictures"];
        for (int i = 0; i < MapSize(pictures); ++i) {
            const Shot shot = ReadShot(file["defaults"], pictures.At(i));
            Dependencies dependencies;
            // Each picture depends on this material, whether or not its subject names it.
            dependencies.Follow("materials/gummy");
            dependencies.Follow(shot.subject.IsMap() ? Content::Expand(shot.subject) : shot.subject);
            const std::string name = list + "/" + pictures.Keys()[i];
            // Square copies `NAME-SIZE.png`, such as a desktop's icon theme wants, each with an outline as thick for
            // its size.
            std::vector<int> sizes;
            if (pictures.At(i).Has("sizes")) sizes = FromNode<std::vector<int>>(pictures.At(i)["sizes"]);
            // The key holds the defaults and the entry as written, so editing one entry leaves the
            // list's other pictures alone, while editing the defaults redoes them all.
            plan.Add({
                .name = name,
                .inputs = dependencies.files,
                .key = ToJsonText(file["defaults"]) + ToJsonText(pictures.At(i)) + dependencies.key,
                .make =
                    [=] {
                        // The captures are copies, since the job runs after this loop's variables
                        // are gone. One studio serves the picture and its square copies.
                        Studio studio(shot);
                        Outputs outputs{{name + ".png", ToSmallPng(studio.Take(shot))}};
                        for (const int size : sizes) {
                            Shot copy = shot;
                            copy.size = Vec2(float(size));
                            // An outline of 4 on a picture 512 wide becomes 4 * 64 / 512 = 0.5 on
                            // a copy of 64.
                            copy.outline = shot.outline * copy.size.x / shot.size.x;
                            outputs[fmt::format("{}-{}.png", name, size)] = ToSmallPng(studio.Take(copy));
                        }
                        return outputs;
                    },
                .mainThread = true,
            });
        }
    }
}

// Runs after the sources' stage because planning looks up baked meshes. The renderer is listed as
// code, so a change to it redraws every picture.
const StepRegistration registration{{
    .name = "pictures",
    .stage = Stage::Pictures,
    .folders = {"pictures"},
    .code = {"tools/bake/pictures/picture_step.cpp", "tools/bake/pictures/studio.cpp",
             "tools/bake/pictures/tableau.cpp", "src/engine/render"},
    .plan = PlanPictures,
}};

}  // namespace

}  // namespace Brennik::Bake
