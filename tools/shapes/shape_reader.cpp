/*
 * Reads nested parts recursively. A Setting travels down by value, so what a part changes reaches
 * its children but not its siblings, while finished forms travel back up and get their role and
 * blend on the way. Order matters: a cut, clip or coat of paint acts only on forms listed before
 * it in its group. Flesh and landmarks do not travel up but are collected in the reader's `shape`,
 * which Read finally moves out, so a Reader serves one file.
 */
#include "shapes/shape_reader.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "engine/core/color.h"
#include "engine/core/strings.h"
#include "shapes/shape_values.h"

namespace Brennik::Shapes {

namespace {

constexpr float defaultBlend = 0.06f;
// Bounds parts, colours and palettes alike, so that a definition that leads back to itself ends in
// an error and not in endless recursion.
constexpr int deepestNesting = 24;
constexpr int propTriangles = 4000;
constexpr int figureTriangles = 14000;

const std::vector<std::string> kinds = Split("ball box cylinder torus tube lathe slab star parts melt use", ' ');
// Must stay below `kinds`, because globals of a file are initialised in order.
const std::vector<std::string> keys =
    Split(Join(kinds, " ") +
              " at turn scale repeat ring mirror round depth smooth bumps hollow bend blend cut clip paint soft"
              " color colors palette gloss tint glow detail area limb hidden triangles landmarks",
          ' ');

/// What a part inherits from the parts around it.
struct Setting {
    glm::mat4 toShape{1};
    // Points into the parsed files, which must outlive the reading.
    std::map<std::string, const Node*, std::less<>> colors;
    Finish finish;
    bool isColored = true;  // false in a cut that names no colour
    float round = 0;
    float detail = 1;
    std::string area, limb;
    int depth = 0;
};

using Forms = std::vector<Form>;

// Leaves `value` alone when the key is missing, so inherited values and defaults survive.
void ReadNumber(const Node& map, std::string_view key, float& value) {
    if (const Node* node = map.Find(key)) value = node->AsFloat();
}

void ReadSheen(const Node& map, Finish& finish) {
    ReadNumber(map, "gloss", finish.gloss);
    ReadNumber(map, "tint", finish.tint);
    ReadNumber(map, "glow", finish.glow);
}

/// A name, six hex digits, [bottom, top], or a map of a colour and its sheen.
void ReadColor(const Node& node, const Setting& setting, Finish& finish, int depth = 0) {
    if (depth > deepestNesting) node.Fail("this colour is defined by itself");
    if (node.IsMap()) {
        node.ExpectKeys({"color", "gloss", "tint", "glow"});
        if (!node.Has("color")) node.Fail("expected a color");
        // The colour comes first, so that the map's own sheen overrides the one a named colour
        // brings along.
        ReadColor(*node.Find("color"), setting, finish, depth + 1);
        ReadSheen(node, finish);
    } else if (node.IsList()) {
        if (node.Items().size() != 2) node.Fail("expected two colours: [bottom, top]");
        Finish top;
        // Read into a finish of its own, because only the colour of the top counts; the sheen is
        // that of the bottom entry.
        ReadColor(node.Items()[1], setting, top, depth + 1);
        ReadColor(node.Items()[0], setting, finish, depth + 1);
        finish.topColor = top.topColor;
    } else if (const auto named = setting.colors.find(node.AsText()); named != setting.colors.end()) {
        // Names come before hex digits, so a colour named "facade" is found although it is also
        // valid hex.
        ReadColor(*named->second, setting, finish, depth + 1);
    } else if (const auto color = Color::Parse("#" + ReplaceAll(node.AsText(), "#", ""))) {
        // Equal ends mark a plain colour; ReadCopy looks for a fade by comparing them.
        finish.color = finish.topColor = color->Rgb();
    } else {
        std::vector<std::string> names;
        for (const auto& [name, value] : setting.colors) names.push_back(name);
        node.FailUnknown("colour", node.AsText(), names);
    }
}

/// Checks a part's keys and returns the one that says what it is.
std::string_view KindOf(const Node& part) {
    part.ExpectKeys(keys);
    std::string_view kind;
    // Goes on after the first match to catch a part with two kinds.
    for (const std::string& candidate : kinds) {
        if (!part.Has(candidate)) continue;
        if (!kind.empty()) part.Fail(fmt::format("a part cannot be both {} and {}", kind, candidate));
        kind = candidate;
    }
    if (kind.empty()) part.Fail(fmt::format("a part must be one of: {}", Join(kinds, ", ")));
    return kind;
}

// A cut that also has `paint` stays a cut, and the paint then colours its walls. The value of
// `paint` may be a colour, so its presence is what counts.
Role RoleOf(const Node& part) {
    if (IsSet(part, "cut")) return Role::Cut;
    if (IsSet(part, "clip")) return Role::Clip;
    return part.Has("paint") ? Role::Paint : Role::Add;
}

/// Lets a cut, a clip or a coat of paint act on a surface.
void Modify(Form& surface, const Form& modifier) {
    const float reach = modifier.blend + modifier.softness;
    // Spares surfaces out of the modifier's reach. A clip is never skipped, since it removes what
    // lies outside it, even a surface far away.
    if (modifier.role != Role::Clip && !modifier.extent.Grown(reach).Overlaps(surface.extent)) return;
    // Only a list can take parts, so a lone primitive is first wrapped in one that keeps its
    // blend.
    if (surface.primitive) {
        Form list;
        list.blend = surface.blend;
        list.Take(std::move(surface));
        surface = std::move(list);
    }
    surface.Take(modifier);
}

/// Turns the parts of a file, and of the files that it uses, into forms.
class Reader {
public:
    explicit Reader(const ShapeSource& source) : source(source) {}

    Shape Read(const Node& file) {
        shape.surfaces = ReadGroup({&file, 1}, {});
        // Known only after all parts are read: a shape with flesh is a figure.
        shape.triangles = shape.flesh.empty() ? propTriangles : figureTriangles;
        if (const Node* triangles = file.Find("triangles")) shape.triangles = triangles->AsInt();
        return std::move(shape);
    }

private:
    const Node& Load(const Node& name) const {
        const Node* file = source(name.AsText());
        if (!file) name.Fail(fmt::format("there is no shape '{}'", name.AsText()));
        return *file;
    }

    /// A name keeps its outermost meaning, so the user of a file overrides the file's own colours.
    void AddColors(const Node& part, Setting& setting, int depth = 0) const {
        if (depth > deepestNesting) part.Fail("this palette includes itself");
        const Node& colors = part["colors"];
        // Names already present win, so a part's own colours also outrank those of its palette,
        // which is added afterwards.
        for (const std::string& name : colors.Keys()) setting.colors.try_emplace(name, colors.Find(name));
        if (const Node* palette = part.Find("palette")) AddColors(Load(*palette), setting, depth + 1);
    }

    void Inherit(const Node& part, Role role, Setting& setting) const {
        // Counts on this part's copy of the setting, so it measures nesting and not the number of
        // parts.
        if (++setting.depth > deepestNesting) part.Fail("this shape uses itself");
        // Comes before the colours are read, so that a part can use names it defines itself.
        AddColors(part, setting);
        if (role == Role::Cut || role == Role::Clip) setting.isColored = false;
        for (const Node* color : {part.Find("color"), part.Find("paint")}) {
            // A bare `paint: true` names no colour and keeps the inherited one.
            if (!color || color->GetKind() == Node::Kind::Bool) continue;
            ReadColor(*color, setting, setting.finish);
            setting.isColored = true;
        }
        ReadSheen(part, setting.finish);
        ReadNumber(part, "round", setting.round);
        if (const Node* detail = part.Find("detail")) setting.detail = std::clamp(detail->AsFloat(), 0.25f, 4.0f);
        if (const Node* area = part.Find("area")) setting.area = area->AsText();
        if (const Node* limb = part.Find("limb")) setting.limb = limb->AsText();
        // Keeps a cut in a body area from being counted as flesh.
        if (role != Role::Add) setting.area.clear();
    }

    Forms ReadPart(const Node& part, Setting setting) {
        const std::string_view kind = KindOf(part);
        const Role role = RoleOf(part);
        Inherit(part, role, setting);

        Forms forms;
        const glm::mat4 parent = setting.toShape;
        for (const glm::mat4& placement : ReadPlacements(part)) {
            // Starts from the parent each time, so placements do not pile up. A landmark of a
            // repeated part ends up at its last copy.
            setting.toShape = parent * placement;
            std::ranges::move(ReadCopy(part, kind, setting), std::back_inserter(forms));
            for (const std::string& name : part["landmarks"].Keys())
                shape.landmarks[name] = setting.toShape * glm::vec4(part["landmarks"][name].AsVec3(), 1);
        }
        for (Form& form : forms) {
            // Replaces the role that forms had inside the part, so a whole group or used file can
            // act as one cut.
            form.role = role;
            ReadNumber(part, "blend", form.blend);
            if (role == Role::Paint) ReadNumber(part, "soft", form.softness);
        }
        // Hiding drops only the surfaces; flesh and landmarks have been recorded by now.
        return IsSet(part, "hidden") ? Forms{} : forms;
    }

    Forms ReadCopy(const Node& part, std::string_view kind, const Setting& setting) {
        if (kind == "use") return ReadPart(Load(part[kind]), setting);
        if (kind == "parts") return ReadGroup(part[kind].Items(), setting);
        if (kind == "melt") return ReadMelt(part, setting);

        Form form = Form::Place(ReadPrimitive(part, kind, setting.round), setting.toShape);
        form.detail = setting.detail;
        form.area = setting.area;
        form.limb = setting.limb;
        if (setting.isColored) form.finish = setting.finish;
        if (form.finish && form.finish->color != form.finish->topColor) {
            // The fade spans each primitive's own height: from 1 to 3, a point at 2 gets an even
            // mix.
            form.finish->bottom = form.extent.low.y;
            form.finish->top = form.extent.high.y;
        }
        // Copied before any cut can act on the form, so the flesh stays whole.
        if (!form.area.empty()) shape.flesh.push_back(form);
        return {form};
    }

    Forms ReadGroup(std::span<const Node> parts, const Setting& setting) {
        Forms surfaces;
        for (const Node& part : parts) {
            for (Form& form : ReadPart(part, setting)) {
                if (form.role == Role::Add)
                    surfaces.push_back(std::move(form));
                else
                    for (Form& surface : surfaces) Modify(surface, form);
            }
        }
        return surfaces;
    }

    Forms ReadMelt(const Node& melt, const Setting& setting) {
        float blend = defaultBlend;
        ReadNumber(melt, "blend", blend);
        Form whole;
        for (const Node& part : melt["melt"].Items()) {
            for (Form& form : ReadPart(part, setting)) {
                // Cuts, clips and paint keep a blend of their own, and so does a part that names
                // one.
                if (form.role == Role::Add && !part.Has("blend")) form.blend = blend;
                // Modifiers stay in the list in their order. One that comes before anything was
                // added has nothing to act on and is dropped.
                if (form.role == Role::Add || !whole.parts.empty()) whole.Take(std::move(form));
            }
        }
        return whole.parts.empty() ? Forms{} : Forms{whole};
    }

    const ShapeSource& source;
    Shape shape;
};

}  // namespace

Shape ReadShape(const Node& file, const ShapeSource& source) { return Reader(source).Read(file); }

}  // namespace Brennik::Shapes
