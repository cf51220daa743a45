/*
 * Lets a scripted player act before each frame of a session. StartAutoplay stores a job that owns
 * an Autoplay, which offers each frame to the players of the game modes and otherwise rests the
 * marksman and deals with the screen. Erasing the job destroys the Autoplay, whose destructor lets
 * go of what its hands hold.
 */
#include "playtest/player/autoplay.h"

#include "playtest/player/duels.h"
#include "playtest/player/missions.h"
#include "playtest/player/screens.h"
#include "playtest/player/tutorial.h"

namespace Brennik::Playtest {
namespace {

constexpr const char* JobName = "autoplay";
constexpr int FramesPerLook = 20;

/// Gives each frame to the first mode that has a use for it, and else works through the screens.
class Autoplay {
public:
    Autoplay(const Skill& skill, uint64_t seed) : player(skill, seed) {
        modes.push_back(std::make_unique<DuelPlayer>());
        modes.push_back(std::make_unique<TutorialPlayer>());
        modes.push_back(std::make_unique<MissionPlayer>());
    }

    ~Autoplay() {
        player.hands.BeginFrame();
        player.hands.LetGo();
    }

    void BeforeFrame() {
        player.hands.BeginFrame();
        std::optional<Probe> screen;
        // The screen is probed only in every 20th frame, which also limits GetPastScreen to one
        // step in 20 frames.
        if (++frames % FramesPerLook == 0) {
            screen = Probe::Take();
            for (const auto& mode : modes) mode->Look(*screen);
        }
        // any_of stops at the first mode that plays, so the order in the constructor is their
        // priority. At a time scale of 0 none is asked.
        if (Time::Scale() > 0 && std::ranges::any_of(modes, [&](const auto& mode) { return mode->Play(player); }))
            return;

        player.marksman.StandDown();
        if (screen) GetPastScreen(*screen, player.hands);
    }

private:
    Player player;
    std::vector<std::unique_ptr<ModePlayer>> modes;
    int frames = 0;
};

Action ParseAutoplay(Words& words) {
    if (words.Accept("off")) return StopAutoplay;
    for (const auto& [name, skill] :
         {std::pair{"expert", Expert}, {"regular", Regular}, {"novice", Novice}, {"spoilsport", Spoilsport}}) {
        if (words.Accept(name)) return [skill](Session& session) { StartAutoplay(session, skill); };
    }
    throw ScriptError("expected expert, regular, novice, spoilsport or off");
}

const Command autoplayCommand{"autoplay", ParseAutoplay};

}  // namespace

void StartAutoplay(Session& session, const Skill& skill) {
    StopAutoplay(session);
    // The shared pointer keeps the lambda copyable.
    session.beforeFrame[JobName] = [autoplay = std::make_shared<Autoplay>(skill, session.Seed() + Time::FrameCount())] {
        autoplay->BeforeFrame();
    };
}

void StopAutoplay(Session& session) { session.beforeFrame.erase(JobName); }

}  // namespace Brennik::Playtest
