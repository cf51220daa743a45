/*
 * Turns a parsed file of recipes into entries that can be rendered and played, checking them on
 * the way. Each sound is first completed from the file's defaults, then read twice: into the
 * recipe that the synthesiser renders, and into the group that says how it is played. Plain fields
 * are matched by their reflected names, while frequencies, notes, words, parts and tunes have
 * readers of their own. Layers are read recursively, so a named part ends up inside the layer that
 * uses it. The synthesiser divides by some of these values and takes roots of others without
 * checks, so their limits are enforced here.
 */
#include "recipe_book.h"

#include <algorithm>

#include "dsp.h"
#include "engine/core/strings.h"
#include "gibberish.h"
#include "score.h"

namespace Brennik::Bake {
namespace {

// A sound's own layers are at depth 0 and each nested `use` adds 1, so depth 8 is still read and
// depth 9 fails.
constexpr int DeepestPart = 8;
constexpr float LongestLayer = 120;

/// The entries of a map that are fields of this record, read into it.
template <Record T>
void ReadOwnFields(T& record, const Node& map) {
    // Keys that are no field of the record are passed over in silence, so `ExpectKeys` has to run
    // first to catch misspellings. Fields without a key keep their defaults.
    const FieldList fields = FieldsOf(record);
    for (int i = 0; i < map.Size(); ++i)
        if (const auto field = fields.Find(map.Keys()[i])) field->Read(map.At(i), {});
}

std::vector<std::string> Joined(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

/// One value may stand for a list of one.
std::vector<Node> OneOrMany(const Node& node) { return node.IsList() ? node.Items() : std::vector{node}; }

std::vector<float> ReadFrequencies(const Node& node) {
    std::vector<float> points;
    for (const Node& point : OneOrMany(node)) {
        points.push_back(point.AsFloat());
        // Zero would break later divisions: a layer's notes are divided by its first pitch, and a
        // plucked string divides the sample rate by its pitch.
        if (points.back() <= 0) point.Fail("a frequency must be above 0");
    }
    if (points.empty()) node.Fail("a slide needs at least one frequency");
    return points;
}

/// "C4 F#4 - Bb4", where a dash is a rest.
std::vector<float> ReadNotes(const Node& node) {
    // A letter's place in this string is its number of semitones above C, with blanks for the
    // black keys: D is at 2, F at 5, A at 9.
    constexpr std::string_view octave = "C D EF G A B";
    std::vector<float> notes;
    for (const std::string& word : Split(node.AsText(), ' ')) {
        if (word == "-") {
            notes.push_back(0);
            continue;
        }
        // Only a word of three characters can have an accidental. With any other sign in the
        // middle it gets 0, and then fails the test for a size of 2.
        const int accidental = word.size() != 3 ? 0 : word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
        if (word.size() != (accidental ? 3 : 2) || octave.find(word[0]) == octave.npos || !std::isdigit(word.back()))
            node.Fail("'" + word + "' is no note; write C4, F#5, Bb3, or - for a rest");
        // C4 gives 0 + 0 - 9 + 0 = -9 semitones from A4, and F#5 gives 5 + 1 - 9 + 12 = 9.
        const int aboveA4 = int(octave.find(word[0])) + accidental - 9 + 12 * (word.back() - '4');
        notes.push_back(PartPitch * SemitoneRatio(float(aboveA4)));
    }
    return notes;
}

std::vector<std::string> ReadWords(const Node& node) {
    std::vector<std::string> phrases;
    for (const Node& phrase : OneOrMany(node)) {
        phrases.push_back(phrase.AsText());
        // `all_of` holds for an empty phrase, so that case needs its own test.
        if (phrases.back().empty() || !std::ranges::all_of(phrases.back(), IsSpeakable))
            phrase.Fail("a voice can say only small letters other than c, j, q and v, dashes and blanks");
    }
    return phrases;
}

/// Reads the layers of one sound.
struct LayerReader {
    const Node& parts;
    const ScoreFinder& findScore;
    bool allowDrones;

    std::vector<Layer> ReadAll(const Node& list, int depth) const {
        // A part that leads back to itself would recurse without end; the depth is what stops it.
        if (depth > DeepestPart) list.Fail("this part uses itself");
        std::vector<Layer> layers;
        for (const Node& item : ListItems(list)) layers.push_back(Read(item, depth));
        if (layers.empty()) list.Fail("a sound needs at least one layer");
        return layers;
    }

    Layer Read(const Node& node, int depth) const {
        Layer layer;
        // The keys added here fill fields that the record doesn't reflect, so each is read by hand
        // below.
        node.ExpectKeys(Joined(FieldsOf(layer).Names(),
                               {"use", "score", "tune", "say", "notes", "pitch", "lowpass", "bandpass", "highpass"}));
        ReadOwnFields(layer, node);
        if (node.Has("pitch")) layer.pitch = ReadFrequencies(node["pitch"]);
        if (node.Has("lowpass")) layer.lowpass = ReadFrequencies(node["lowpass"]);
        if (node.Has("bandpass")) layer.bandpass = ReadFrequencies(node["bandpass"]);
        if (node.Has("highpass")) layer.highpass = ReadFrequencies(node["highpass"]);
        if (node.Has("notes")) layer.notes = ReadNotes(node["notes"]);
        if (node.Has("say")) layer.say = ReadWords(node["say"]);

        if (const Node* use = node.Find("use")) {
            if (!parts.Has(use->AsText())) use->FailUnknown("part", use->AsText(), parts.Keys());
            layer.part = ReadAll(parts[use->AsText()], depth + 1);
            // Stretching divides by the longest length among the part's layers, which therefore
            // can't be 0.
            if (layer.length > 0 && std::ranges::max(layer.part, {}, &Layer::length).length == 0)
                node.Fail("this part has no length of its own to stretch");
        } else if (node.Has("score")) {
            // Rendering looks for scores only in the sound's own layers, so one inside a part
            // would go unplayed.
            if (depth > 0) node.Fail("a part can't hold a score");
            layer.score = ReadTune(node);
        } else if (layer.length == 0 && !allowDrones) {
            node.Fail("a layer needs a length, unless it drones through a loop of so many seconds");
        }
        // The take number picks a phrase by remainder, which needs at least one phrase to divide
        // by.
        if (layer.wave == Wave::Voice && layer.say.empty()) node.Fail("a voice needs something to say");
        // The pan stays within -1 and 1 because its gains are the roots of 1 - pan and 1 + pan. A
        // length of 0 passes here, since the branches above have settled whether it may be left
        // out.
        if (layer.length < 0 || layer.length > LongestLayer || layer.repeat < 1 || layer.resonance <= 0 ||
            layer.size <= 0 || std::abs(layer.pan) > 1)
            node.Fail("its length, repeat, resonance, size or pan is out of range");
        return layer;
    }

    std::string ReadTune(const Node& node) const {
        const std::optional<std::string> book = findScore(node["score"].AsText());
        if (!book) node.Fail("there is no score '" + node["score"].AsText() + "'");
        // A score without a `tune` key gives no tune either, and so ends in the same failure as an
        // unknown title.
        const std::optional<std::string> tune =
            node.Has("tune") ? FindTune(*book, node["tune"].AsText()) : std::nullopt;
        if (!tune) node.Fail("'tune' must be a title (T:) in that score");
        return *tune;
    }
};

SoundSource ReadSound(const std::string& name, const Node& node, const Node& parts, const ScoreFinder& findScore) {
    SoundSource source{.where = node.Where()};
    Recipe& recipe = source.recipe;
    node.ExpectKeys(Joined(FieldsOf(recipe).Names(),
                           {"layers", "loop", "bus", "voices", "gap", "chance", "jitter", "then", "cuts"}));
    ReadOwnFields(recipe, node);
    // `loop: 4` sets a length of 4 seconds, while `loop: true` leaves it at 0 for a score to
    // decide. This comes before the layers are read, because only a length in seconds lets them
    // drone.
    if (node["loop"].IsNumber()) recipe.length = node["loop"].AsFloat();
    recipe.loop = recipe.length > 0 || (node.Has("loop") && node["loop"].AsBool());
    if (!node.Has("layers") || !node.Has("bus")) node.Fail("a sound needs a bus and layers");
    recipe.layers = LayerReader{parts, findScore, recipe.length > 0}.ReadAll(node["layers"], 0);

    const bool scored = std::ranges::any_of(recipe.layers, [](const Layer& layer) { return !layer.score.empty(); });
    if (recipe.loop && recipe.length <= 0 && !scored) node.Fail("a loop without a score needs its length in seconds");
    if (recipe.takes < 1 || recipe.echo.feedback >= 1) node.Fail("its takes or its echo is out of range");

    // The copy holds `loop` as a plain yes or no, where the file may give seconds.
    Node rules = node;
    rules.Set("loop", recipe.loop);
    ReadOwnFields(source.group, rules);
    source.group.name = name;
    return source;
}

}  // namespace

std::vector<SoundSource> ReadRecipes(const Node& file, const Node& parts, const ScoreFinder& findScore) {
    file.ExpectKeys({"defaults", "sounds"});
    const Node& defaults = file["defaults"];
    const Node& sounds = file["sounds"];
    std::vector<SoundSource> sources;
    for (int i = 0; i < MapSize(sounds); ++i) {
        // A copy, so that the defaults can be filled in without changing the file's own node.
        Node sound = sounds.At(i);
        if (!sound.IsMap()) sound.Fail("a sound is a map with its layers");
        // A default only fills a missing key. A sound that has the key keeps its own value whole,
        // with nothing merged into it.
        for (int j = 0; j < defaults.Size(); ++j)
            if (!sound.Has(defaults.Keys().at(j))) sound.Set(defaults.Keys()[j], defaults.At(j));
        // Checked after the defaults are in, so a `then` from there is covered too. The search
        // goes through the whole map, so a sound may name one that comes later.
        if (const Node* next = sound.Find("then"); next && !sounds.Has(next->AsText()))
            next->FailUnknown("sound", next->AsText(), sounds.Keys());
        sources.push_back(ReadSound(sounds.Keys()[i], sound, parts, findScore));
    }
    return sources;
}

}  // namespace Brennik::Bake
