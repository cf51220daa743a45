/*
 * Bakes banks of sounds from YAML recipes into audio files and a JSON index for each bank.
 * Planning makes one job per bank and lists the files it depends on; the job later reads the
 * recipes, renders each take, encodes it and notes the clip in its group. The encoded clips and
 * the index gather in one map of outputs.
 */
#include "bake/baker.h"
#include "engine/audio/sound_file.h"
#include "engine/core/strings.h"
#include "recipe_book.h"
#include "synthesiser.h"

namespace Brennik::Bake {
namespace {

constexpr float ShortClip = 0.6f;  // seconds
constexpr float LongClip = 5;
constexpr float LoudPeak = 0.7f;

/// Short clips come thick and fast, so they start without the cost of a decoder. A loud bang would overshoot in one.
bool IsWorthCompressing(const Channels& sound, float duration) {
    const bool isLoud = std::ranges::any_of(sound.front(), [](float sample) { return std::abs(sample) > LoudPeak; });
    return duration > (isLoud ? LongClip : ShortClip);
}

Node ReadYaml(const Path& path, const std::string& name) {
    // A file that can't be read counts as empty text. The name is handed over for the parser's
    // use, not to find the file.
    return ParseYaml(Files::Read(path).value_or(""), "content/" + name + ".yaml");
}

// Two channels come out as left 0, right 0, left 1, right 1. The first channel's size sets the
// count, so the others must be at least as long.
std::vector<float> Interleaved(const Channels& sound) {
    std::vector<float> samples;
    for (size_t i = 0; i < sound.front().size(); ++i)
        for (const Signal& channel : sound) samples.push_back(channel[i]);
    return samples;
}

// The take is rendered before its file is named, because the ending depends on its duration and
// loudness. Takes count from 0 but files from 1, so take 0 of "wind howl" is "wind_howl-1".
SoundClip BakeClip(const SoundSource& source, int number, const std::string& bank, Outputs& outputs) {
    const Take take = Synthesise(source.recipe, number);
    const float duration = float(take.sound.front().size()) / SampleRate;
    const bool compress = IsWorthCompressing(take.sound, duration);
    const std::string file =
        fmt::format("{}/{}-{}.{}", bank, ReplaceAll(source.group.name, " ", "_"), number + 1, compress ? "ogg" : "wav");
    outputs[file] =
        EncodeSound(Interleaved(take.sound), int(take.sound.size()), compress ? SoundFormat::Ogg : SoundFormat::Wav);
    return {file, duration, take.length};
}

Outputs BakeBank(const std::string& bank, const Path& content) {
    const auto findScore = [&](const std::string& name) {
        return Files::Read(content / "audio/scores" / (name + ".abc"));
    };
    Outputs outputs;
    std::vector<SoundGroup> groups;
    for (const SoundSource& source : ReadRecipes(ReadYaml(content / (bank + ".yaml"), bank),
                                                 ReadYaml(content / "audio/parts.yaml", "audio/parts"), findScore)) {
        SoundGroup& group = groups.emplace_back(source.group);
        try {
            for (int take = 0; take < source.recipe.takes; ++take)
                group.clips.push_back(BakeClip(source, take, bank, outputs));
        } catch (const std::runtime_error& error) {
            // Errors from rendering or encoding don't say which recipe they concern, so its place
            // in the file is put in front.
            throw ContentError(source.where + ": " + error.what());
        }
    }
    outputs[bank + SoundBank::Ending] = ToJson(groups);
    return outputs;
}

void PlanSounds(Plan& plan) {
    for (const std::string& bank : plan.Sources("audio/sounds", ".yaml")) {
        Job job{.name = bank, .inputs = {plan.Source(bank + ".yaml"), plan.Source("audio/parts.yaml")}};
        const std::string text = Files::Read(job.inputs.front()).value_or("");
        // Any mention of a score's file name in the bank's text makes it an input; at worst that
        // is one too many. The parts file needs no such search, since a part can't hold a score.
        for (const std::string& score : plan.Sources("audio/scores", ".abc"))
            if (text.find(Path(score).filename()) != text.npos) job.inputs.push_back(plan.Source(score + ".abc"));
        // The bank's name is captured by value, because the job outlives this loop.
        job.make = [bank, content = plan.Source("")] { return BakeBank(bank, content); };
        plan.Add(std::move(job));
    }
}

const StepRegistration step{
    {.name = "sounds",
     .folders = {"audio"},
     .code = {"tools/bake/sound", "src/engine/audio/sound_file.cpp", "src/engine/audio/sound_bank.h"},
     .plan = PlanSounds}};

}  // namespace
}  // namespace Brennik::Bake
