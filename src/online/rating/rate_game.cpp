/*
 * Decides when to ask the player for a rating and remembers the answer. Init counts the start and
 * notes the launch time, and has to come before Show, which checks the stored history against the
 * settings and passes on to ForceShow. Both answers of the dialog end in Close, which writes them
 * to the same history for the next Show to read.
 */
#include "online/rating/rate_game.h"

#include "engine/core/files.h"
#include "engine/device/host.h"
#include "engine/scene/component.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {
namespace {

constexpr StarsSeenAtLevel Condition{.starsSeen = 15, .levelIdentifier = 2};
constexpr std::string_view HistoryKey = "Rate Game";

/// Times are UTC ticks.
struct History {
    static History Load() {
        History history;
        FromJson(Preferences::Get(HistoryKey).value_or(""), history);
        return history;
    }
    void Save() const { Preferences::Set(HistoryKey, ToJson(*this)); }

    int64_t sessions = 0;
    // Saved by Init on the first start and read back later, so it stays the time of that start.
    int64_t installed = WallClock::UtcNow();
    // Stays 0 until an answer is given; the cooldown then counts from tick 0.
    int64_t postponed = 0;
    bool rated = false;

    REFLECT_RECORD(sessions, installed, postponed, rated)
};

std::optional<int64_t> launched;

Ref<RateGameSettings> Settings() { return LoadAsset<RateGameSettings>("online/rate_game"); }

bool HavePassed(float hours, int64_t since) {
    // The wait is rounded up to whole seconds: 0.5 hours make 1800, and 0.0001 hours, or 0.36
    // seconds, make 1.
    return double(WallClock::UtcNow()) - double(since) >= std::ceil(hours * 3600.0) * WallClock::TicksPerSecond;
}

/// The question, with its two answers.
class RateDialog : public Component {
public:
    void Rate() {
        Host::OpenUrl(Settings()->storeUrl);
        Close(true);
    }
    void Postpone() { Close(false); }

private:
    void Close(bool rated) {
        History history = History::Load();
        // A rating is kept for good: ForceShow can bring the dialog up again, and postponing it
        // then leaves `rated` true.
        history.rated |= rated;
        history.postponed = WallClock::UtcNow();
        history.Save();
        Destroy(Owner());
    }
};

}  // namespace

REGISTER(RateGameSettings)
REGISTER(RateDialog)
REGISTER_COMMAND(RateDialog, Rate)
REGISTER_COMMAND(RateDialog, Postpone)

bool StarsSeenAtLevel::IsMet(IPlayerProgress& progress) const {
    const auto level = progress.CurrentLevel();
    // Compares the level first, and the stars only on a tie. Against level 2 with 15 stars, level
    // 3 with none passes, while level 1 with 40 doesn't.
    return std::pair(level->Identifier(), level->StarsSeen()) >= std::pair(levelIdentifier, starsSeen);
}

void RateGame::Init() {
    Log::Info("{}", Settings()->Name());
    launched = WallClock::UtcNow();
    History history = History::Load();
    history.sessions = TruncateToInt(double(history.sessions) + 1);
    history.Save();
}

void RateGame::ShowBasedOnProgress(IPlayerProgress& progress) {
    if (Condition.IsMet(progress)) Show();
}

void RateGame::Show() {
    if (!launched) return;
    const History history = History::Load();
    const RateGameSettings& settings = *Settings();
    const bool isDue = !history.rated && history.sessions >= settings.minSessionCount &&
                       settings.minCustomEventsCount <= 0 &&
                       HavePassed(settings.delayAfterInstallInHours, history.installed) &&
                       HavePassed(settings.delayAfterLaunchInHours, *launched) &&
                       HavePassed(settings.postponeCooldownInHours, history.postponed);
    if (isDue && (Device::IsReachable() || !settings.requireInternetConnection)) ForceShow();
}

bool RateGame::HasStorePage() { return !Settings()->storeUrl.empty(); }

void RateGame::ForceShow() {
    // There is one dialog at a time, so asking again while it is open does nothing.
    if (!Scenes::Find<RateDialog>()) Scenes::KeepAlive(Instantiate(Settings()->dialog));
}

}  // namespace Brennik::Tolvik
