/*
 * Cuts a single tune out of a book of ABC text and plays it to samples. The tune goes through
 * abc2midi as a child process, with both files held in memory, and FluidSynth then plays the
 * resulting MIDI with a sound font. Failures along the way are thrown as runtime errors. The
 * samples run on past the last beat, and the musical length is reported apart from them, so that a
 * loop can fold the ringing back onto its start.
 */
#include "score.h"

#include <fluidsynth.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Brennik::Bake {
namespace {

constexpr const char* SoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr float RingingTime = 2.5f;

/// A file in memory that a child process can open by name.
class ScratchFile {
public:
    ScratchFile() = default;
    // A copy would close the same descriptor a second time.
    ScratchFile(const ScratchFile&) = delete;
    ~ScratchFile() { close(descriptor); }
    std::string Path() const { return "/dev/fd/" + std::to_string(descriptor); }

private:
    // Without the close-on-exec flag the child inherits the descriptor under the same number, so
    // the path means the same file there.
    int descriptor = memfd_create("score", 0);
};

std::string ToMidi(const std::string& tune) {
    const ScratchFile abc, midi;
    // The unnamed stream is destroyed at the end of this statement, which flushes the tune before
    // abc2midi opens it.
    std::ofstream(abc.Path()) << tune;
    FILE* process = popen(("abc2midi " + abc.Path() + " -o " + midi.Path() + " 2>&1").c_str(), "r");
    if (!process) throw std::runtime_error("abc2midi could not be started");
    std::string report;
    // Reading to the end before `pclose` keeps the child from blocking on a full pipe.
    for (int letter = 0; (letter = std::fgetc(process)) != EOF;) report += static_cast<char>(letter);

    // A bar of the wrong length is only a warning to abc2midi, but it puts the voices out of step.
    if (pclose(process) != 0 || report.find("Error") != std::string::npos ||
        report.find("Warning") != std::string::npos)
        throw std::runtime_error("abc2midi (lines count from the tune's X: line): " + report);
    std::ifstream file(midi.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* pointer, void (*release)(T*)) {
    return {pointer, release};
}

}  // namespace

std::optional<std::string> FindTune(std::string_view book, std::string_view title) {
    // The line breaks on both sides make the whole line match, so "Rain" doesn't find "T:Rain
    // Song".
    const size_t heading = book.find("\nT:" + std::string(title) + "\n");
    const size_t start = heading == book.npos ? book.npos : book.rfind("X:", heading);
    if (start == book.npos) return std::nullopt;
    // A blank line ends a tune. For the last tune in a book there may be none, and `substr` then
    // stops at the end of the text.
    return std::string(book.substr(start, book.find("\n\n", heading) - start)) + "\n";
}

Performance Perform(const std::string& tune) {
    const std::string midi = ToMidi(tune);

    // FluidSynth sets up its shared tables with the first settings and synthesiser, unguarded.
    static std::mutex setup;
    std::unique_lock settingUp(setup);
    // The owners are declared in order of need, so they are released in reverse: player,
    // synthesiser, settings.
    const auto settings = Own(new_fluid_settings(), delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    const auto synth = Own(new_fluid_synth(settings.get()), delete_fluid_synth);
    if (fluid_synth_sfload(synth.get(), SoundFont, 1) == FLUID_FAILED)
        throw std::runtime_error(std::string("the sound font is missing: ") + SoundFont);
    settingUp.unlock();

    const auto player = Own(new_fluid_player(synth.get()), delete_fluid_player);
    fluid_player_add_mem(player.get(), midi.data(), midi.size());
    fluid_player_play(player.get());

    Performance result{Channels(2), 0};
    // Writing samples is also what moves the player on, so each call continues where the last one
    // stopped. `end` must not lie before the samples already there, or the unsigned difference
    // would wrap.
    const auto renderUpTo = [&](size_t end) {
        const size_t start = result.sound[0].size();
        for (Signal& channel : result.sound) channel.resize(end);
        fluid_synth_write_float(synth.get(), static_cast<int>(end - start), result.sound[0].data() + start, 0, 1,
                                result.sound[1].data() + start, 0, 1);
    };
    renderUpTo(Samples(0.05f));  // the player reads the file, and so learns its tempo, with the first samples

    constexpr double ticksPerBeat = 480;
    // Rounding makes up for a last note that stops a little short: 7670 ticks are 15.98 beats and
    // count as 16.
    const double beats = std::round(fluid_player_get_total_ticks(player.get()) / ticksPerBeat);
    // The tempo is in microseconds a beat, so 16 beats at 500000 last 8 seconds. This one tempo is
    // applied to the whole tune.
    result.length =
        static_cast<size_t>(std::lround(beats * fluid_player_get_midi_tempo(player.get()) / 1e6 * SampleRate));
    renderUpTo(result.length + Samples(RingingTime));
    return result;
}

}  // namespace Brennik::Bake
