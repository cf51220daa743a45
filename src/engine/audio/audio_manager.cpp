/*
 * Turns requests for sounds by name into voices and mixes them frame by frame. `AddBank` fills
 * `groups`; `Play` and `PlayOnPlaylist` look names up there and both go through `StartVoice`,
 * which appends to `voices`. `Update` then moves the bus faders, gives the playing voices their
 * mix, starts the groups that follow and drops what has ended. Voices refer to their group and to
 * their bus in `busStates`, so both must outlast them.
 */
#include "engine/audio/audio_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

Ref<AudioManager> instance;

// The manager goes first, so that the mixes it sets reach the channels in the same frame. The
// output is updated even without a manager, which keeps open channels fed.
const PhaseHook hook{Phase::Audio, [] {
                         if (instance) instance->Update(Time::RealDelta());
                         if (const Ref<AudioOutput> output = AudioOutput::Current()) output->Update();
                     }};

// Decibels become a factor on the amplitude: -20 dB gives 0.1 and -6 dB about 0.5. A bus that
// isn't listed gets 1.
float GainOf(const std::map<std::string, float>& decibels, const std::string& bus) {
    const auto found = decibels.find(bus);
    return found == decibels.end() ? 1 : std::pow(10.0f, found->second / 20);
}

}  // namespace

REGISTER(AudioManager)
REGISTER(MixSnapshot)

Ref<AudioManager> AudioManager::Instance() { return instance; }

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::OnCreate() {
    instance = this;
    // The buses must exist before the banks are added, because `AddBank` turns away groups whose
    // bus it can't find.
    for (const std::string& bus : buses) busStates[bus];
    for (const std::string& playlist : playlists) onPlaylist[playlist];
    for (const Ref<SoundBank>& bank : banks) AddBank(*bank);
    if (!Window::IsOpen()) return;
    soundCard = AudioOutput::OpenSoundCard();
    if (!soundCard) Log::ForPlayer(LogType::Log, "No sound card was found, so the game plays silently.");
}

void AudioManager::AddBank(const SoundBank& bank) {
    for (const SoundGroup& group : bank.groups) {
        if (!busStates.contains(group.bus)) {
            Log::Missing("audio bus", group.bus);
            continue;
        }
        // A name that is already loaded keeps its first `SoundGroup` and its rules' memory; only
        // `users` goes up.
        ++groups.try_emplace(group.name, LoadedGroup{.group = &group}).first->second.users;
    }
}

void AudioManager::RemoveBank(const SoundBank& bank) {
    for (const SoundGroup& group : bank.groups) {
        const auto found = groups.find(group.name);
        // Groups that `AddBank` turned away aren't found here. The others go only when the last
        // user does.
        if (found == groups.end() || --found->second.users > 0) continue;
        StopGroup(group.name);
        groups.erase(found);
    }
}

Ref<Voice> AudioManager::Play(std::string_view name, const SoundRequest& request) {
    const auto found = groups.find(name);
    if (found == groups.end()) return {};
    // Counted before the rules are applied, so a request that they drop still shows in `Requests`.
    ++requests;
    LoadedGroup& loaded = found->second;
    const SoundGroup& group = *loaded.group;

    // What is asked of a paused bus would all burst out at once afterwards; only lasting sounds wait for it.
    if (Bus(group.bus).paused && !group.loop && group.then.empty()) return {};
    // `quietUntil` moves only when a voice starts, so ignored requests don't lengthen the gap, nor
    // does one that fails the draw below.
    if (!group.loop && Time::PreciseRealNow() < loaded.quietUntil) return {};
    if (random.Value() > group.chance) return {};
    return &StartVoice(loaded, request);
}

Voice& AudioManager::StartVoice(LoadedGroup& loaded, const SoundRequest& request) {
    const SoundGroup& group = *loaded.group;
    // Comes before the new voice is added, so that it can't be counted or cut itself.
    MakeRoomFor(group);
    loaded.quietUntil = Time::PreciseRealNow() + group.gap;
    const int count = int(group.clips.size());
    loaded.lastClip = (loaded.lastClip + random.Range(1, count)) % count;  // never the same twice running
    // Twelve semitones double the pitch: a jitter of 1 gives factors from about 0.944 to 1.059. A
    // pitch in the request replaces the drawn one.
    const float pitch = request.pitch.value_or(std::exp2(random.Range(-group.jitter, group.jitter) / 12));
    if (logSounds) Log::Info("Playing sound: {}", group.name);
    // Each voice has its own allocation, so the returned reference survives growth of the vector,
    // but not the `Update` that erases the voice once it has ended.
    return *voices.emplace_back(
        std::make_unique<Voice>(group, group.clips[loaded.lastClip], Bus(group.bus), request, pitch));
}

void AudioManager::MakeRoomFor(const SoundGroup& group) {
    int sounding = 0;
    // Counting from the newest makes the oldest give way. With a limit of 4 and four voices
    // sounding, the fourth one counted fades, which leaves three and the new one.
    for (auto newest = voices.rbegin(); newest != voices.rend(); ++newest) {
        Voice& voice = **newest;
        if (voice.state != Voice::State::Playing || voice.inPlaylist) continue;
        const bool tooMany = &voice.group == &group && ++sounding >= group.voices;
        // A cue that has handed over rings on under what follows it.
        const bool cut = voice.group.bus == group.cuts && voice.group.then != group.name;
        if (tooMany || cut) voice.FadeOut(cutTime);
    }
}

// Reaches playlist voices too, unlike `StopBus`.
void AudioManager::StopGroup(std::string_view name) {
    for (const auto& voice : voices)
        if (voice->group.name == name) voice->Stop();
}

std::vector<Ref<Voice>> AudioManager::Voices() const {
    std::vector<Ref<Voice>> playing;
    for (const auto& voice : voices)
        if (voice->IsPlaying()) playing.emplace_back(voice.get());
    return playing;
}

void AudioManager::StopBus(std::string_view name) {
    for (const auto& voice : voices)
        if (voice->group.bus == name && !voice->inPlaylist) voice->Stop();
}

void AudioManager::BlendTo(const MixSnapshot& snapshot, float seconds) {
    for (auto& [name, bus] : busStates) {
        bus.snapshotGain.FadeTo(GainOf(snapshot.volume, name), seconds);
        // Capped at 1, because the low-pass filter that receives it can only take treble away.
        bus.snapshotTreble.FadeTo(std::min(GainOf(snapshot.treble, name), 1.0f), seconds);
    }
}

void AudioManager::PlayOnPlaylist(const std::string& playlist, std::string_view name) {
    const auto slot = onPlaylist.find(playlist);
    if (slot == onPlaylist.end()) return Log::Missing("playlist", playlist);
    Ref<Voice>& voice = slot->second;
    if (voice && voice->IsPlaying() && voice->group.name == name) return;
    if (voice) voice->FadeOut(crossfadeTime);
    // Emptied before the lookup, so that an unknown name leaves the playlist silent.
    voice = {};

    const auto found = groups.find(name);
    if (found == groups.end()) return;
    // Skips `Play`, so a paused bus, the gap and the chance can't drop a playlist's sound, and
    // `requests` doesn't count it.
    voice = &StartVoice(found->second, {});
    voice->inPlaylist = true;
    voice->volume = Fader(0);
    voice->volume.FadeTo(1, crossfadeTime);
}

ChannelMix AudioManager::MixOf(const Voice& voice, Ref<Object> ears) const {
    const AudioBus& bus = voice.bus;
    ChannelMix mix{.pitch = voice.pitch, .treble = bus.snapshotTreble.Value(), .paused = IsPaused(voice)};
    // Muting only zeroes the gain; the voice's time runs on, unlike when it is paused.
    mix.gain = muted || bus.muted ? 0 : volume * bus.volume.Value() * bus.snapshotGain.Value() * voice.volume.Value();
    if (voice.inPlaylist) mix.gain *= playlistVolume;
    if (voice.position && ears) {
        const Vec3 offset = *voice.position - ears->Position();
        if (!IsFinite(offset)) return mix;
        mix.pan = glm::dot(Normalized(offset), ears->Right()) * stereoWidth;
        // At the default 15, a sound 60 away gets sqrt(15 / 60) = 0.5, or -6 dB. The `max` keeps
        // nearer sounds from rising above full gain.
        mix.gain *= std::sqrt(fullVolumeDistance / std::max(glm::length(offset), fullVolumeDistance));
    }
    return mix;
}

void AudioManager::Update(float seconds) {
    for (auto& [name, bus] : busStates) {
        bus.volume.Advance(seconds);
        bus.snapshotGain.Advance(seconds);
        bus.snapshotTreble.Advance(seconds);
    }
    const Ref<AudioOutput> output = AudioOutput::Current();
    const Ref<Object> ears = output ? AudioListener::Ears() : Ref<Object>();

    std::vector<const SoundGroup*> handingOver;
    for (const auto& voice : voices) {
        voice->Follow();
        if (!voice->IsPlaying()) continue;
        if (output) voice->Sound(*output, MixOf(*voice, ears));
        // The order of the conditions matters: a paused voice must not reach `Advance`, or its
        // time would run on.
        if (!IsPaused(*voice) && voice->Advance(seconds) && !voice->group.then.empty())
            handingOver.push_back(&voice->group);
    }
    // Played only after the loop, since `Play` appends to `voices` and would invalidate the
    // iteration.
    for (const SoundGroup* group : handingOver) Play(group->then);
    std::erase_if(voices, [](const auto& voice) { return !voice->IsPlaying(); });
}

}  // namespace Brennik::Engine
